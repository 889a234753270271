# The game: open a list through File > Open, play Jumblix, score a word, miss
# one and pass the review, then quit into the top-ten table and the offer of
# the missed word.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
mkdir -p "$lists"
tiger_list "$lists/cats.vcb" 3
[ "$(stat -c %s "$lists/cats.vcb")" = 113 ] || fail "the list file is not the expected 113 bytes"

# crop WINDOW GEOMETRY NAME: a piece of the window as an image.
crop() {
  import -window "$1" -crop "$2" +repage "$E2E_ARTIFACTS/$3.png" 2>/dev/null || fail "no crop $3"
}
# differs A B: true when the two crops differ in some pixel.
differs() {
  local n
  n=$(compare -metric AE "$E2E_ARTIFACTS/$1.png" "$E2E_ARTIFACTS/$2.png" null: 2>&1 || true)
  [ "${n%% *}" != 0 ]
}

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window"

open_list "$lists/cats.vcb"

keys "$main" alt+g p
game=$(own_window "Play Jumblix" 5) || fail "Play Jumblix did not open the game window"
own_gone "Lexorn- The Jumblix: cats.vcb" 3 || fail "the main window stayed up during the game"
check_fits 'Play Jumblix' game-opened

# Start is the default button; the answer box then has the focus.
keys "$game" Return
sleep 0.5
crop "$game" 80x26+670+410 game-score-before
crop "$game" 80x26+670+380 game-plays-before
type_text "$game" tiger
keys "$game" Return
sleep 0.5
crop "$game" 80x26+670+410 game-score-after
differs game-score-before game-score-after || fail "the score did not change after a right answer"

type_text "$game" zzz
keys "$game" Return
review=$(own_window "Incorrect Answer" 5) || fail "a wrong answer opened no review"
check_fits 'Incorrect Answer' game-review-folded
keys "$review" Return # Down: unfold
check_fits 'Incorrect Answer' game-review-unfolded
type_text "$review" tiger
keys "$review" Return # OK with the right word closes it
own_gone "Incorrect Answer" 3 || fail "the review stayed open after the right word"
crop "$game" 80x26+670+380 game-plays-after
differs game-plays-before game-plays-after || fail "the miss did not cost a play"
import -window "$game" "$E2E_ARTIFACTS/game-window.png"

keys "$game" alt+q
table=$(own_window "And the Champion is..." 5) || fail "Quit opened no top-ten table"
own_gone "Play Jumblix" 3 || fail "the game window stayed up after Quit"
check_fits 'And the Champion is\.\.\.' game-top-ten-new-record
type_text "$table" Ann
keys "$table" Return # Enter stores the name
sleep 0.3
shot game-top-ten
keys "$table" Return # Close is the default now
own_gone "And the Champion is..." 3 || fail "the top-ten table did not close"
missed=$(own_window "Missed Words" 5) || fail "the missed word was not offered after Quit"
check_fits 'Missed Words' game-missed-words
keys "$missed" Escape
own_gone "Missed Words" 3 || fail "the missed words did not close"
own_window "Lexorn- The Jumblix: cats.vcb" 5 >/dev/null || fail "the main window did not come back"

top10="$HOME/.local/share/Lexorn/top10.bin"
[ -f "$top10" ] || fail "no top-ten file was written"
[ "$(stat -c %s "$top10")" = 123 ] || fail "the top-ten file is not ten records with one three-letter name"
od -A n -t x1 -j 10 -N 5 "$top10" | tr -d ' \n' | grep -qx '416e6e0400' || fail "the top-ten file does not hold Ann with 4 points"
log "the game plays, reviews a miss and ranks the score on Quit"
stop_program # nothing of this run stays on the display for a later scenario
