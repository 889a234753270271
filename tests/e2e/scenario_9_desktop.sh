# At home on the desktop: a start with a list file opens it; a second start
# with another file (as a file manager passes it, a URI) hands it to the
# running window, which asks File > Open's question and shows it, and the
# second start ends at once.
set -euo pipefail

lists="$HOME/my lists"
mkdir -p "$lists"
tiger_list "$lists/week one.vcb" 1
tiger_list "$lists/week2.vcb" 2

APP_PID=
"$JUMBLIX" "$lists/week one.vcb" >>"$E2E_ARTIFACTS/program-$SCENARIO.log" 2>&1 &
APP_PID=$!
main=$(own_window "Lexorn- The Jumblix: week one.vcb" 12) || fail "the list given on the command line did not open"
check_fits 'Lexorn- The Jumblix: .*' desktop-started-with-file

# The second start: the running window comes forward with the lesson question.
start_ns=$(date +%s%N)
"$JUMBLIX" "file://$(printf '%s' "$lists/week2.vcb" | sed 's/ /%20/g')" >>"$E2E_ARTIFACTS/program-second.log" 2>&1 &
second=$!
box=
for _ in $(seq 500); do
  box=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Jumblix$' 2>/dev/null | head -1 || true)
  [ -n "$box" ] && break
  sleep 0.01
done
asked_ns=$(date +%s%N)
[ -n "$box" ] || fail "the running window did not take the second start's file"
window_texts 'Jumblix' | grep -qF "End current lesson?" || fail "the hand-over did not ask File > Open's question"
asked_ms=$(( (asked_ns - start_ns) / 1000000 ))
log "hand-over: the running window asked $asked_ms ms after the second start"
# The goal is 300 ms; a loaded machine gets ten times that before it counts as a fault.
[ "$asked_ms" -le 3000 ] || fail "the hand-over took $asked_ms ms"
shot desktop-handover-question
wait_exit "$second" 5 || fail "the second start did not end, or ended with an error"
keys "$box" Return
main=$(own_window "Lexorn- The Jumblix: week2.vcb" 5) || fail "the handed-over list did not open"
shot desktop-handover-opened
log "a start with a file opens it; a second start hands its file over and ends"

# The standard keys: Ctrl+Shift+S saves under a new name, Ctrl+O opens.
keys "$main" ctrl+shift+s
file_dialog "Save File As" "$lists/copy.vcb"
main=$(own_window "Lexorn- The Jumblix: copy.vcb" 5) || fail "Ctrl+Shift+S did not save as copy.vcb"
cmp -s "$lists/week2.vcb" "$lists/copy.vcb" || fail "Ctrl+Shift+S wrote other bytes than the list's"
keys "$main" ctrl+o
answer_box Return "End current lesson?"
file_dialog "Open File" "$lists/week one.vcb"
main=$(own_window "Lexorn- The Jumblix: week one.vcb" 5) || fail "Ctrl+O did not open the list"
log "Ctrl+Shift+S and Ctrl+O run Save As and Open"
