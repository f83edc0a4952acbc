#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quillvane.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quillvane_install_missing
quillvane_build
if [ -x build/app/quillvane ]; then
  exec build/app/quillvane "$@"
else
  exec build/cli/quillvane-cli --help
fi
