#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# In a private X server with no window manager: a page over 100,000 bytes is
# pasted into the HTML box, CONVERT asks whether to go on, Enter answers Yes,
# and then Alt+C must press COPY CODE: the X clipboard must come to hold what
# quillvane-cli --yes makes of the page. Without a window manager nobody
# hands the keyboard back to the window when the question box closes; a
# window left inactive types the "c" into the HTML box instead.
#
# Usage: mnemonic_after_question.sh QUILLVANE QUILLVANE_CLI
# Exit status: 0 passed, 1 failed (a missing tool too: scripts/setup.sh installs them).

# Some functions run only from the trap or through wait_until.
# shellcheck disable=SC2317
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 QUILLVANE QUILLVANE_CLI" >&2
  exit 2
fi
app=$1
cli=$2

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb xdotool xclip timeout cmp head tr

# One line of 100,001 bytes: over the size that is asked about, and without
# line ends, so that the paste gives the box exactly these bytes.
head -c 100001 /dev/zero | tr '\0' x >"$work/page"
"$cli" --yes <"$work/page" >"$work/expected" || fail "quillvane-cli failed on the page"

start_x_server

timeout "$lifetime" "$app" >"$work/app.log" 2>&1 &
e2e_pids+=("$!")
window=$(quillvane_window) || exit 1

timeout "$lifetime" xclip -quiet -selection clipboard -i "$work/page" >/dev/null 2>&1 &
e2e_pids+=("$!")
clipboard_is() { timeout "$attempt" xclip -o -selection clipboard 2>/dev/null | cmp -s - "$1"; }
wait_until clipboard_is "$work/page" || fail "xclip did not take the clipboard"

wait_until timeout "$attempt" xdotool windowfocus --sync "$window" || fail "could not focus the window"
timeout "$bound" xdotool key --clearmodifiers ctrl+v alt+n || fail "xdotool could not press Ctrl+V, Alt+N"

# The question, its Yes the default button.
question_shows() { timeout "$attempt" xdotool search --onlyvisible --name '^Confirmation$' >/dev/null 2>&1; }
wait_until question_shows || fail "CONVERT did not ask about the page's size"
box=$(timeout "$bound" xdotool search --onlyvisible --name '^Confirmation$' | head -n 1)
wait_until timeout "$attempt" xdotool windowfocus --sync "$box" || fail "could not focus the question box"
timeout "$bound" xdotool key --clearmodifiers Return || fail "xdotool could not press Enter"
question_gone() { ! question_shows; }
wait_until question_gone || fail "Enter did not close the question box"

# Nothing but the program may give the window the keyboard back now.
timeout "$bound" xdotool key --clearmodifiers alt+c || fail "xdotool could not press Alt+C"
if ! wait_until clipboard_is "$work/expected"; then
  fail "Alt+C after the question box did not copy the code (typed into the HTML box instead?)"
fi
echo "PASS: Alt+C after the question box copied the code"
