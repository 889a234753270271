# Helpers for the end-to-end scenarios: a private Xvfb, a fresh home, the real
# program, windows found by title, keys and clicks with xdotool, screenshots.
# Sourced by run_e2e.sh; every scenario runs with `set -euo pipefail`.

E2E_ARTIFACTS=${E2E_ARTIFACTS:-$PWD/e2e-artifacts}
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$E2E_ARTIFACTS"

log() { printf '[e2e] %s\n' "$*"; }

fail() {
  log "FAILED: $*"
  shot "failure-${SCENARIO:-unknown}"
  exit 1
}

# shot NAME: a screenshot of the whole screen into the artifacts folder.
shot() {
  import -window root "$E2E_ARTIFACTS/$1.png" 2>/dev/null || true
  log "screenshot: $E2E_ARTIFACTS/$1.png"
}

# start_display SIZE: a private Xvfb of SIZE (e.g. 800x600) with the openbox
# window manager and an accessibility bus, so windows get frames and title bars
# as on a learner's desktop and check_fits can read where each control lies.
# Xvfb picks a free display number itself and reports it (-displayfd), so runs
# side by side never share a screen. -noreset: by default the server resets
# whenever its last client leaves, and a client connecting during that reset
# (openbox just after the xdpyinfo probe, the program just after an xdotool
# call) is dropped with "unable to open display"; on a loaded machine that
# happened to about 1 connection in 70.
start_display() {
  local numfile size=${1:-1024x768}
  SCREEN_W=${size%x*}
  SCREEN_H=${size#*x}
  numfile=$(mktemp)
  Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset >"$numfile" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 300); do
    [ -s "$numfile" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$numfile" ]; then
    rm -f "$numfile"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -1 "$numfile")"
  rm -f "$numfile"
  wait_for_clients || { echo "Xvfb on $DISPLAY does not accept clients" >&2; return 1; }
  openbox >"$E2E_ARTIFACTS/openbox.log" 2>&1 &
  WM_PID=$!
  # A loaded machine can take a while to bring the window manager up.
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "openbox did not start" >&2; return 1; }
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_ARTIFACTS/at-spi.log" 2>&1 &
  A11Y_PID=$!
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  log "screen ${SCREEN_W}x${SCREEN_H} on $DISPLAY with openbox"
}

