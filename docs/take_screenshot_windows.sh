#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/screenshot-windows.png: quillvane.exe under Wine in a private X
# server with a window manager (openbox, for the title bar), after a
# conversion, with the pointer resting on CONVERT so that its tool tip shows.
# Needs: wine, Xvfb, openbox, xdotool, xwininfo, xprop, ImageMagick.
#
# Usage: docs/take_screenshot_windows.sh [QUILLVANE_EXE [WINE]]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$repo/build-windows-x64/app/quillvane.exe}
wine=${2:-wine}
work=$(mktemp -d)
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$work/wineprefix}
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
until [ -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)

"$wine" "$program" >/dev/null 2>&1 &
pids+=($!)
window=""
until window=$(xdotool search --onlyvisible --name '^Quillvane v1\.0$' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
  sleep 0.2
done
xdotool windowactivate --sync "$window"
# The page typed into the HTML box, which has the focus from the start
# (typing needs no clipboard, which a new Wine prefix takes its time to
# share), then CONVERT by its mnemonic.
xdotool type --delay 20 "$(printf '<table class="list">\n  <tr>\n    <td>Name</td>\n    <td><%%= name %%></td>\n  </tr>\n</table>')"
xdotool key alt+n
eval "$(xdotool getwindowgeometry --shell "$window")"
# CONVERT lies near (45, 45) of the client area at 96 dpi.
xdotool mousemove $((X + 40)) $((Y + 44)) sleep 0.3 mousemove $((X + 42)) $((Y + 45))
sleep 3
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "CX=" $4} /Absolute upper-left Y/ {print "CY=" $4} /Width:/ {print "CW=" $2} /Height:/ {print "CH=" $2}')"
read -r left right top bottom <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
import -window root "$work/full.png"
convert "$work/full.png" -crop "$((CW + left + right))x$((CH + top + bottom))+$((CX - left))+$((CY - top))" +repage \
  "$repo/docs/screenshot-windows.png"
