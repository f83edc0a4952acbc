#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command (a Windows test program under Wine) where it can make
# windows: on the display in DISPLAY, or else on one Xvfb that every test of
# the build shares (Wine's desktop of the build's prefix stays bound to the
# display it first saw, so all its tests must use that one).
#   with_display.sh STATE_DIR COMMAND...
# STATE_DIR keeps the shared server's display number and process id; the
# server ends by itself after half an hour.
state=$1
shift
if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
mkdir -p "$state"
(
  flock 9
  if ! { [ -s "$state/display" ] && kill -0 "$(cat "$state/pid" 2>/dev/null)" 2>/dev/null; }; then
    rm -f "$state/display"
    timeout 1800 Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" \
      >/dev/null 2>&1 </dev/null &
    echo $! >"$state/pid"
    # Xvfb writes the display number once it accepts connections.
    while [ ! -s "$state/display" ] && kill -0 "$(cat "$state/pid")" 2>/dev/null; do sleep 0.1; done
  fi
) 9>"$state.lock"
DISPLAY=":$(head -n 1 "$state/display")"
export DISPLAY
# The output goes through files: Wine's desktop process, which outlives the
# program while the display lives, must not hold the caller's pipes open.
out=$(mktemp)
err=$(mktemp)
"$@" >"$out" 2>"$err" </dev/null
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit "$status"