# wait_for_clients: waits until the display really accepts a client.
wait_for_clients() {
  for _ in $(seq 300); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# fresh_home: a new, empty home for the program (its data and lists folders).
fresh_home() {
  E2E_HOME=$(mktemp -d)
  export HOME="$E2E_HOME" XDG_DATA_HOME="$E2E_HOME/.local/share" XDG_CONFIG_HOME="$E2E_HOME/.config"
  # The runtime folder holds the socket other starts hand their files to: one
  # of its own (mode 0700, as a session's is), so no other run on this machine shares it.
  export XDG_RUNTIME_DIR="$E2E_HOME/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset XDG_DOCUMENTS_DIR
  export QT_QPA_PLATFORM=xcb
}

# start_program: runs the binary in the background; sets APP_PID.
start_program() {
  "$JUMBLIX" >>"$E2E_ARTIFACTS/program-${SCENARIO:-x}.log" 2>&1 &
  APP_PID=$!
}

# title_pattern TITLE: an anchored pattern matching exactly TITLE.
title_pattern() {
  printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')"
}

# find_window TITLE SECONDS [xdotool search options...]: prints the id of the
# first visible window titled exactly TITLE that the options allow.
find_window() {
  local pattern limit=$2 id
  pattern=$(title_pattern "$1")
  shift 2
  for _ in $(seq $((limit * 10))); do
    id=$(xdotool search --all --onlyvisible "$@" --name "$pattern" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# wait_window TITLE [SECONDS]: any program's window (a second start's message box, say).
wait_window() { find_window "$1" "${2:-10}"; }

# own_window TITLE [SECONDS]: a window of this scenario's program (APP_PID) only.
own_window() { find_window "$1" "${2:-10}" --pid "$APP_PID"; }

# own_gone TITLE [SECONDS]: waits until this scenario's program shows no window TITLE.
own_gone() {
  local pattern limit=${2:-10}
  pattern=$(title_pattern "$1")
  for _ in $(seq $((limit * 10))); do
    xdotool search --all --onlyvisible --pid "$APP_PID" --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# wait_gone TITLE [SECONDS]: waits until no visible window has that title.
wait_gone() {
  local title=$1 limit=${2:-10}
  for _ in $(seq $((limit * 10))); do
    xdotool search --onlyvisible --name "$(title_pattern "$title")" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# focus WINDOW: raises the window and gives it the keyboard through the window manager.
focus() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.2
}

# check_fits TITLE-REGEX NAME: the program's window titled TITLE-REGEX, its title
# bar and frame, and every control in it lie inside the screen and inside the
# window, and every control that can take the focus has a name a screen reader
# speaks; keeps a screenshot NAME and the control lists.
check_fits() {
  local regex=$1 name=$2 id left right top bottom x y w h
  sleep 0.5
  shot "$name"
  id=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "$regex" 2>/dev/null | head -1 || true)
  [ -n "$id" ] || fail "check_fits: no window matching $regex"
  # The window manager applies moves and resizes in its own time: a window
  # gets a few seconds to settle before it counts as not fitting.
  local tries=0 fault extents
  while :; do
    fault=
    # A window the manager has not framed yet has no extents to read.
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null || true)
    case $extents in
      *=*) read -r left right top bottom < <(printf '%s\n' "$extents" | sed 's/.*= //; s/,//g') ;;
      *) left=0 right=0 top=0 bottom=0 fault="the window manager has not framed the window yet" ;;
    esac
    eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/{print "x="$NF} /Absolute upper-left Y/{print "y="$NF} /Width:/{print "w="$NF} /Height:/{print "h="$NF}')"
    if [ -n "$fault" ]; then
      :
    elif [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ] || [ $((x + w + right)) -gt "$SCREEN_W" ] ||
       [ $((y + h + bottom)) -gt "$SCREEN_H" ]; then
      fault="the framed window ($((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))) does not fit the ${SCREEN_W}x${SCREEN_H} screen"
    elif ! /usr/bin/python3 "$E2E_DIR/fits.py" "$APP_PID" "$regex" "$SCREEN_W" "$SCREEN_H" >"$E2E_ARTIFACTS/$name-fits.txt" 2>&1; then
      fault="controls do not fit: $(head -3 "$E2E_ARTIFACTS/$name-fits.txt" | tr '\n' ';')"
    elif ! /usr/bin/python3 "$E2E_DIR/names.py" "$APP_PID" "$regex" >"$E2E_ARTIFACTS/$name-names.txt" 2>&1; then
      fault="controls a screen reader cannot name: $(head -3 "$E2E_ARTIFACTS/$name-names.txt" | tr '\n' ';')"
    fi
    [ -z "$fault" ] && break
    tries=$((tries + 1))
    [ $tries -ge 10 ] && fail "$name: $fault"
    sleep 0.3
  done
  log "$name fits: $(tail -1 "$E2E_ARTIFACTS/$name-fits.txt"); $(tail -1 "$E2E_ARTIFACTS/$name-names.txt")"
}

# check_contrast TITLE-REGEX NAME: every text of the program's window titled
# TITLE-REGEX stands out from its background at 4.5:1 or more, measured on a
# screenshot NAME (kept, with the measurements).
check_contrast() {
  local regex=$1 name=$2
  sleep 0.5
  shot "$name"
  /usr/bin/python3 "$E2E_DIR/contrast.py" "$APP_PID" "$regex" "$E2E_ARTIFACTS/$name.png" \
    >"$E2E_ARTIFACTS/$name-contrast.txt" 2>&1 ||
    fail "$name: texts too faint: $(grep -m3 -e 'TOO FAINT' -e 'no window' "$E2E_ARTIFACTS/$name-contrast.txt" | tr '\n' ';')"
  log "$name contrast: $(tail -1 "$E2E_ARTIFACTS/$name-contrast.txt"), the least $(grep -o '= [0-9.]*:1' "$E2E_ARTIFACTS/$name-contrast.txt" | sort -t' ' -k2 -n | head -1)"
}

# keys WINDOW KEY...: sends keys to the window after focusing it.
keys() {
  local w=$1
  shift
  focus "$w"
  xdotool key --delay 60 "$@"
  sleep 0.3
}

