#!/usr/bin/env bash
# Builds the program and every test with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer into build-asan/ and runs the whole test suite,
# the end-to-end test too. Any report fails the run, also one from a program
# whose exit status a test does not look at: every report is written to
# build-asan/sanitizer-logs/ and the run fails when that folder is not empty.
# Leaks inside system libraries are suppressed by scripts/sanitize.supp.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh"

build="$top/build-asan"
# A Debug build, so that Qt's own checks in its headers (an index past the end
# of a list, say) and our assertions are on as well; -O1 keeps it quick.
flags="-O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -D_GLIBCXX_ASSERTIONS"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

logs="$build/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:log_path=$logs/asan"
export LSAN_OPTIONS="suppressions=$top/scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan"

status=0
(cd "$build" && ctest --output-on-failure --timeout 900 -j "$(nproc)") || status=$?

reports=("$logs"/*)
if [ -e "${reports[0]}" ]; then
  echo "Sanitizer reports:" >&2
  for r in "${reports[@]}"; do
    echo "==== $r" >&2
    cat "$r" >&2
  done
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "Sanitized test run FAILED" >&2
  exit "$status"
fi
echo "Sanitized test run clean: every test passed, no sanitizer report."
