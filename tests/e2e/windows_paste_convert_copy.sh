#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs quillvane.exe under Wine in a private X server: pastes PAGE (UTF-8,
# text beyond ASCII included) into the HTML box with Ctrl+V, types a line
# more with real key events, presses Alt+N (CONVERT) and Alt+C (COPY CODE),
# and checks with a small Windows program that the Windows clipboard then
# holds, as CF_UNICODETEXT, exactly what quillvane-cli makes of the same
# input, and as CF_TEXT the same text in the code page CF_LOCALE declares.
# Then F1 must reach the browser (a stand-in first in PATH, which Wine's
# winebrowser calls) with the help page beside the program, and Esc must end
# the program.
#
# Usage: windows_paste_convert_copy.sh WINE... -- QUILLVANE_EXE HELP_PAGE READER_EXE CLI PAGE
# WINE... is the command that runs a Windows program (wine, or the build's
# emulator with its arguments). CLI is quillvane-cli: a Linux program, or an
# .exe run through WINE.
# Exit status: 0 passed, 1 failed (a missing tool too: scripts/setup.sh
# installs them).
# shellcheck disable=SC2317
set -uo pipefail

wine_command=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  wine_command+=("$1")
  shift
done
[ $# -gt 0 ] && shift  # the --
if [ $# -ne 5 ] || [ ${#wine_command[@]} -eq 0 ]; then
  echo "usage: $0 WINE... -- QUILLVANE_EXE HELP_PAGE READER_EXE CLI PAGE" >&2
  exit 2
fi
app=$1
help_page=$2
reader=$3
cli=$4
page=$5
wine() { "${wine_command[@]}" "$@"; }

# Wine starts slowly on a busy machine: every step waits for its event
# (x_session.sh), with a bound only a hang reaches.
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb xdotool xclip timeout cmp od python3
export WINEDEBUG=-all
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX="$work/wineprefix"
fi

# The program with its help page beside it, in a folder of its own.
mkdir -p "$work/app" "$work/bin"
cp "$app" "$work/app/quillvane.exe"
cp "$help_page" "$work/app/quillvane.html"
# The stand-in browser.
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >>"$work/browser.log"
STANDIN
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

run_cli() {
  case "$cli" in
    *.exe) wine "$cli" ;;
    *) "$cli" ;;
  esac
}

# The input: the page as pasted, then a line typed after it (Enter: CR LF).
typed='<b class="t">typed %> here</b>'
{ cat "$page"; printf '\r\n%s' "$typed"; } >"$work/input"

# The X server first: every Windows program of the prefix, quillvane-cli.exe
# too, must see the display its desktop and clipboard are on.
start_x_server
run_cli <"$work/input" >"$work/expected" || fail "quillvane-cli failed on the input"

# Every Windows system knows .html as a web page; a Wine prefix made without
# Wine's Gecko (wine_run.sh leaves it out) does not, and F1 opens the help
# page by that file type.
wine reg add 'HKCR\.html' /ve /d htmlfile /f >"$work/reg.log" 2>&1 ||
  fail "could not give .html its file type: $(cat "$work/reg.log")"

timeout "$lifetime" "${wine_command[@]}" "$work/app/quillvane.exe" >"$work/app.log" 2>&1 &
app_pid=$!
e2e_pids+=("$app_pid")
window=""
find_window() { window=$(xdotool search --onlyvisible --name '^Quillvane v1\.0$' 2>/dev/null | head -n 1); [ -n "$window" ]; }
wait_until find_window || fail "the Quillvane window did not appear"

# The page on the X clipboard; Wine hands it to the Windows clipboard.
timeout "$lifetime" xclip -quiet -selection clipboard -i "$page" >/dev/null 2>&1 &
e2e_pids+=("$!")
clipboard_is() { timeout "$attempt" xclip -o -selection clipboard 2>/dev/null | cmp -s - "$1"; }
wait_until clipboard_is "$page" || fail "xclip did not take the clipboard"
read_clipboard() {
  rm -f "$work/unicode" "$work/text" "$work/code_page"
  timeout "$attempt" "${wine_command[@]}" "$reader" 'Z:'"$work/unicode" 'Z:'"$work/text" 'Z:'"$work/code_page" >/dev/null 2>&1 &&
    cmp -s "$work/unicode" "$1"
}
wait_until read_clipboard "$page" || fail "Wine did not hand the X clipboard to Windows programs"

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
wait_until timeout "$attempt" xdotool windowfocus --sync "$window" || fail "could not focus the window"
focused || fail "the window did not get the focus"

# The HTML box has the focus from the start. Keys queue in order.
xdotool key --clearmodifiers ctrl+v || fail "xdotool could not press Ctrl+V"
xdotool key --clearmodifiers Return || fail "xdotool could not press Enter"
xdotool type --clearmodifiers --delay 20 "$typed" || fail "xdotool could not type"
xdotool key --clearmodifiers alt+n || fail "xdotool could not press Alt+N"
xdotool key --clearmodifiers alt+c || fail "xdotool could not press Alt+C"

if ! wait_until read_clipboard "$work/expected"; then
  echo "--- expected (quillvane-cli):" >&2
  od -c "$work/expected" | head -n 30 >&2
  echo "--- CF_UNICODETEXT:" >&2
  od -c "$work/unicode" 2>/dev/null | head -n 30 >&2
  fail "the Windows clipboard does not hold the converted input"
fi
code_page=$(cat "$work/code_page")
python3 - "$work/expected" "$work/text" "$code_page" <<'PY' || fail "CF_TEXT does not hold the code in code page $code_page"
import sys
expected = open(sys.argv[1], "rb").read().decode("utf-8")
actual = open(sys.argv[2], "rb").read()
want = expected.encode("cp" + sys.argv[3], errors="replace")
if actual != want:
    print("CF_TEXT:", actual[:200], "\nwanted:", want[:200], file=sys.stderr)
    sys.exit(1)
PY

# F1: the help page beside the program, in the browser.
xdotool key --clearmodifiers F1 || fail "xdotool could not press F1"
asked_for_help() { grep -q 'quillvane\.html' "$work/browser.log" 2>/dev/null; }
wait_until asked_for_help || fail "F1 did not reach the browser: $(cat "$work/browser.log" 2>/dev/null)"

# Esc ends the program.
wait_until timeout "$attempt" xdotool windowfocus --sync "$window" || fail "could not focus the window again"
xdotool key --clearmodifiers Escape || fail "xdotool could not press Esc"
wait_until ended "$app_pid" || fail "Esc did not end Quillvane"

echo "PASS: the Windows clipboard holds the converted input ($(wc -c <"$work/expected") bytes, CF_TEXT in code page $code_page); F1 opened the help page; Esc ended the program"
exit 0
