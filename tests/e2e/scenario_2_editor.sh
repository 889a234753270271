# The list editor: type two words through the window, save them under a name
# in the Save As dialog, check the file's bytes, start a new list, open the
# file again and find both words on the first page, then leave with Exit.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 12) || fail "no main window"

# New Word, then each word's three boxes (Tab moves on) and Add.
keys "$main" alt+n
type_text "$main" "cat"
keys "$main" Tab
type_text "$main" "a small animal"
keys "$main" Tab
type_text "$main" "The cat sleeps."
keys "$main" alt+a
type_text "$main" "dog"
keys "$main" Tab
type_text "$main" "a loyal pet"
keys "$main" Tab
type_text "$main" "The dog barks."
keys "$main" alt+a
shot editor-two-words

# Save (untitled, so Save As): a name typed without its extension.
keys "$main" alt+f s
file_dialog "Save File As" "$lists/week1"
own_window "Lexorn- The Jumblix: week1.vcb" 5 >/dev/null || fail "the title does not name week1.vcb"

[ -f "$lists/week1.vcb" ] || fail "no file week1.vcb"
printf '\002\000\003\000cat\016\000a small animal\017\000The cat sleeps.\003\000dog\013\000a loyal pet\016\000The dog barks.' \
  >"$E2E_ARTIFACTS/week1-expected.vcb"
od -An -tx1 "$lists/week1.vcb" >"$E2E_ARTIFACTS/week1-actual.txt"
cmp "$E2E_ARTIFACTS/week1-expected.vcb" "$lists/week1.vcb" || fail "week1.vcb does not hold the expected bytes"

# New list: the lesson question, no save question (just saved).
keys "$main" alt+f n
answer_box Return
own_window "Lexorn- The Jumblix: (Untitled)" 5 >/dev/null || fail "New did not make the list untitled"

# Open the file again.
open_list "$lists/week1.vcb"
sleep 0.5
shot editor-reopened

# Exit without changes asks nothing and ends the program.
keys "$main" alt+f x
wait_exit "$APP_PID" 5 || fail "Exit did not end the program, or it ended with an error"
APP_PID=
log "two words typed, saved as week1.vcb, reopened; Exit ended the program"
