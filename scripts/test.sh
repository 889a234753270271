#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: logic and window tests
# on the offscreen platform, and the end-to-end test of the real program under Xvfb.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "$top/build"
ctest --output-on-failure --timeout 1800 -j "$(nproc)"
