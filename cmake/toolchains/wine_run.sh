#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine, for CTest and for test discovery:
#   wine_run.sh PREFIX PROGRAM [ARGS...]
# PREFIX is the build's own Wine prefix, made on first use (under a lock,
# since tests start in parallel). A wineserver that outlives each program by
# a few minutes makes every further start quick; it is started with its
# output on /dev/null so that it holds no pipe of the caller's open.
set -e
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The loader for the program's machine (its PE header's Machine field). A
# 64-bit program goes straight to Wine's 64-bit loader: Debian's `wine`
# picks the 32-bit one whenever wine32 is installed, and that fails outright
# where the kernel cannot run 32-bit programs.
loader=wine
pe_machine() {
  pe=$(od -An -t u4 -j 60 -N 4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$pe" ] && od -An -t x2 -j $((pe + 4)) -N 2 "$1" 2>/dev/null | tr -d ' '
}
if [ -x /usr/lib/wine/wine64 ] && [ "$(pe_machine "$1")" = "8664" ]; then
  loader=/usr/lib/wine/wine64
  export WINELOADER=$loader
fi
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    [ -f "$prefix/system.reg" ] || "$loader" wineboot -i >/dev/null 2>&1 </dev/null
  ) 9>"$prefix.lock"
fi
wineserver -p 300 >/dev/null 2>&1 </dev/null || true

# The first program of a Wine session starts the session's services, which
# outlive it with its standard output and error: were those the caller's
# pipe, the caller (CTest listing or running tests) would wait for them
# for minutes. So the program writes to files here, copied out after it ends.
out=$(mktemp "${TMPDIR:-/tmp}/quillvane-wine-out.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/quillvane-wine-err.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
status=0
"$loader" "$@" >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
exit "$status"
