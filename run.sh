#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks for a display, installs what is missing, builds, and starts
# Quillvane. Run it as your own user: the set-up calls sudo for apt-get alone,
# and only when a package is missing.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MESSAGE'
Quillvane is a desktop program and finds no display (neither DISPLAY nor
WAYLAND_DISPLAY is set). Run ./run.sh from a terminal in your desktop session,
or over ssh with X forwarding (ssh -X). Without a desktop, build with
./test.sh and start it in a virtual X server: xvfb-run ./build/app/quillvane
MESSAGE
  exit 1
fi
source scripts/setup.sh
quillvane_install_missing
quillvane_build
exec build/app/quillvane "$@"
