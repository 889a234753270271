#!/usr/bin/env bash
# Fuzzes every reader of outside bytes for SECONDS each (default 60) with
# libFuzzer, ASan and UBSan, starting from the seeds in fuzz/corpus/<name>/.
# Builds into build-fuzz/ with clang; a failing input is kept in
# build-fuzz/fuzz-artifacts/<name>/. Exits non-zero when any target failed.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
"$top/scripts/setup.sh"

# clang and its libFuzzer runtime, installed the way setup.sh installs.
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="$top/build-fuzz"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJUMBLIX_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target fuzzers

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
while read -r name; do
  [ -n "$name" ] || continue
  work="$build/fuzz-corpus/$name"       # grows from run to run; the seeds stay as they are
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$work" "$artifacts"
  log="$build/fuzz-$name.log"
  echo "== fuzz_$name for ${seconds}s"
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$work" "$top/fuzz/corpus/$name" >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
    echo "   corpus: $(find "$work" -type f | wc -l) inputs"
  else
    failed+=("$name")
    tail -40 "$log"
    echo "   FAILED: input kept in $artifacts"
  fi
done <"$build/fuzz/targets.txt"

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
echo "All fuzz targets ran ${seconds}s each without a fault."
