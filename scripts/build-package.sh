#!/usr/bin/env bash
# Builds the Debian package of the programs (cpack -G DEB in build/, after scripts/build.sh)
# and prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build >/dev/null
rm -f build/corvane_*.deb
if ! (cd build && cpack -G DEB >cpack.log 2>&1); then
    cat build/cpack.log >&2
    exit 1
fi
ls "$PWD"/build/corvane_*.deb
