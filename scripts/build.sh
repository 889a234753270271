#!/usr/bin/env bash
# Configures and builds the program, its tests and benchmarks in Release (into build/).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build" --parallel "$(nproc)"
