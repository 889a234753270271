# A learner's round of the main window, each command once, in the order a
# learner meets them: type a list (New Word, Add), correct a definition (a grid
# click, Update), delete a word (Delete), look one up (Search, Abort), save it
# (Save as a new file), delete through the menu (Edit > Delete Word) and Save
# again, open it (Open), take in a spreadsheet's CSV (Import), export a range
# (Export), then the Quick Flash and Play Jumblix buttons, and leave (Exit,
# keeping the import unsaved). Every file written is checked byte for byte.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
fixtures="$E2E_DIR/../transfer/fixtures"
title=$MAIN_TITLE
mkdir -p "$lists"
cp "$fixtures/calc.csv" "$lists/sheet.csv"
tour_bytes='\002\000\003\000cat\016\000a small animal\017\000The cat sleeps.\003\000owl\014\000a night bird\016\000The owl hoots.'

# add_word WORD DEFINITION SENTENCE: types an entry into the boxes and adds it.
add_word() {
  type_text "$main" "$1"
  keys "$main" Tab
  type_text "$main" "$2"
  keys "$main" Tab
  type_text "$main" "$3"
  keys "$main" alt+a
}

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window"

# New Word and Add, three times; Abort leaves the new-word state.
keys "$main" alt+n
add_word cat "a small animal" "The cat sleeps."
add_word dog "a loyal pet" "The dog barks."
add_word emu "a big bird" "The emu runs."
keys "$main" alt+b
has_cell emu || fail "the three words are not in the grid"
shot learner-three-words

# A grid click opens an entry; Update stores the corrected definition.
click_cell dog
keys "$main" Tab ctrl+a
type_text "$main" "a faithful pet"
keys "$main" alt+u
sleep 0.3
has_cell "a faithful pet" || fail "Update did not store the new definition"
has_cell "a loyal pet" && fail "the old definition is still shown"

# Delete, confirmed.
click_cell emu
keys "$main" alt+d
answer_box alt+y "Are you sure you want to delete 'emu' ?"
has_cell emu && fail "emu was not deleted"

# Search: the first click opens the word box, the second finds the word.
keys "$main" alt+s
type_text "$main" CAT
keys "$main" alt+s
window_texts "$title" | grep -qx "The cat sleeps." || fail "Search did not show cat's entry"
shot learner-search
keys "$main" alt+b

# Save: untitled, so Save As.
keys "$main" alt+f s
file_dialog "Save File As" "$lists/tour"
main=$(own_window "Lexorn- The Jumblix: tour.vcb" 5) || fail "the title does not name tour.vcb"
expect_bytes "$lists/tour.vcb" \
  '\002\000\003\000cat\016\000a small animal\017\000The cat sleeps.\003\000dog\016\000a faithful pet\016\000The dog barks.' \
  "tour.vcb does not hold cat and the corrected dog"

# Edit > Delete Word on dog; a new word (which makes Save usable again; a
# deletion alone does not); File > Save over the same file.
click_cell dog
keys "$main" alt+e d
answer_box alt+y "Are you sure you want to delete 'dog' ?"
keys "$main" alt+n
add_word owl "a night bird" "The owl hoots."
keys "$main" alt+b
keys "$main" alt+f s
answer_box Return "has been saved."
expect_bytes "$lists/tour.vcb" "$tour_bytes" "tour.vcb does not hold cat and owl after Delete Word, Add and Save"

# Open the saved file (the lesson question first).
open_list "$lists/tour.vcb"
has_cell cat || fail "the opened list does not show cat"

# Import a spreadsheet's CSV: cat is already there (No), the other three come in.
keys "$main" alt+f i
file_dialog "Import words" "$lists/sheet.csv"
exists=$(own_window "Word already existed" 5) || fail "no duplicate-word dialog for cat"
check_fits 'Word already existed' learner-duplicate
keys "$exists" alt+n
own_gone "Word already existed" 3 || fail "No did not close the duplicate-word dialog"
answer_box Return " 3 words added"
has_cell "café" || fail "the CSV's words are not in the grid"
shot learner-imported

# Export words 5 down to 3 into a new list file.
keys "$main" alt+f e
export=$(own_window "Export words" 5) || fail "Export showed no dialog"
check_fits 'Export words' learner-export
for n in 1 2 3; do
  at=$(/usr/bin/python3 "$E2E_DIR/where.py" "$APP_PID" 'Export words' text '.*' "$n") || fail "no box $n in Export"
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  sleep 0.2
  case $n in
    1) keys "$export" ctrl+a; type_text "$export" 5 ;;
    2) keys "$export" ctrl+a; type_text "$export" 3 ;;
    3) keys "$export" ctrl+a; type_text "$export" "$lists/exported.vcb" ;;
  esac
done
keys "$export" alt+o
answer_box Return "words has been added to"
own_gone "Export words" 3 || fail "the export dialog stayed open"
expect_bytes "$lists/exported.vcb" \
  '\003\000\005\000seven\001\0007\013\000Seven days.\005\000verse\026\000first line\nsecond line\000\000\004\000caf\351\023\000a place, for coffee\020\000He said "hello".' \
  "exported.vcb does not hold words 5, 4 and 3 in that order"

# The Quick Flash button, then the Play Jumblix button and back.
keys "$main" alt+q
flash=$(own_window "Dialog Caption" 5) || fail "the Quick Flash button opened no window"
keys "$flash" Escape
own_gone "Dialog Caption" 3 || fail "Escape did not close Quick Flash"
keys "$main" alt+p
game=$(own_window "Play Jumblix" 5) || fail "the Play Jumblix button opened no game"
keys "$game" alt+q
table=$(own_window "And the Champion is..." 5) || fail "Quit opened no top-ten table"
sleep 1
shot learner-top-ten
# Nothing was scored, so the table shows Enter, Close and Reset; Close ends it.
keys "$table" alt+c
own_gone "And the Champion is..." 3 || fail "the top-ten table did not close"
main=$(own_window "Lexorn- The Jumblix: tour.vcb" 5) || fail "the main window did not come back"

# Exit with the import unsaved: No keeps tour.vcb as it was.
keys "$main" alt+f x
answer_box alt+n
wait_exit "$APP_PID" 5 || fail "Exit did not end the program, or it ended with an error"
APP_PID=
expect_bytes "$lists/tour.vcb" "$tour_bytes" "Exit without saving changed tour.vcb"
log "a learner's round: add, update, delete, search, save, delete word, open, import CSV, export, flash, game, exit"
