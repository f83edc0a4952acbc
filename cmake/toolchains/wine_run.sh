#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine: the project's one way of doing so, for
# CTest, test discovery and the test scripts:
#   wine_run.sh PREFIX PROGRAM [ARGS...]
# PROGRAM is a .exe file or one of Wine's own programs (reg, cmd, ...).
# PREFIX is a Wine prefix of the caller's own, made on first use (under a
# lock, since tests start in parallel). A wineserver that outlives each
# program by a few minutes makes every further start quick; it is started
# with its output on /dev/null so that it holds no pipe of the caller's open.
# With no DISPLAY, the programs of one prefix share one private X server
# (Wine's desktop stays on the display it first saw, and the clipboard with
# it), which ends with the prefix's wineserver.
set -e
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

. "$(dirname "$0")/wine_loader.sh"
loader=$(wine_loader "$1")
[ "$loader" = wine ] || export WINELOADER="$loader"
mkdir -p "$prefix"
# Making the prefix is a Wine session of its own, waited out to its end, so
# that nothing of it (its desktop process on whatever display it saw, its
# short-lived server) is left for the programs that follow.
# Its server writes system.reg as it ends.
if [ ! -f "$prefix/system.reg" ]; then
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      "$loader" wineboot -i >/dev/null 2>&1 </dev/null
      wineserver -w
    fi
  ) 9>"$prefix.lock"
fi
# (The delay must be attached: "-p 300" would be -p alone, a server that
# never ends.)
wineserver -p300 >/dev/null 2>&1 </dev/null || true

# The prefix's X server, when the caller has none: started once, and ended
# by a watcher when the prefix's wineserver (started above) ends. The file
# PREFIX.display holds its display number and process id.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  (
    flock 9
    set -- $(cat "$prefix.display" 2>/dev/null)
    if [ -z "${2:-}" ] || ! kill -0 "$2" 2>/dev/null; then
      rm -f "$prefix.display.new"
      Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$prefix.display.new" \
        >/dev/null 2>&1 </dev/null 9>&- &
      xvfb=$!
      # Xvfb writes the display number once it takes connections.
      while [ ! -s "$prefix.display.new" ] && kill -0 "$xvfb" 2>/dev/null; do sleep 0.1; done
      echo "$(head -n 1 "$prefix.display.new") $xvfb" >"$prefix.display"
      rm -f "$prefix.display.new"
      (set +e; wineserver -w; kill "$xvfb") >/dev/null 2>&1 </dev/null 9>&- &
    fi
  ) 9>"$prefix.lock"
  DISPLAY=":$(cut -d' ' -f1 "$prefix.display")"
  export DISPLAY
fi

# The first program of a Wine session starts the session's services, which
# outlive it with its standard output and error: were those the caller's
# pipe, the caller (CTest listing or running tests) would wait for them
# for minutes. So the program writes to files here, copied out after it ends.
out=$(mktemp "${TMPDIR:-/tmp}/quillvane-wine-out.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/quillvane-wine-err.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
status=0
"$loader" "$@" >"$out" 2>"$err" || status=$?
# A program whose process loses its Wine session ends at once with Wine's
# own "wine client error:... write: Bad file descriptor", before any check of
# its own could fail. That one signature, and nothing else, is run once more,
# and the log says so; a second loss, or any other failure, is the
# program's result. Only where standard input is no pipe or file that the
# first run may have read (CTest gives /dev/null): a run fed its input is
# never repeated.
if [ "$status" -ne 0 ] && grep -q '^wine client error:' "$err" && { [ -c /dev/stdin ] || [ -t 0 ]; }; then
  {
    echo "wine_run.sh: the program lost its Wine session (exit $status), so it runs once more:"
    sed 's/^/wine_run.sh:   /' "$err"
  } >&2
  status=0
  "$loader" "$@" >"$out" 2>"$err" || status=$?
fi
cat "$out"
cat "$err" >&2
exit "$status"
