# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run Windows programs under Wine (sh or bash).
# wine_loader [PROGRAM]: prints the Wine loader for PROGRAM, a .exe file or
# one of Wine's own programs (reg, cmd, ...): all but a 32-bit program go
# straight to Wine's 64-bit loader. Debian's `wine` picks the 32-bit one
# whenever wine32 is installed, and that fails outright where the kernel
# cannot run 32-bit programs. A caller that uses /usr/lib/wine/wine64 sets
# WINELOADER to it too.
wine_loader() {
  if [ -x /usr/lib/wine/wine64 ] && [ "$(wine_pe_machine "${1:-}")" != "014c" ]; then
    echo /usr/lib/wine/wine64
  else
    echo wine
  fi
}

# The Machine field of a PE file's header (8664 x64, 014c x86), or nothing.
wine_pe_machine() {
  [ -f "$1" ] || return 0
  pe=$(od -An -t u4 -j 60 -N 4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$pe" ] && od -An -t x2 -j $((pe + 4)) -N 2 "$1" 2>/dev/null | tr -d ' '
}
