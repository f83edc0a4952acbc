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
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    [ -f "$prefix/system.reg" ] || wineboot -i >/dev/null 2>&1 </dev/null
  ) 9>"$prefix.lock"
fi
wineserver -p 300 >/dev/null 2>&1 </dev/null || true
exec wine "$@"
