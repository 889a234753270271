#!/usr/bin/env bash
# Fuzzes every reader of outside bytes for SECONDS (default 60) with libFuzzer,
# ASan and UBSan, all targets at once, each on one core, starting from the
# seeds in fuzz/corpus/<name>/. Builds into build-fuzz/ with clang; the corpus
# each run grows is kept in build-fuzz/fuzz-corpus/<name>/, a failing input in
# build-fuzz/fuzz-artifacts/<name>/, the log in build-fuzz/fuzz-<name>.log.
# Exits non-zero when any target failed.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
"$top/scripts/setup.sh"

# clang and its libFuzzer runtime.
"$top/scripts/install-missing.sh" clang libclang-rt-14-dev

build="$top/build-fuzz"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJUMBLIX_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target fuzzers

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
names=()
pids=()
while read -r name; do
  [ -n "$name" ] || continue
  mkdir -p "$build/fuzz-corpus/$name" "$build/fuzz-artifacts/$name"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$name/" \
    "$build/fuzz-corpus/$name" "$top/fuzz/corpus/$name" >"$build/fuzz-$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done <"$build/fuzz/targets.txt"
echo "fuzzing ${names[*]} for ${seconds}s"

failed=()
for i in "${!names[@]}"; do
  name=${names[$i]}
  log="$build/fuzz-$name.log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: ${runs:-?} runs, no fault; corpus $(find "$build/fuzz-corpus/$name" -type f | wc -l) inputs"
  else
    failed+=("$name")
    tail -40 "$log"
    echo "fuzz_$name: FAILED; the input is in $build/fuzz-artifacts/$name/"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
echo "All fuzz targets ran ${seconds}s without a fault."
