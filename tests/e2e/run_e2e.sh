#!/usr/bin/env bash
# The real program under a private Xvfb, driven as a learner would drive it.
# Usage: run_e2e.sh PATH-TO-jumblix. Screenshots and logs go to ./e2e-artifacts;
# a failing step keeps a screenshot of the screen at that moment.
set -euo pipefail
JUMBLIX=$(readlink -f "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib.sh"
trap cleanup_all EXIT

start_display
for scenario in "$here"/scenario_*.sh; do
  SCENARIO=$(basename "$scenario" .sh)
  log "--- $SCENARIO"
  fresh_home
  # The scenario's program is stopped as its subshell ends, pass or fail, so
  # no window of it is left on the display for the next scenario.
  (trap stop_program EXIT; . "$scenario") || exit 1
  stop_program
  rm -rf "$E2E_HOME"
done
log "all scenarios passed"
