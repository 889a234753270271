# Start-up: the splash, then the main window; a second start is refused and
# leaves the first running.
set -euo pipefail

start_program
splash=$(wait_window "The Jumblix" 10) || fail "no splash window"
shot startup-splash
main=$(wait_window "Lexorn- The Jumblix: (Untitled)" 8) || fail "no main window after the splash"
wait_gone "The Jumblix" 3 || fail "the splash stayed up"
check_fits 'Lexorn- The Jumblix: .*' startup-main
first=$APP_PID

"$JUMBLIX" >>"$E2E_ARTIFACTS/program-second.log" 2>&1 &
second=$!
box=$(wait_window "Jumblix" 10) || fail "the second start showed no message"
shot startup-already-running
keys "$box" Return
wait_exit "$second" 5 || fail "the second start did not end, or ended with an error"
kill -0 "$first" 2>/dev/null || fail "the first run ended too"
wait_window "Lexorn- The Jumblix: (Untitled)" 2 >/dev/null || fail "the main window went away"
log "start-up works; the second start was refused"

# A run that crashed leaves its lock behind; the next start must not be refused.
kill -9 "$first"
wait "$first" 2>/dev/null || true
APP_PID=
start_program
wait_window "Lexorn- The Jumblix: (Untitled)" 10 >/dev/null || fail "a start after a crashed run was refused"
log "a lock left by a crashed run does not block the next start"
