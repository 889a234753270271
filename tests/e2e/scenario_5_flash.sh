# Quick Flash: refused on an empty list; on a real list the cards open over
# the main window, the definition card shows the definition when clicked and
# when Space or Return on the card turns it,
# and Auto Flash runs one whole cycle before Escape closes the window.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
mkdir -p "$lists"
tiger_list "$lists/flash.vcb" 2
[ "$(stat -c %s "$lists/flash.vcb")" = 76 ] || fail "the list file is not the expected 76 bytes"

# geometry WINDOW: sets WIN_X WIN_Y WIN_W WIN_H (position on the screen, size).
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=/WIN_X=/p;s/^Y=/WIN_Y=/p;s/^WIDTH=/WIN_W=/p;s/^HEIGHT=/WIN_H=/p')"
}
# card_crop WINDOW NAME: the inside of the definition card as an image.
card_crop() {
  geometry "$1"
  local x=$((WIN_W * 56 / 100)) y=$((WIN_H * 15 / 100)) w=$((WIN_W * 36 / 100)) h=$((WIN_H * 55 / 100))
  import -window "$1" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_ARTIFACTS/$2.png" 2>/dev/null || fail "no crop $2"
}
# same A B: true when the two crops are equal in every pixel.
same() {
  local n
  n=$(compare -metric AE "$E2E_ARTIFACTS/$1.png" "$E2E_ARTIFACTS/$2.png" null: 2>&1 || true)
  [ "${n%% *}" = 0 ]
}
# dark_pixels NAME: how many pixels of the crop are dark, as text is.
dark_pixels() {
  convert "$E2E_ARTIFACTS/$1.png" -colorspace Gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:
}
# now_ms: the clock in milliseconds.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# wait_card WINDOW NAME empty|definition SECONDS: waits until the definition
# card is empty, or shows what the click showed (crop flash-card-definition).
wait_card() {
  local end=$(($(now_ms) + $4 * 1000))
  while [ "$(now_ms)" -lt "$end" ]; do
    card_crop "$1" "$2"
    if [ "$3" = empty ]; then
      [ "$(dark_pixels "$2")" = 0 ] && return 0
    else
      same flash-card-definition "$2" && return 0
    fi
    sleep 0.1
  done
  return 1
}
# colour_at WINDOW X Y: the colour of one pixel of the window, as "r,g,b".
colour_at() {
  import -window "$1" -crop "1x1+$2+$3" +repage txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window"

# Nothing to flash yet: the menu item says so and opens nothing.
keys "$main" alt+g f
box=$(own_window "Jumblix" 5) || fail "Quick Flash on an empty list showed no message"
shot flash-empty-list
keys "$box" Return
own_gone "Jumblix" 3 || fail "the empty-list message did not close"
own_gone "Dialog Caption" 1 || fail "Quick Flash opened on an empty list"

open_list "$lists/flash.vcb"

keys "$main" alt+g f
flash=$(own_window "Dialog Caption" 5) || fail "Quick Flash did not open"
sleep 0.5
geometry "$flash"
read -r screen_w screen_h < <(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
[ "$WIN_X" -ge 0 ] && [ "$WIN_Y" -ge 0 ] && [ $((WIN_X + WIN_W)) -le "$screen_w" ] &&
  [ $((WIN_Y + WIN_H)) -le "$screen_h" ] || fail "the cards do not fit the ${screen_w}x${screen_h} screen"
check_fits 'Dialog Caption' flash-open
[ "$(colour_at "$flash" $((WIN_W / 4)) $((WIN_H * 2 / 3)))" = "255,192,128" ] || fail "the word card is not light orange"
[ "$(colour_at "$flash" $((WIN_W * 3 / 4)) $((WIN_H * 2 / 3)))" = "255,255,192" ] || fail "the definition card is not light yellow"

card_crop "$flash" flash-card-prompt
[ "$(dark_pixels flash-card-prompt)" -gt 0 ] || fail "the definition card shows no prompt"
click_at "$flash" $((WIN_W * 3 / 4)) $((WIN_H * 2 / 5))
card_crop "$flash" flash-card-definition
same flash-card-prompt flash-card-definition && fail "clicking the definition card did not show the definition"
[ "$(dark_pixels flash-card-definition)" -gt 0 ] || fail "the definition card went blank on a click"
shot flash-definition

# The keyboard turns the card too: Space wherever the keyboard is, Return on
# the card (from a click on Next, Tab passes Cancel and reaches the card).
# Every card of the list shows the same definition, so each turn must look
# like the click's.
for how in space return; do
  at=$(/usr/bin/python3 "$E2E_DIR/where.py" "$APP_PID" 'Dialog Caption' "push button" Next) || fail "no Next button"
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  sleep 0.3
  card_crop "$flash" "flash-key-$how-before"
  same flash-card-prompt "flash-key-$how-before" || fail "Next did not show the prompt before the $how key"
  if [ $how = space ]; then
    keys "$flash" space
  else
    keys "$flash" Tab Tab Return
  fi
  sleep 0.3
  card_crop "$flash" "flash-key-$how"
  same flash-card-definition "flash-key-$how" || fail "the $how key did not turn the card"
done
shot flash-keys

# Auto Flash: at once the next card with an empty definition card, the
# definition 3 seconds later, then (3 seconds for a short one) the next card.
keys "$flash" alt+a
started=$(now_ms)
wait_card "$flash" flash-auto-word empty 2 || fail "Auto Flash did not start with an empty definition card"
shot flash-auto-word-phase
wait_card "$flash" flash-auto-definition definition 6 || fail "the definition did not follow the word phase"
shown=$(now_ms)
shot flash-auto-definition-phase
wait_card "$flash" flash-auto-next empty 6 || fail "Auto Flash did not go on to the next card"
next=$(now_ms)
log "word phase $((shown - started)) ms, definition phase $((next - shown)) ms (as seen, give or take a poll)"
[ $((shown - started)) -ge 2000 ] && [ $((shown - started)) -le 5000 ] || fail "the word phase did not last 3 seconds"
[ $((next - shown)) -ge 2000 ] && [ $((next - shown)) -le 5000 ] || fail "the definition phase did not last 3 seconds"
import -window "$flash" "$E2E_ARTIFACTS/flash-window.png"

keys "$flash" Escape
own_gone "Dialog Caption" 3 || fail "Escape did not close Quick Flash"
own_window "Lexorn- The Jumblix: flash.vcb" 3 >/dev/null || fail "the main window went away"
sleep 3.5 # past a whole phase: a timer left running would have to show itself now
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after Quick Flash closed"
own_gone "Dialog Caption" 1 || fail "Quick Flash came back"
log "Quick Flash shows the cards, the definition on a click and one Auto Flash cycle"
stop_program