# type_text WINDOW TEXT: types text into the focused control of the window.
type_text() {
  focus "$1"
  xdotool type --delay 40 -- "$2"
  sleep 0.3
}

# click_at WINDOW X Y: a left click at window coordinates.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.4
}

# wait_exit PID [SECONDS]: waits until the process has ended; fails when it is
# still running or ended with an error.
wait_exit() {
  local pid=$1 limit=${2:-5}
  for _ in $(seq $((limit * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 1
  wait "$pid"
}

stop_program() {
  if [ -n "${APP_PID:-}" ] && kill -0 "$APP_PID" 2>/dev/null; then
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
  fi
  APP_PID=
}

cleanup_all() {
  stop_program
  [ -n "${A11Y_PID:-}" ] && kill "$A11Y_PID" 2>/dev/null || true
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
  # Wait for the server to be gone, so its display number is free again only
  # when nothing of it is left.
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  [ -n "${E2E_HOME:-}" ] && rm -rf "$E2E_HOME"
}

# window_texts TITLE-REGEX: the labels and text boxes of the program's window, a line each.
window_texts() {
  /usr/bin/python3 "$E2E_DIR/texts.py" "$APP_PID" "$1"
}

# answer_box KEY [TEXT]: the next message box of this run gets KEY, after
# checking, when TEXT is given, that it says TEXT; waits until it has closed.
answer_box() {
  local box
  box=$(own_window "Jumblix" 5) || fail "no message box (expected: ${2:-any})"
  if [ -n "${2:-}" ]; then
    window_texts 'Jumblix' | grep -qF -- "$2" || fail "the message box does not say \"$2\": $(window_texts 'Jumblix')"
  fi
  keys "$box" "$1"
  own_gone "Jumblix" 3 || fail "the message box stayed"
}

# file_dialog TITLE PATH: the program's file dialog TITLE gets PATH typed into
# its name box in place of any name it proposes, then Return.
file_dialog() {
  local dialog
  dialog=$(own_window "$1" 5) || fail "no \"$1\" dialog"
  sleep 0.5 # the dialog takes typing only once it has settled
  keys "$dialog" ctrl+a
  type_text "$dialog" "$2"
  keys "$dialog" Return
}

# open_list PATH: File > Open on the main window ($main), the lesson question
# answered, the list file PATH opened; $main is then the window titled with it.
open_list() {
  keys "$main" alt+f o
  answer_box Return
  file_dialog "Open File" "$1"
  main=$(own_window "Lexorn- The Jumblix: $(basename "$1")" 5) || fail "$(basename "$1") did not open"
}

# The main window's title, whatever list it holds.
MAIN_TITLE='Lexorn- The Jumblix: .*'

# click_cell TEXT: a click on the main window's grid cell showing TEXT.
click_cell() {
  local at
  at=$(/usr/bin/python3 "$E2E_DIR/where.py" "$APP_PID" "$MAIN_TITLE" "table cell" "$1") || fail "no grid cell shows \"$1\""
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  sleep 0.5
}
# has_cell TEXT: true when a cell of the main window's grid shows TEXT.
has_cell() { /usr/bin/python3 "$E2E_DIR/where.py" "$APP_PID" "$MAIN_TITLE" "table cell" "$1" >/dev/null; }

# tiger_list FILE N: a list file of N (1 to 7) entries of the one word tiger, so
# that the word on screen is always known.
tiger_list() {
  local entry='\005\000tiger\011\000a big cat\021\000The tiger sleeps.' body=''
  for _ in $(seq "$2"); do body+=$entry; done
  printf "\\00$2\\000$body" >"$1"
}

# expect_bytes FILE FORMAT WHAT: FILE holds exactly the bytes of printf FORMAT;
# both are kept in the artifacts for a look when they differ.
expect_bytes() {
  printf "$2" >"$E2E_ARTIFACTS/$(basename "$1").expected"
  od -An -c "$1" >"$E2E_ARTIFACTS/$(basename "$1").actual.txt" 2>/dev/null || true
  cmp -s "$E2E_ARTIFACTS/$(basename "$1").expected" "$1" || fail "$3"
}
