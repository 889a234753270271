#!/usr/bin/env bash
# The real program under a private Xvfb with a window manager, driven as a
# learner would drive it. Usage: run_e2e.sh PATH-TO-jumblix [SIZE], SIZE such as
# 800x600 (default 1024x768). Screenshots and logs go to ./e2e-artifacts/SIZE;
# a failing step keeps a screenshot of the screen at that moment.
set -euo pipefail
# A session bus of its own, for the accessibility bus check_fits reads.
if [ -z "${E2E_IN_SESSION:-}" ]; then
  export E2E_IN_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
JUMBLIX=$(readlink -f "$1")
SIZE=${2:-1024x768}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A run at another scale (QT_SCALE_FACTOR) or language (LANGUAGE) keeps its own pictures.
export E2E_ARTIFACTS=${E2E_ARTIFACTS:-$PWD/e2e-artifacts}/$SIZE${QT_SCALE_FACTOR:+-scale$QT_SCALE_FACTOR}${E2E_LANGUAGE:+-$E2E_LANGUAGE}
rm -rf "$E2E_ARTIFACTS" # only this run's pictures and logs
. "$here/lib.sh"
trap cleanup_all EXIT

start_display "$SIZE"
# E2E_ONLY=4 (a glob) runs only the scenarios whose number or name matches.
for scenario in "$here"/scenario_${E2E_ONLY:-*}.sh; do
  SCENARIO=$(basename "$scenario" .sh)
  log "--- $SCENARIO"
  fresh_home
  # The scenario's program is stopped as its subshell ends, pass or fail, so
  # no window of it is left on the display for the next scenario.
  (trap stop_program EXIT; . "$scenario") || exit 1
  stop_program
  rm -rf "$E2E_HOME"
done
log "all scenarios passed at $SIZE"
