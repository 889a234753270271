# In the learner's language: with the desktop in German, every window shows
# its German texts and still fits the screen with nothing cut: the main
# window and its File menu, a message box, Quick Flash, the print and export
# dialogs, the review of the due words, the Progress window, the game, its
# review, the top-ten table and the missed words. Runs in the run made for a
# language (E2E_LANGUAGE=de); the other runs see the English texts.
set -euo pipefail
if [ -z "${E2E_LANGUAGE:-}" ]; then
  log "skipped: the run for a language does this"
  return 0
fi

lists="$HOME/Documents/Lexorn/MyLists"
mkdir -p "$lists"
tiger_list "$lists/cats.vcb" 3
# The program's language only: the tools that drive it keep theirs.
LANGUAGE=$E2E_LANGUAGE LANG=de_DE.UTF-8 "$JUMBLIX" "$lists/cats.vcb" >>"$E2E_ARTIFACTS/program-$SCENARIO.log" 2>&1 &
APP_PID=$!
main=$(own_window "Lexorn- The Jumblix: cats.vcb" 12) || fail "the list did not open"
window_texts 'Lexorn- The Jumblix: .*' >/dev/null
/usr/bin/python3 "$E2E_DIR/where.py" "$APP_PID" 'Lexorn- The Jumblix: .*' "push button" 'Neues Wort' >/dev/null ||
  fail "the main window does not speak German"
check_fits 'Lexorn- The Jumblix: .*' language-main
keys "$main" alt+d
sleep 0.5
shot language-file-menu
keys "$main" Escape

# xdotool matches a title's letters beyond ASCII only as bytes it cannot
# name: dots stand for them. own_window_like REGEX: the program's window
# with a title REGEX matches, waited for up to five seconds.
own_window_like() {
  local id
  for _ in $(seq 50); do
    id=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# A message box: File > New asks first whether the lesson ends.
keys "$main" alt+d n
box=$(own_window "Jumblix" 5) || fail "Neu asked nothing"
window_texts 'Jumblix' | grep -qxF "Aktuelle Lektion beenden?" ||
  fail "the message box does not speak German: $(window_texts 'Jumblix')"
check_fits 'Jumblix' language-message
keys "$box" Escape
own_gone "Jumblix" 3 || fail "the question stayed"

# The review of the due words (every word is new, so due), its answer shown.
keys "$main" alt+p w
due=$(own_window_like '^F.*llige W.*rter wiederholen$') || fail "Wiederholen opened no review"
window_texts '^F.*llige W.*rter wiederholen$' | grep -qx "Wort 1 von 3" ||
  fail "the review does not count in German: $(window_texts '^F.*llige W.*rter wiederholen$')"
check_fits '^F.*llige W.*rter wiederholen$' language-due-review
keys "$due" space
check_fits '^F.*llige W.*rter wiederholen$' language-due-review-answer
keys "$due" Escape
sleep 0.5
xdotool search --all --onlyvisible --pid "$APP_PID" --name '^F.*llige W.*rter wiederholen$' >/dev/null 2>&1 &&
  fail "the review stayed"

keys "$main" alt+p f
progress=$(own_window "Fortschritt" 5) || fail "Fortschritt opened nothing"
window_texts 'Fortschritt' | grep -qF "3 Wörter, 3 heute fällig; " ||
  fail "the progress summary is not German: $(window_texts 'Fortschritt')"
check_fits 'Fortschritt' language-progress
keys "$progress" Escape
own_gone "Fortschritt" 3 || fail "Fortschritt stayed"

keys "$main" alt+k
flash=$(own_window "Karteikarten" 5) || fail "Karteikarten (Quick Flash) did not open"
check_fits 'Karteikarten' language-flash
keys "$flash" Escape
own_gone "Karteikarten" 3 || fail "Quick Flash stayed"

keys "$main" alt+d d
print=$(own_window "Drucken" 5) || fail "Text drucken opened no print dialog"
check_fits 'Drucken' language-print
keys "$print" Escape
own_gone "Drucken" 3 || fail "the print dialog stayed"

keys "$main" alt+d e
export=$(own_window_like '^W.*rter exportieren$') || fail "Exportieren opened no dialog"
check_fits '^W.*rter exportieren$' language-export
keys "$export" Escape
sleep 0.5
xdotool search --all --onlyvisible --pid "$APP_PID" --name '^W.*rter exportieren$' >/dev/null 2>&1 &&
  fail "the export dialog stayed"

keys "$main" alt+j
game=$(own_window "Jumblix spielen" 5) || fail "the game did not open"
check_fits 'Jumblix spielen' language-game
keys "$game" Return
type_text "$game" zzz
keys "$game" Return
review=$(own_window "Falsche Antwort" 5) || fail "a wrong answer opened no review"
check_fits 'Falsche Antwort' language-review
keys "$review" Return # unfold
check_fits 'Falsche Antwort' language-review-unfolded
type_text "$review" tiger
keys "$review" Return
own_gone "Falsche Antwort" 3 || fail "the review stayed"
keys "$game" alt+b
table=$(own_window "Und der Champion ist ..." 5) || fail "Beenden opened no top-ten table"
check_fits 'Und der Champion ist \.\.\.' language-top-ten
# No score to enter: the table closes, and the missed word is offered.
keys "$table" Escape
own_gone "Und der Champion ist ..." 3 || fail "the top-ten table stayed"
missed=$(own_window_like '^Verfehlte W.*rter$') || fail "the missed word was not offered"
window_texts '^Verfehlte W.*rter$' | grep -qxF "In diesem Spiel hast du 1 Wort verfehlt:" ||
  fail "the missed words are not told in German: $(window_texts '^Verfehlte W.*rter$')"
check_fits '^Verfehlte W.*rter$' language-missed-words
keys "$missed" Escape
log "every window shows German and fits at ${SCREEN_W}x${SCREEN_H}"

