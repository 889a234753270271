# Lists of other programs: a KDE vocabulary file written by KWordQuiz is taken
# in through File > Import and the list saved, its bytes checked; the list then
# goes out through File > Export as Text for Anki and File > Export as KDE
# Vocabulary, each through its dialog's Browse, and both files are checked.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
fixtures="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../transfer/fixtures"

mkdir -p "$lists"
cp "$fixtures/kwordquiz-example.kvtml" "$lists/numbers.kvtml"

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 12) || fail "no main window"

keys "$main" alt+f i
file_dialog "Import words" "$lists/numbers.kvtml"
answer_box Return " 9 words added"
sleep 0.5
shot other-programs-imported

keys "$main" alt+f s
file_dialog "Save File As" "$lists/numbers"
own_window "Lexorn- The Jumblix: numbers.vcb" 5 >/dev/null || fail "the title does not name numbers.vcb"
expect_bytes "$lists/numbers.vcb" \
  '\011\000\003\000one\003\000ein\000\000\003\000two\004\000zwei\000\000\005\000three\004\000drei\000\000\004\000four\004\000vier\000\000\004\000five\004\000f\374nf\000\000\003\000six\005\000sechs\000\000\005\000seven\006\000sieben\000\000\005\000eight\004\000acht\000\000\004\000nine\004\000neun\000\000' \
  "numbers.vcb does not hold the nine imported words"

# Text for Anki: the File menu's item, the dialog, Browse's save dialog, OK, the count.
keys "$main" alt+f
shot other-programs-file-menu
keys "$main" t
check_fits 'Export words as text for Anki and spreadsheets' other-programs-anki-dialog
dialog=$(own_window "Export words as text for Anki and spreadsheets" 5) || fail "no Anki export dialog"
keys "$dialog" alt+b
file_dialog "Export words as text for Anki and spreadsheets" "$lists/numbers-anki"
keys "$dialog" alt+o
answer_box Return " 9 words written to $lists/numbers-anki.txt"
expect_bytes "$lists/numbers-anki.txt" \
  '#separator:tab\012#html:false\012#columns:Word\011Definition\011Sentence\012one\011ein\011\012two\011zwei\011\012three\011drei\011\012four\011vier\011\012five\011f\303\274nf\011\012six\011sechs\011\012seven\011sieben\011\012eight\011acht\011\012nine\011neun\011\012' \
  "numbers-anki.txt does not hold the list as text for Anki"

# KDE vocabulary: the save dialog proposes the list's name with .kvtml.
keys "$main" alt+f k
dialog=$(own_window "Export words as KDE vocabulary" 5) || fail "no KDE vocabulary export dialog"
keys "$dialog" alt+b
file_dialog "Export words as KDE vocabulary" "$lists/numbers-out"
keys "$dialog" alt+o
answer_box Return " 9 words written to $lists/numbers-out.kvtml"
/usr/bin/python3 - "$lists/numbers-out.kvtml" <<'PY' || fail "numbers-out.kvtml does not hold the nine words as two columns"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
names = [i.findtext("name") for i in root.find("identifiers")]
pairs = [tuple(t.findtext("text") for t in e.findall("translation")) for e in root.find("entries")]
assert root.get("version") == "2.0" and names == ["Word", "Definition"], names
assert pairs[0] == ("one", "ein") and pairs[4] == ("five", "f\u00fcnf") and len(pairs) == 9, pairs
PY
shot other-programs-exported

keys "$main" alt+f x
wait_exit "$APP_PID" 5 || fail "Exit did not end the program, or it ended with an error"
APP_PID=
log "a KWordQuiz list imported and saved; exported as text for Anki and as KDE vocabulary"
