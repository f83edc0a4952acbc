#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Quillvane in a private X server: puts PAGE on the X clipboard, pastes it
# into the HTML box with Ctrl+V, presses Alt+N (CONVERT) and Alt+C (COPY CODE),
# and checks that the X clipboard then holds exactly what quillvane-cli makes
# of the same page. Then Esc must end the program, and the copied code must
# outlive it: with no clipboard manager running, a keeper process serves it
# until another program takes the clipboard, and then ends.
#
# Every wait below is for something to happen, with a limit that only bounds
# a failure: no step depends on how fast the machine is.
#
# Usage: paste_convert_copy.sh QUILLVANE QUILLVANE_CLI PAGE
# Exit status: 0 passed, 1 failed (a missing tool too: scripts/setup.sh installs them).

# Some functions run only from the trap or through wait_until.
# shellcheck disable=SC2317
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 QUILLVANE QUILLVANE_CLI PAGE" >&2
  exit 2
fi
app=$1
cli=$2
page=$3

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb xdotool xclip timeout cmp od pgrep ps
app_pid=""
xclip_pid=""
keeper_pid=""
# Ended, or ended and waiting to be collected: the keeper is nobody's child,
# and the process that adopts it may be slow to collect it (or, in a
# container, never do it).
gone() { ended "$1" || [ "$(ps -o stat= -p "$1" 2>/dev/null | cut -c1)" = "Z" ]; }

# The code the program must put on the clipboard.
"$cli" <"$page" >"$work/expected" || fail "quillvane-cli failed on $page"

start_x_server

timeout "$lifetime" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
e2e_pids+=("$app_pid")
window=$(quillvane_window) || exit 1

# A normal top-level window, with a task-bar button of its own: not a dialog
# transient for another window.
if command -v xprop >/dev/null 2>&1; then
  xprop -id "$window" WM_TRANSIENT_FOR | grep -q "not found" ||
    fail "the window is transient for another: $(xprop -id "$window" WM_TRANSIENT_FOR)"
  xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_NORMAL" ||
    fail "the window is not a normal window: $(xprop -id "$window" _NET_WM_WINDOW_TYPE)"
fi

# The page on the X clipboard, served by xclip in the foreground until
# Quillvane takes the clipboard over.
timeout "$lifetime" xclip -quiet -selection clipboard -i "$page" >/dev/null 2>&1 &
xclip_pid=$!
e2e_pids+=("$xclip_pid")
clipboard_is() { timeout "$attempt" xclip -o -selection clipboard 2>/dev/null | cmp -s - "$1"; }
wait_until clipboard_is "$page" || fail "xclip did not take the clipboard"

# No window manager runs, so the focus is set directly; the HTML box has the
# keyboard focus inside the window from the start.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
wait_until timeout "$attempt" xdotool windowfocus --sync "$window" || fail "could not focus the window"
focused || fail "the window did not get the focus"

# The keys are handled in the order they are pressed: Ctrl+V fetches the
# clipboard before the program takes its next key event, so Alt+N converts
# the pasted page and Alt+C copies that conversion, however slowly each
# runs. The clipboard is then waited for.
timeout "$bound" xdotool key --clearmodifiers ctrl+v || fail "xdotool could not press Ctrl+V"
timeout "$bound" xdotool key --clearmodifiers alt+n || fail "xdotool could not press Alt+N"
timeout "$bound" xdotool key --clearmodifiers alt+c || fail "xdotool could not press Alt+C"

if ! wait_until clipboard_is "$work/expected"; then
  timeout "$attempt" xclip -o -selection clipboard >"$work/actual" 2>/dev/null
  echo "--- expected (quillvane-cli):" >&2
  od -c "$work/expected" | head -n 40 >&2
  echo "--- X clipboard:" >&2
  od -c "$work/actual" | head -n 40 >&2
  fail "the X clipboard does not hold the converted page"
fi
# Quillvane took the clipboard over, so xclip has let go of it and ended.
wait_until ended "$xclip_pid" || fail "xclip still owns the clipboard"
xclip_pid=""

# Esc ends the program. A mnemonic presses its button without moving the
# focus, so the focus is still in the HTML box.
timeout "$bound" xdotool key --clearmodifiers Escape || fail "xdotool could not press Esc"
wait_until ended "$app_pid" || fail "Esc did not end Quillvane"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "Quillvane ended with status $status"

# The copied code outlives the program: no clipboard manager runs here, so
# a keeper serves it, the same bytes.
wait_until clipboard_is "$work/expected" || fail "the copied code was lost when Quillvane ended"
keeper_pid=$(pgrep -f -- "--keep-clipboard" | while read -r pid; do
  [ "$(ps -o stat= -p "$pid" | cut -c1)" != "Z" ] && echo "$pid"; done | head -n 1)
[ -n "$keeper_pid" ] || fail "no clipboard keeper runs after Quillvane ended"
e2e_pids+=("$keeper_pid")
[ "$(ps -o tty= -p "$keeper_pid" | tr -d ' ')" = "?" ] || fail "the keeper holds a terminal"

# Another program takes the clipboard: the keeper ends.
printf 'something else' >"$work/other"
timeout "$lifetime" xclip -quiet -selection clipboard -i "$work/other" >/dev/null 2>&1 &
xclip_pid=$!
e2e_pids+=("$xclip_pid")
wait_until clipboard_is "$work/other" || fail "xclip could not take the clipboard from the keeper"
wait_until gone "$keeper_pid" || fail "the keeper still runs after losing the clipboard: $(ps -o pid,stat,args -p "$keeper_pid")"
keeper_pid=""

echo "PASS: the X clipboard holds the converted page ($(wc -c <"$work/expected") bytes), also after Quillvane ended"
exit 0
