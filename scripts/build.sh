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
cmake --build build
