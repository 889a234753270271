# In the learner's language: with the desktop in German, every window shows
# its German texts and still fits the screen with nothing cut: the main
# window and its File menu, Quick Flash, the print and export dialogs, the
# game, its review and the top-ten table. Runs in the run made for a language
# (E2E_LANGUAGE=de); the other runs see the English texts.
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

# xdotool matches a title's letters beyond ASCII only as bytes it cannot
# name: the dots stand for the "ö".
keys "$main" alt+d e
export=
for _ in $(seq 50); do
  export=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^W.*rter exportieren$' 2>/dev/null | head -1 || true)
  [ -n "$export" ] && break
  sleep 0.1
done
[ -n "$export" ] || fail "Exportieren opened no dialog"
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
log "every window shows German and fits at ${SCREEN_W}x${SCREEN_H}"
