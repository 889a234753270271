#!/usr/bin/env bash
# The German translation is complete and up to date: lupdate, run over every
# window and source file into a copy of the .ts file, finds no text that the
# file does not hold already, and no text in it waits for its translation.
# Usage: check_ts.sh LUPDATE TS-FILE SOURCE-DIR
set -euo pipefail
lupdate=$1 ts=$2 src=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/check.ts"
mapfile -t sources < <(find "$src" -name '*.cpp' -o -name '*.ui' | sort)
"$lupdate" -silent -no-obsolete -locations none "${sources[@]}" -ts "$work/check.ts"
if ! cmp -s "$ts" "$work/check.ts"; then
  echo "FAILED: $(basename "$ts") is not up to date with the sources (run the target jumblix_lupdate):" >&2
  diff "$ts" "$work/check.ts" | head -20 >&2
  exit 1
fi
if grep -q 'type="unfinished"' "$ts"; then
  echo "FAILED: texts without a translation in $(basename "$ts"):" >&2
  grep -B2 'type="unfinished"' "$ts" | grep '<source>' | head -20 >&2
  exit 1
fi
echo "$(grep -c '<message>' "$ts") texts, all translated"
