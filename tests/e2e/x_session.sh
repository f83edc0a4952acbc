# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts (sourced, not run): a scratch folder, a
# private X server, waiting for an event, and failing with the program's
# output. The sourcing script lists its own processes for `cleanup` in
# `e2e_pids`.
#
# No step waits a fixed time: each waits for its event (a window shown, a
# clipboard filled, a process ended), and only a hang reaches the bounds
# below, however busy the machine.
# Seconds any one step may take before the test fails.
bound=600
# Seconds one attempt of a polled step may take (an attempt that hangs is
# ended and made again, until `bound`).
attempt=60
# Seconds every background process may live, even if this script is killed
# before its trap runs: longer than any test takes (CTest's TIMEOUT is the
# same).
lifetime=1800
# shellcheck shell=bash disable=SC2317

work=$(mktemp -d "${TMPDIR:-/tmp}/quillvane-e2e.XXXXXX")
xvfb_pid=""
e2e_pids=()

cleanup() {
  local pid
  for pid in "${e2e_pids[@]}" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  for pid in "${e2e_pids[@]}" "$xvfb_pid"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/app.log" ]; then
    echo "--- quillvane output:" >&2
    cat "$work/app.log" >&2
  fi
  exit 1
}

# Fails unless every TOOL is installed: scripts/setup.sh installs them all,
# so a missing one is a fault of the machine's setup, not a reason to skip.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 ||
      fail "$tool is not installed (scripts/setup.sh installs what the end-to-end tests use)"
  done
}

# Runs COMMAND every 0.1 s until it succeeds (true), or false once `bound`
# seconds have passed: a bound that only a hang reaches.
wait_until() {
  local deadline=$((SECONDS + bound))
  while true; do
    "$@" && return 0
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# A private X server on the first free display (it writes the number once it
# accepts connections), and the environment that puts Qt on it.
start_x_server() {
  timeout "$lifetime" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}

# The id of the Quillvane window, once it shows; fails when it does not.
quillvane_window() {
  local window
  window=$(timeout "$bound" xdotool search --sync --onlyvisible --name '^Quillvane v1\.0$' | head -n 1)
  [ -n "$window" ] || fail "the Quillvane window did not appear"
  echo "$window"
}
