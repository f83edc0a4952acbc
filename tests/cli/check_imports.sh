#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that a Windows program imports nothing but DLLs that every Windows
# has: no C++ runtime, libgcc or winpthread DLL beside it.
#   check_imports.sh OBJDUMP PROGRAM.exe
set -u
objdump=$1 program=$2
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p') || {
  echo "FAIL: $objdump could not read $program"
  exit 1
}
[ -n "$imports" ] || { echo "FAIL: no imports found in $program"; exit 1; }
status=0
for dll in $imports; do
  case $(printf '%s' "$dll" | tr 'A-Z' 'a-z') in
    kernel32.dll | msvcrt.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | \
      comctl32.dll | comdlg32.dll | ole32.dll | oleaut32.dll | shlwapi.dll | uxtheme.dll | \
      ws2_32.dll | version.dll) ;;
    *)
      echo "FAIL: $program imports $dll, which Windows does not have"
      status=1
      ;;
  esac
done
[ "$status" -eq 0 ] && echo "imports only Windows' own DLLs:" $imports
exit "$status"
