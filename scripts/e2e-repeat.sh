#!/usr/bin/env bash
# Runs the end-to-end suite again and again to show it is steady:
#   scripts/e2e-repeat.sh RUNS [PARALLEL] [SIZE] [load]
# PARALLEL runs go side by side (each on its own display); with "load", every
# core is kept busy meanwhile (stress-ng). Needs a built tree (scripts/build.sh).
# Prints one line per run and a summary; logs go to build/e2e-repeat/SIZE[-loaded]/.
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=${1:-20}
parallel=${2:-1}
size=${3:-800x600}
load=${4:-}
out="$top/build/e2e-repeat/$size${load:+-loaded}"
rm -rf "$out"
mkdir -p "$out"

stress_pid=
if [ "$load" = load ]; then
  command -v stress-ng >/dev/null || { echo "stress-ng is not installed (apt-get install stress-ng)" >&2; exit 2; }
  stress-ng --cpu "$(nproc)" --timeout 0 >/dev/null 2>&1 &
  stress_pid=$!
  trap 'kill "$stress_pid" 2>/dev/null' EXIT
fi

one() {
  local n=$1 start=$SECONDS rc
  (cd "$out" && E2E_ARTIFACTS="$out/run-$n" "$top/tests/e2e/run_e2e.sh" "$top/build/src/program/jumblix" "$size" \
    >"$out/run-$n.log" 2>&1)
  rc=$?
  echo "run $n: $([ $rc = 0 ] && echo passed || echo "FAILED ($(grep -m1 FAILED "$out/run-$n.log"))") in $((SECONDS - start)) s"
  return $rc
}

failed=0
n=0
while [ $n -lt "$runs" ]; do
  pids=()
  for _ in $(seq "$parallel"); do
    [ $n -ge "$runs" ] && break
    n=$((n + 1))
    one $n &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || failed=$((failed + 1)); done
done
echo "$runs runs at $size, $parallel side by side${load:+, all cores busy}: $((runs - failed)) passed, $failed failed"
# Any client (the program, openbox, xdotool) turned away by its display.
grep -l -E "could not connect to display|unable to open display|Failed to open the display" \
  "$out"/run-*.log "$out"/run-*/*/*.log 2>/dev/null | sed 's/^/display refused: /'
[ $failed = 0 ]
