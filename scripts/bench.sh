#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the test run); prints their figures.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
for b in "$top"/build/bench/bench_*; do
  [ -x "$b" ] || continue
  home=$(mktemp -d)
  HOME="$home" XDG_DATA_HOME="$home/.local/share" "$b"
  rm -rf "$home"
done
