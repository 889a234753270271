# Import and the text file: a list with one word takes in a DIF file saved by a
# spreadsheet program through File > Import; the duplicate-word dialog is
# answered Yes; the merged list is saved and its bytes checked; then File >
# Create Text File writes the list as tab-separated lines.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
fixtures="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../transfer/fixtures"

mkdir -p "$lists"
cp "$fixtures/calc-utf8.dif" "$lists/sheet.dif"

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 12) || fail "no main window"

# One word of our own, which the sheet holds too.
keys "$main" alt+n
type_text "$main" "cat"
keys "$main" Tab
type_text "$main" "a feline"
keys "$main" alt+a

keys "$main" alt+f i
file_dialog "Import words" "$lists/sheet.dif"

exists=$(own_window "Word already existed" 5) || fail "no duplicate-word dialog for cat"
shot transfer-duplicate-dialog
keys "$exists" alt+y
own_gone "Word already existed" 3 || fail "Yes did not close the duplicate-word dialog"
answer_box Return # " 4 words added"
sleep 0.5
shot transfer-imported

# Save (untitled, so Save As) and check every byte of the merged list.
keys "$main" alt+f s
file_dialog "Save File As" "$lists/merged"
own_window "Lexorn- The Jumblix: merged.vcb" 5 >/dev/null || fail "the title does not name merged.vcb"
[ -f "$lists/merged.vcb" ] || fail "no file merged.vcb"
expect_bytes "$lists/merged.vcb" \
  '\005\000\003\000cat\010\000a feline\000\000\003\000cat\016\000a small animal\017\000The cat sleeps.\004\000caf\351\023\000a place, for coffee\020\000He said "hello".\005\000verse\026\000first line\nsecond line\000\000\005\000seven\001\0007\013\000Seven days.' \
  "merged.vcb does not hold the list with the imported words"

# Create Text File has no mnemonic: from New the arrows pass Open, Open Recent
# (merged.vcb, just saved), skip Save (disabled, just saved) and pass Save As.
keys "$main" alt+f
keys "$main" Down Down Down Down Return
file_dialog "Create Text File" "$lists/merged"
sleep 0.5
[ -f "$lists/merged.txt" ] || fail "no file merged.txt"
expect_bytes "$lists/merged.txt" \
  'cat\ta feline\t\r\ncat\ta small animal\tThe cat sleeps.\r\ncaf\351\ta place, for coffee\tHe said "hello".\r\nverse\tfirst line\nsecond line\t\r\nseven\t7\tSeven days.\r\n' \
  "merged.txt does not hold the list's lines"
shot transfer-text-file

keys "$main" alt+f x
wait_exit "$APP_PID" 5 || fail "Exit did not end the program, or it ended with an error"
APP_PID=
log "a spreadsheet's DIF imported with the duplicate answered Yes; merged.vcb and merged.txt hold the list"
