#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command (a Windows test program under Wine) where it can make
# windows: on the display in DISPLAY, or else on a private Xvfb started for
# it and stopped after it. The dialog tests' clipboard cases need every test
# of a build on one display (the prefix's Wine desktop keeps the display it
# first saw): run their CTest with DISPLAY set, e.g. under xvfb-run.
if [ -n "$DISPLAY" ] || ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
# Xvfb writes the display number once it accepts connections.
tries=0
while [ ! -s "$work/display" ] && kill -0 "$xvfb" 2>/dev/null && [ "$tries" -lt 600 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
"$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$work"
exit "$status"
