#!/usr/bin/env bash
# Builds the Debian package of the program (Release, into build-package/) and
# prints the path of the .deb. Install it with: sudo apt install ./jumblix_*.deb
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh"

# dpkg-shlibdeps (dpkg-dev) computes the package's library dependencies.
"$top/scripts/install-missing.sh" dpkg-dev file

build="$top/build-package"
# Only the program and its manual page are built; the tests and benchmarks are
# not part of the package.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target jumblix jumblix_man
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/jumblix_*.deb | head -1)
dpkg-deb --field "$deb" Package Version Architecture Depends
echo "$deb"
