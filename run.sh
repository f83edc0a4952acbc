#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quillvane.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quillvane_install_missing
quillvane_build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Quillvane needs a desktop and none is available (DISPLAY is not set); to run it without one: xvfb-run ./build/app/quillvane" >&2
  exit 1
fi
exec build/app/quillvane "$@"
