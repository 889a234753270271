#!/usr/bin/env bash
# Renders the PNG sizes of the icon from jumblix.svg into icons/ (kept in the
# repository, so building needs no SVG renderer). Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$here/jumblix.svg" -o "$here/icons/jumblix-$size.png"
done
