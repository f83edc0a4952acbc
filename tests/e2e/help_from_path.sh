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
# Exit status: 0 passed, 1 failed (a missing tool too: scripts/setup.sh installs them).

# Some functions run only from the trap or through wait_until.
# shellcheck disable=SC2317
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$1

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb xdotool timeout cmake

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

start_x_server

(cd "$work/elsewhere" &&
  PATH="$work/standin:$prefix/bin:$PATH" exec timeout "$lifetime" quillvane) >"$work/app.log" 2>&1 &
e2e_pids+=($!)
window=$(quillvane_window) || exit 1
wait_until timeout "$attempt" xdotool windowfocus --sync "$window" || fail "could not focus the window"

timeout "$bound" xdotool key --clearmodifiers F1 || fail "xdotool could not press F1"
wait_until test -s "$work/opened" || fail "F1 opened nothing (no call of the browser)"

expected="file://$(cd "$(dirname "$page")" && pwd -P)/quillvane.html#topic-131174"
opened=$(head -n 1 "$work/opened")
[ "$opened" = "$expected" ] || fail "F1 opened '$opened', not '$expected'"
grep -q "Failed to launch help" "$work/app.log" && fail "the program said it failed to launch help"

echo "PASS: F1 opened $opened"
exit 0
