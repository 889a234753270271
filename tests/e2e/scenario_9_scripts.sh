# Every script a learner studies: two words typed in Greek and Russian are saved
# and come back in a fresh start; a spreadsheet's UTF-8 CSV in ten scripts is
# imported, saved, reopened and written as a text file; the list is printed to
# PDF and read back. Every file is checked byte for byte against the layouts
# written out independently (listbytes.py).
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
fixtures="$E2E_DIR/../transfer/fixtures"
mkdir -p "$lists"
cp "$fixtures/calc-scripts.csv" "$lists/sheet.csv"
title='Lexorn- The Jumblix: .*'
has_cell() { /usr/bin/python3 "$E2E_DIR/where.py" "$APP_PID" "$title" "table cell" "$1" >/dev/null; }
# same_bytes FILE KIND ENTRIES-CSV WHAT: FILE is what listbytes.py writes for the entries.
same_bytes() {
  /usr/bin/python3 "$E2E_DIR/listbytes.py" "$2" "$3" "$E2E_ARTIFACTS/$(basename "$1").expected"
  od -An -tx1 "$1" >"$E2E_ARTIFACTS/$(basename "$1").actual.txt" 2>/dev/null || true
  cmp -s "$E2E_ARTIFACTS/$(basename "$1").expected" "$1" || fail "$4"
}

# type_script WINDOW TEXT: types letters the keyboard map lacks; xdotool lends
# each one a spare key, which a quick next letter can take back before the
# program has read it, so these go slowly.
type_script() {
  focus "$1"
  xdotool type --delay 150 -- "$2"
  sleep 0.3
}

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window"

keys "$main" alt+n
type_script "$main" "ψυχή"
keys "$main" Tab
type_text "$main" "soul"
keys "$main" Tab
type_script "$main" "Η ψυχή μου."
keys "$main" alt+a
type_script "$main" "кошка"
keys "$main" Tab
type_text "$main" "cat"
keys "$main" Tab
type_script "$main" "Кошка спит."
keys "$main" alt+a
for cell in "ψυχή" "Η ψυχή μου." "кошка" "Кошка спит."; do
  has_cell "$cell" || fail "the grid does not show \"$cell\" as typed"
done
shot scripts-typed

keys "$main" alt+f s
file_dialog "Save File As" "$lists/typed"
main=$(own_window "Lexorn- The Jumblix: typed.vcb" 5) || fail "the title does not name typed.vcb"
printf '%s\n' 'ψυχή,soul,Η ψυχή μου.' 'кошка,cat,Кошка спит.' >"$E2E_ARTIFACTS/typed.csv"
same_bytes "$lists/typed.vcb" vcb "$E2E_ARTIFACTS/typed.csv" "typed.vcb does not hold the two words with their Unicode trailer"
keys "$main" alt+f x
wait_exit "$APP_PID" 5 || fail "Exit did not end the program"

# A fresh start opens the file and shows both words.
start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window on the second start"
open_list "$lists/typed.vcb"
has_cell "ψυχή" && has_cell "Η ψυχή μου." && has_cell "кошка" && has_cell "Кошка спит." ||
  fail "the reopened list does not show the Greek and Russian words"
shot scripts-reopened

# A new list takes in the spreadsheet's words; saved, reopened, written as text.
keys "$main" alt+f n
answer_box Return
keys "$main" alt+f i
file_dialog "Import words" "$lists/sheet.csv"
answer_box Return " 10 words added"
has_cell "书" && has_cell "كتاب" || fail "the imported words are not in the grid"
shot scripts-imported
keys "$main" alt+f s
file_dialog "Save File As" "$lists/sheet"
main=$(own_window "Lexorn- The Jumblix: sheet.vcb" 5) || fail "the title does not name sheet.vcb"
same_bytes "$lists/sheet.vcb" vcb "$fixtures/scripts-source.csv" "sheet.vcb does not hold the imported words exactly"
keys "$main" alt+f n
answer_box Return
open_list "$lists/sheet.vcb"
has_cell "किताब" && has_cell "これは本です。" || fail "the reopened sheet does not show its words"
# Create Text File has no mnemonic: from New the arrows pass Open, Open Recent,
# skip Save (disabled: the list was just opened) and pass Save As.
keys "$main" alt+f
keys "$main" Down Down Down Down Return
file_dialog "Create Text File" "$lists/sheet"
for _ in $(seq 30); do [ -s "$lists/sheet.txt" ] && break; sleep 0.1; done
same_bytes "$lists/sheet.txt" txt "$fixtures/scripts-source.csv" "sheet.txt is not the list's lines in UTF-8 after a byte-order mark"

# Printed to a PDF: every script has a font of its own, and its text reads back.
keys "$main" alt+f p
print=$(own_window "Print" 5) || fail "Print Text opened no Print dialog"
sleep 0.5
keys "$print" Return
file_dialog "Print to PDF File" "$lists/scripts"
own_gone "Print" 10 || fail "the Print dialog stayed open"
for _ in $(seq 50); do [ -s "$lists/scripts.pdf" ] && break; sleep 0.1; done
[ -s "$lists/scripts.pdf" ] || fail "no scripts.pdf was written"
pdffonts "$lists/scripts.pdf" >"$E2E_ARTIFACTS/scripts-fonts.txt"
for font in NotoSansCJK NotoSansDevanagari Arabic; do
  grep -q "$font" "$E2E_ARTIFACTS/scripts-fonts.txt" || fail "the PDF has no $font font"
done
# pdftotext marks right-to-left runs and gives Arabic in its shaped forms; both
# are undone before the words are looked for. The Devanagari vowel sign drawn
# before its consonant gets no text from Qt's PDF writer, nor do the shaped
# letters of italic Arabic, so Hindi and the Arabic sentence are not looked for;
# a right-to-left line comes in visual order, its full stop first.
pdftotext -enc UTF-8 "$lists/scripts.pdf" - | /usr/bin/python3 -c '
import sys, unicodedata
text = unicodedata.normalize("NFKC", sys.stdin.read())
for c in "\u202a\u202b\u202c\u202d\u202e":
    text = text.replace(c, "")
print(text)' >"$E2E_ARTIFACTS/scripts-pdf.txt"
for piece in "ψυχή" "Η ψυχή μου." "кошка" "Кошка спит." "źdźbło" "Su ılık." "كتاب" "זה ספר" "这是书。" "これは本です。" "Un café noir."; do
  grep -qF -- "$piece" "$E2E_ARTIFACTS/scripts-pdf.txt" || fail "the PDF's text lacks \"$piece\""
done
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$lists/scripts.pdf" "$E2E_ARTIFACTS/scripts-page1" ||
  fail "the PDF's first page could not be rendered"

keys "$main" alt+f x
wait_exit "$APP_PID" 5 || fail "Exit did not end the program"
APP_PID=
log "Greek and Russian typed, saved and reopened; ten scripts imported, saved, reopened, written as text and printed"
