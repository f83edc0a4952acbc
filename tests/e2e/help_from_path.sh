#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# F1 as a user meets it: Quillvane installed into a scratch prefix, started by
# bare name from PATH in another working directory (which holds a stray page
# of the same name), F1 pressed as a real key in a private X server. The
# desktop's browser is a stand-in first in PATH (xdg-open) that notes the
# address it is asked to open: it must be the installed help page, at the
# window's topic.
#
# Usage: help_from_path.sh BUILD_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).

# Some functions run only from the trap or through wait_until.
# shellcheck disable=SC2317
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$1

for tool in Xvfb xdotool timeout cmake; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool not found"
    exit 77
  fi
done

lifetime=60
work=$(mktemp -d "${TMPDIR:-/tmp}/quillvane-help.XXXXXX")
xvfb_pid=""
app_pid=""

cleanup() {
  local pid
  for pid in "$app_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/app.log" ] && { echo "--- quillvane output:" >&2; cat "$work/app.log" >&2; }
  exit 1
}

wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  while true; do
    "$@" && return 0
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
page=$prefix/share/quillvane/help/quillvane.html
[ -f "$page" ] || fail "the help page is not installed at $page"

# The stand-in browser, first in PATH.
mkdir -p "$work/standin" "$work/elsewhere"
cat >"$work/standin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >>"$work/opened"
SCRIPT
chmod +x "$work/standin/xdg-open"
echo '<p>a stray page</p>' >"$work/elsewhere/quillvane.html"

timeout "$lifetime" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 15 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

(cd "$work/elsewhere" &&
  PATH="$work/standin:$prefix/bin:$PATH" exec timeout "$lifetime" quillvane) >"$work/app.log" 2>&1 &
app_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillvane v1\.0$' | head -n 1)
[ -n "$window" ] || fail "the Quillvane window did not appear"
wait_until 10 timeout 5 xdotool windowfocus --sync "$window" || fail "could not focus the window"

timeout 5 xdotool key --clearmodifiers F1 || fail "xdotool could not press F1"
wait_until 10 test -s "$work/opened" || fail "F1 opened nothing (no call of the browser)"

expected="file://$(cd "$(dirname "$page")" && pwd -P)/quillvane.html#topic-131174"
opened=$(head -n 1 "$work/opened")
[ "$opened" = "$expected" ] || fail "F1 opened '$opened', not '$expected'"
grep -q "Failed to launch help" "$work/app.log" && fail "the program said it failed to launch help"

echo "PASS: F1 opened $opened"
exit 0
