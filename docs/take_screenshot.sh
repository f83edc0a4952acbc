#!/usr/bin/env bash
# Takes docs/screenshot.png: the real program in a private X server with a
# window manager (for the title bar and its icon), after a conversion, with
# the pointer resting on CONVERT so that its tool tip shows.
# Needs: Xvfb, openbox, xdotool, xclip, ImageMagick (import, convert).
# Without an X server, build/docs/quillvane_screenshot OUT.png draws the
# window alone (no frame, no tool tip) on Qt's offscreen platform.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$repo/build/app/quillvane}
display=:77
Xvfb "$display" -screen 0 1000x640x24 >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$program" >/dev/null 2>&1 &
pids+=($!)
window=$(timeout 10 xdotool search --sync --name "Quillvane v1.0" | head -1)
xdotool windowactivate --sync "$window"
printf '<table class="list">\r\n  <tr>\r\n    <td>Name</td>\r\n    <td><%%= name %%></td>\r\n  </tr>\r\n</table>' |
  xclip -selection clipboard
sleep 0.5
xdotool key ctrl+v
sleep 0.3
xdotool key alt+n
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# The frame's title bar lies above the client area; CONVERT is near (50, 48).
xdotool mousemove $((X + 48)) $((Y + 27))
sleep 0.3
xdotool mousemove $((X + 50)) $((Y + 28))
sleep 2.5
import -window root "$repo/docs/screenshot-full.png"
convert "$repo/docs/screenshot-full.png" -crop 800x520+100+80 +repage "$repo/docs/screenshot.png"
rm -f "$repo/docs/screenshot-full.png"
