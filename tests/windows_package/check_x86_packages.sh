#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the x86 build's packages (windows-x86 preset) and checks what can be
# checked without running them: the zip holds, in its folder
# Quillvane-<version>-win32, the same files as the x64 zip, every program in
# it and the installer are 32-bit x86 programs. Running them is the x86
# tests' part, where Wine's 32-bit side can run at all.
#   check_x86_packages.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../cmake/toolchains/wine_loader.sh
. "$here/../../cmake/toolchains/wine_loader.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
out=$build/windows_package/out
rm -rf "$out" "$build/windows_package/unpacked"
mkdir -p "$out"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
name=Quillvane-$version-win32
for generator in ZIP NSIS; do
  cpack --config "$build/CPackConfig.cmake" -G "$generator" -B "$out" >"$out/cpack-$generator.log" 2>&1 ||
    { cat "$out/cpack-$generator.log"; fail "cpack -G $generator failed"; }
done
[ -f "$out/$name.zip" ] || fail "no $out/$name.zip"
[ -f "$out/$name.exe" ] || fail "no $out/$name.exe"

expected=$(printf '%s\n' LICENSE.txt README.txt quillvane-cli.exe quillvane.exe quillvane.html | sort)
listed=$(unzip -Z1 "$out/$name.zip" | grep -v '/$' | sort)
[ "$listed" = "$(printf "$name/%s\n" $expected)" ] ||
  fail "the zip holds $(echo "$listed" | tr '\n' ' '), not $name/ with $(echo "$expected" | tr '\n' ' ')"

unzip -q "$out/$name.zip" -d "$build/windows_package/unpacked"
for program in "$build/windows_package/unpacked/$name/quillvane.exe" \
               "$build/windows_package/unpacked/$name/quillvane-cli.exe" "$out/$name.exe"; do
  [ "$(wine_pe_machine "$program")" = 014c ] || fail "$program is not a 32-bit x86 program"
done
echo "x86 packages made and checked: $out/$name.zip, $out/$name.exe"
