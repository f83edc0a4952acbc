#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any
# failure. Needs no display: the window tests run on Qt's offscreen platform
# and the end-to-end test starts its own X server.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quillvane_install_missing
quillvane_build
ctest --test-dir build --output-on-failure -j "$(nproc)"
