# Dark and high-contrast themes: with the desktop's theme read through GTK,
# every text of the main window (a row marked), the game, its review and
# top-ten dialogs, the missed words it offers, Quick Flash, the review of the
# due words (question and answer), the Progress window, the print dialog and
# a message box stands out from its background at 4.5:1 or more, measured on
# screenshots. (The Progress window's charts are pictures, not texts a screen
# reader reaches; their screenshots are kept to look at.)
set -euo pipefail

lists="$HOME/my lists"
mkdir -p "$lists"
tiger_list "$lists/cats.vcb" 3

for theme in Adwaita:dark HighContrast; do
  tag=$(printf '%s' "$theme" | tr 'A-Z:' 'a-z-')
  # Each theme starts with every word new (the last round's game answered one).
  rm -rf "$HOME/.local/share/Lexorn/History"

  QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$theme "$JUMBLIX" "$lists/cats.vcb" >>"$E2E_ARTIFACTS/program-$SCENARIO.log" 2>&1 &
  APP_PID=$!
  main=$(own_window "Lexorn- The Jumblix: cats.vcb" 12) || fail "$theme: the list did not open"
  sleep 0.5
  # A click on the second word marks its row in the grid's own yellow.
  read -r x y < <(/usr/bin/python3 "$E2E_DIR/where.py" "$APP_PID" 'Lexorn- The Jumblix: .*' "table cell" 'a big cat' 2) ||
    fail "$theme: no second row"
  xdotool mousemove "$x" "$y" click 1
  check_contrast 'Lexorn- The Jumblix: .*' "theme-$tag-main"

  keys "$main" alt+f n
  box=$(own_window "Jumblix" 5) || fail "$theme: New asked nothing"
  check_contrast 'Jumblix' "theme-$tag-message"
  keys "$box" Escape
  own_gone "Jumblix" 3 || fail "$theme: the question stayed"

  keys "$main" alt+g f
  flash=$(own_window "Dialog Caption" 5) || fail "$theme: Quick Flash did not open"
  check_contrast 'Dialog Caption' "theme-$tag-flash"
  keys "$flash" Escape
  own_gone "Dialog Caption" 3 || fail "$theme: Quick Flash stayed"

  keys "$main" alt+f p
  print=$(own_window "Print" 5) || fail "$theme: no Print dialog"
  check_contrast 'Print' "theme-$tag-print"
  keys "$print" Escape
  own_gone "Print" 3 || fail "$theme: the Print dialog stayed"

  # Before the game answers any, every word of the list is due.
  keys "$main" alt+g r
  due=$(own_window "Review due words" 5) || fail "$theme: Review due words opened nothing"
  check_contrast 'Review due words' "theme-$tag-due-review"
  keys "$due" space
  check_contrast 'Review due words' "theme-$tag-due-review-answer"
  keys "$due" Escape
  own_gone "Review due words" 3 || fail "$theme: the review of the due words stayed"

  keys "$main" alt+g g
  progress=$(own_window "Progress" 5) || fail "$theme: Progress opened nothing"
  check_contrast 'Progress' "theme-$tag-progress"
  keys "$progress" Escape
  own_gone "Progress" 3 || fail "$theme: Progress stayed"

  keys "$main" alt+g p
  game=$(own_window "Play Jumblix" 5) || fail "$theme: the game did not open"
  keys "$game" Return
  check_contrast 'Play Jumblix' "theme-$tag-game"
  type_text "$game" zzz
  keys "$game" Return
  review=$(own_window "Incorrect Answer" 5) || fail "$theme: a wrong answer opened no review"
  check_contrast 'Incorrect Answer' "theme-$tag-review"
  keys "$review" Return # unfold
  check_contrast 'Incorrect Answer' "theme-$tag-review-unfolded"
  type_text "$review" tiger
  # Return in the box presses OK under the GTK theme too, though the box sits
  # in a frame, which that theme makes keep Return.
  keys "$review" Return
  own_gone "Incorrect Answer" 3 || fail "$theme: Return in the review's box did not press OK"
  keys "$game" alt+q
  table=$(own_window "And the Champion is..." 5) || fail "$theme: Quit opened no top-ten table"
  check_contrast 'And the Champion is\.\.\.' "theme-$tag-top-ten"
  # No score to enter: the table closes, and the missed word is offered.
  keys "$table" Escape
  own_gone "And the Champion is..." 3 || fail "$theme: the top-ten table stayed"
  missed=$(own_window "Missed Words" 5) || fail "$theme: the missed word was not offered"
  check_contrast 'Missed Words' "theme-$tag-missed-words"
  keys "$missed" Escape
  own_gone "Missed Words" 3 || fail "$theme: the missed words stayed"
  stop_program


done
log "every text reads at 4.5:1 or more under Adwaita:dark and HighContrast"
