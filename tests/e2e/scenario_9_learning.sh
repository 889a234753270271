# Learning from what was missed: a game with two misses, then "play again on
# the missed words" plays only those two; a review of the due words through
# the keyboard (Return never answers); nothing due then says when; and the
# Progress window fits the screen. The list file is never touched.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
mkdir -p "$lists"
# Five words whose definitions name them, so the word on screen is known.
/usr/bin/python3 - "$lists/fruit.vcb" <<'PY'
import struct, sys
words = ["apple", "grape", "lemon", "mango", "peach"]
out = struct.pack("<h", len(words))
for w in words:
    for text in (w, "means " + w, "I ate a " + w + " today."):
        out += struct.pack("<H", len(text)) + text.encode("cp1252")
open(sys.argv[1], "wb").write(out)
PY
cp "$lists/fruit.vcb" "$E2E_ARTIFACTS/fruit.vcb.before"

# shown_word: the word whose definition the game shows now.
shown_word() {
  window_texts 'Play Jumblix' | sed -n 's/^means \([a-z]*\)$/\1/p' | head -1
}
# miss_word WORD: a wrong answer, then the review passed with the right word.
miss_word() {
  type_text "$game" zzz
  keys "$game" Return
  local review
  review=$(own_window "Incorrect Answer" 5) || fail "a wrong answer opened no review"
  keys "$review" Return # unfold
  type_text "$review" "$1"
  keys "$review" Return
  own_gone "Incorrect Answer" 3 || fail "the review stayed open"
}
hit_word() {
  type_text "$game" "$1"
  keys "$game" Return
}
# quit_game: Quit, the score named in the top-ten table and the table closed.
quit_game() {
  keys "$game" alt+q
  local table
  table=$(own_window "And the Champion is..." 5) || fail "Quit opened no top-ten table"
  type_text "$table" Ann
  keys "$table" Return
  keys "$table" Return
  own_gone "And the Champion is..." 3 || fail "the top-ten table did not close"
}

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window"
open_list "$lists/fruit.vcb"

# A game with two misses and a hit between them.
keys "$main" alt+g p
game=$(own_window "Play Jumblix" 5) || fail "Play Jumblix did not open"
keys "$game" Return # Start
first=$(shown_word)
[ -n "$first" ] || fail "no word on the game's board: $(window_texts 'Play Jumblix')"
miss_word "$first"
hit_word "$(shown_word)"
second=$(shown_word)
[ -n "$second" ] && [ "$second" != "$first" ] || fail "the second miss is not another word"
miss_word "$second"
log "missed $first and $second"
quit_game

missed=$(own_window "Missed Words" 5) || fail "the missed words were not offered"
check_fits 'Missed Words' learning-missed-words
for w in "$first" "$second"; do
  /usr/bin/python3 "$E2E_DIR/where.py" "$APP_PID" 'Missed Words' "list item" "$w" >/dev/null ||
    fail "the missed words do not list $w"
done
keys "$missed" Return # Play again on these words, the default
game=$(own_window "Play Jumblix" 5) || fail "play again opened no game"
window_texts 'Play Jumblix' | grep -qF "Only the words you missed. Please click Start to begin." ||
  fail "the game does not say it plays the missed words: $(window_texts 'Play Jumblix')"
keys "$game" Return # Start
# Two rounds of the order: every word shown is one of the two missed.
for _ in 1 2 3 4; do
  w=$(shown_word)
  [ "$w" = "$first" ] || [ "$w" = "$second" ] || fail "the missed-words game showed $w"
  hit_word "$w"
done
shot learning-missed-words-only
quit_game
own_gone "Missed Words" 2 || fail "a game without a miss offered missed words"
main=$(own_window "Lexorn- The Jumblix: fruit.vcb" 5) || fail "the main window did not come back"

# The review: the two words never played are due. Space shows the answer,
# Return then answers nothing, 1 and 2 answer.
keys "$main" alt+g r
review=$(own_window "Review due words" 5) || fail "Review due words opened nothing"
check_fits 'Review due words' learning-review
window_texts 'Review due words' | grep -qx "Word 1 of 2" || fail "the review does not ask two words: $(window_texts 'Review due words')"
keys "$review" space
keys "$review" Return
window_texts 'Review due words' | grep -qx "Word 1 of 2" || fail "Return answered the first word"
shot learning-review-answer
keys "$review" 1
window_texts 'Review due words' | grep -qx "Word 2 of 2" || fail "key 1 did not answer"
keys "$review" space
keys "$review" 2
answer_box Return "Review finished: 1 known, 1 not yet."
own_gone "Review due words" 3 || fail "the review stayed open after its last word"
ls "$HOME"/.local/share/Lexorn/History/*.history >/dev/null 2>&1 || fail "no history file was written"

# Nothing is due now: the learner hears when the next word is.
keys "$main" alt+g r
answer_box Return "No words are due for review today. The next word falls due on "

# The Progress window, on this screen.
keys "$main" alt+g g
progress=$(own_window "Progress" 5) || fail "Progress opened nothing"
sleep 0.5
check_fits 'Progress' "learning-progress-${SCREEN_W}x${SCREEN_H}"
window_texts 'Progress' | grep -qF "5 words, 0 due today; " ||
  fail "the progress summary is not the history's: $(window_texts 'Progress')"
keys "$progress" Escape
own_gone "Progress" 3 || fail "Progress did not close"

cmp -s "$E2E_ARTIFACTS/fruit.vcb.before" "$lists/fruit.vcb" || fail "learning changed the list file"
log "missed words played again, a review by keyboard, nothing due, and Progress"
stop_program
