# Undo a delete: open a list, delete a word, take the deletion back with
# Edit > Undo, make it again with Ctrl+Shift+Z and take it back with Ctrl+Z.
# Back at the state the file holds, Exit asks nothing and the file is as it was.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
mkdir -p "$lists"
pets='\003\000\003\000cat\016\000a small animal\017\000The cat sleeps.\003\000dog\013\000a loyal pet\016\000The dog barks.\003\000emu\012\000a big bird\015\000The emu runs.'
printf "$pets" >"$lists/pets.vcb"

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window"
open_list "$lists/pets.vcb"
has_cell dog || fail "the opened list does not show dog"

click_cell dog
keys "$main" alt+d
answer_box alt+y "Are you sure you want to delete 'dog' ?"
has_cell dog && fail "dog was not deleted"
shot undo-deleted

keys "$main" alt+e u
sleep 0.5
has_cell dog || fail "Edit > Undo did not bring dog back"
has_cell "a loyal pet" || fail "dog came back without its definition"
shot undo-restored

keys "$main" ctrl+shift+z
sleep 0.5
has_cell dog && fail "Ctrl+Shift+Z did not delete dog again"
keys "$main" ctrl+z
sleep 0.5
has_cell dog || fail "Ctrl+Z did not bring dog back"
shot undo-again

# Nothing is left to save: Exit ends the program without a question.
keys "$main" alt+f x
wait_exit "$APP_PID" 5 || fail "Exit asked something or failed after undoing back to the saved list"
APP_PID=
expect_bytes "$lists/pets.vcb" "$pets" "pets.vcb changed"
log "a deleted word came back with Undo, went again with Redo and back with Ctrl+Z; nothing was left to save"
