#!/usr/bin/env bash
# Installs what is missing, builds, runs every test through ctest, then checks the Debian package
# (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
# The Debian package: built, listed, extracted and its programs run (nothing is installed).
scripts/check-package.sh
