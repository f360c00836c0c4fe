#!/usr/bin/env bash
# Configures and builds the project in build/ (warnings are errors). Uses ccache when the machine
# has it, so rebuilds in several checkouts share their compiled objects.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCORVANE_WERROR=ON "${launcher[@]}" "$@" >/dev/null
# Ninja with CMake 3.25 can miss moc for a Q_OBJECT header added to an existing folder (new files
# are picked up by the glob, but the autogen stamp is not renewed): let automoc look again. It
# only rewrites what changed, so nothing is recompiled needlessly.
find build -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build build
