#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/screenshot.png and docs/screenshot-dark.png: the real program in
# a private X server with a window manager (openbox, for the title bar and its
# icon), after a conversion, with the pointer resting on CONVERT so that its
# tool tip shows. The dark one runs under qt6ct's "darker" colour scheme, as a
# user of a dark desktop would.
# Needs: Xvfb, openbox, xdotool, xclip, xwininfo, xprop, ImageMagick (import), qt6ct.
# Without an X server, build/docs/quillvane_screenshot OUT.png draws the
# window alone (no frame, no tool tip) on Qt's offscreen platform.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$repo/build/app/quillvane}
display=:77
work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# shot OUTPUT [ENV...]: runs the program with ENV, converts a small page,
# rests the pointer on CONVERT and takes the window with its frame.
shot() {
  local output=$1
  shift
  env "$@" "$program" >/dev/null 2>&1 &
  local app=$!
  local window
  window=$(timeout 10 xdotool search --sync --onlyvisible --name "^Quillvane v1\.0$" | head -1)
  xdotool windowactivate --sync "$window"
  printf '<table class="list">\r\n  <tr>\r\n    <td>Name</td>\r\n    <td><%%= name %%></td>\r\n  </tr>\r\n</table>' |
    xclip -selection clipboard
  sleep 0.5
  xdotool key ctrl+v
  sleep 0.3
  xdotool key alt+n
  sleep 0.5
  local convert_at
  convert_at=$(xdotool search --sync --onlyvisible --name "^Quillvane v1\.0$" | head -1)
  # The client area's place and size on the screen (xwininfo's absolute
  # figures; xdotool's count the frame twice under a reparenting manager).
  eval "$(xwininfo -id "$convert_at" | awk '/Absolute upper-left X/ {print "CX=" $4} /Absolute upper-left Y/ {print "CY=" $4} /Width:/ {print "CW=" $2} /Height:/ {print "CH=" $2}')"
  # CLEAR's centre, (73, 28) of the template's 438 x 263 dialog units, in
  # this window's pixels whatever its fonts made of them; its tip shows
  # centred below it, inside the window.
  local clear_x=$((CX + CW * 73 / 438)) clear_y=$((CY + CH * 28 / 263))
  xdotool mousemove $((clear_x - 2)) $((clear_y - 1))
  sleep 0.3
  xdotool mousemove "$clear_x" "$clear_y"
  sleep 2.5  # the tip's delay and fade-in
  # The window with the window manager's frame, and the tool tip over it.
  local extents
  extents=$(xprop -id "$convert_at" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"$extents"
  FX=$((CX - left)) FY=$((CY - top)) FW=$((CW + left + right)) FH=$((CH + top + bottom))
  import -window root "$work/full.png"
  convert "$work/full.png" -crop "${FW}x${FH}+${FX}+${FY}" +repage "$output"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

shot "$repo/docs/screenshot.png" QT_QPA_PLATFORMTHEME=
mkdir -p "$work/config/qt6ct"
cat >"$work/config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
CONF
shot "$repo/docs/screenshot-dark.png" QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config"
