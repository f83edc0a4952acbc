#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows packages of a built Windows build under Wine, as a
# Windows user would meet them (windows-x64 preset; for windows-x86, which
# this machine may not be able to run, the zip's files and that its
# programs and installer are 32-bit x86 programs, and no more):
#   the zip        cpack -G ZIP: one folder Quillvane-<version>-win64 holding
#                  exactly the programs, the help page, README.txt and
#                  LICENSE.txt; quillvane-cli.exe run from the unpacked
#                  folder converts a page byte for byte, through cmd's
#                  redirections and a pipe
#   the installer  cpack -G NSIS, into a scratch Wine prefix, silently (/S):
#                  an earlier version first, with the PATH option
#                  (/ADDTOPATH); then this version over it. The files in
#                  %LOCALAPPDATA%\Programs\Quillvane, the Start-menu
#                  shortcut and the Uninstall key under the user's profile
#                  and HKCU (nothing under Program Files, ProgramData or
#                  HKLM), the PATH entry once; the installed quillvane-cli.exe
#                  converts the page byte for byte; the installed
#                  quillvane.exe shows its window on a private X server.
#                  Then a silent uninstall: the prefix as it was before,
#                  the user's own PATH entries included. Last, a fresh
#                  install without options leaves the PATH alone.
# Every step prints what it checks; the first failure stops the script.
#   check_installer.sh BUILD_DIR [WORK_DIR]
# WORK_DIR (default BUILD_DIR/windows_package) is emptied first.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(readlink -m "${2:-$build/windows_package}")
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

for tool in cpack wine wineserver unzip cmp strings; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
# The 64-bit loader, which an installed wine32 cannot displace.
. "$here/../../cmake/toolchains/wine_loader.sh"
wine=$(wine_loader)
[ "$wine" = wine ] || export WINELOADER="$wine"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
system=$(sed -n 's/^set(CPACK_SYSTEM_NAME "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] && { [ "$system" = win64 ] || [ "$system" = win32 ]; } ||
  fail "$build is not a Windows build (CPackConfig.cmake: version '$version', system '$system')"
name=Quillvane-$version-$system

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
xvfb_pid=""
cleanup() {
  local status=$?
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  # Ends this prefix's programs and its server, and no other prefix's.
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null
  exit "$status"
}
trap cleanup EXIT

# Runs a Windows program and waits until it and every program it started
# (an uninstaller copies itself and runs the copy) have ended.
run_windows() {
  local status=0
  "$wine" "$@" || status=$?
  wineserver -w
  return "$status"
}

# --- Building both packages ---------------------------------------------
step "cpack -G ZIP and -G NSIS"
for generator in ZIP NSIS; do
  cpack --config "$build/CPackConfig.cmake" -G "$generator" -B "$work/out" >"$work/cpack-$generator.log" 2>&1 ||
    { cat "$work/cpack-$generator.log"; fail "cpack -G $generator failed"; }
done
zip=$work/out/$name.zip
installer=$work/out/$name.exe
[ -f "$zip" ] || fail "no $zip"
[ -f "$installer" ] || fail "no $installer"

# What both hold: the two programs, the help page beside the window program
# (where F1 looks), the read-me and the licence.
expected=(LICENSE.txt README.txt quillvane-cli.exe quillvane.exe quillvane.html)
expected_list=$(printf '%s\n' "${expected[@]}" | sort)

# The page (CR LF, quotes, a %>, a tab, UTF-8 and a byte that is no UTF-8)
# and what quillvane-cli makes of it, page.asp and back.html beside it, all
# made by the Linux quillvane-cli and to come out exactly.
page=$here/page.html

# --- The zip ------------------------------------------------------------
step "the zip's files"
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$listed" = "$(sed "s|^|$name/|" <<<"$expected_list")" ] ||
  fail "the zip holds$(printf ' %s' $listed), not$(printf " $name/%s" "${expected[@]}")"
unzip -q "$zip" -d "$work/unzipped"

# An x86 build's programs and installer are 32-bit x86 programs; running
# them is the x86 tests' part, on a machine whose kernel runs 32-bit
# programs, so its check ends here.
if [ "$system" = win32 ]; then
  step "the x86 programs and installer"
  for program in "$work/unzipped/$name/quillvane.exe" "$work/unzipped/$name/quillvane-cli.exe" "$installer"; do
    [ "$(wine_pe_machine "$program")" = 014c ] || fail "$program is not a 32-bit x86 program"
  done
  echo "Windows x86 packages made and checked by their contents: $zip, $installer"
  exit 0
fi
[ "$(wine_pe_machine "$installer")" = 8664 ] || fail "the installer is not a 64-bit program: $(file "$installer")"
# An earlier version's installer, for the upgrade.
old_version=0.9.0.0
cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$work/old" \
  -D CPACK_PACKAGE_VERSION=$old_version -D CPACK_PACKAGE_FILE_NAME=Quillvane-$old_version-$system \
  >"$work/cpack-old.log" 2>&1 || { cat "$work/cpack-old.log"; fail "cpack of the earlier version failed"; }
old_installer=$work/old/Quillvane-$old_version-$system.exe

step "a new Wine prefix"
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "wineboot failed"; }
wineserver -w

# A Windows path as a path here.
unix_path() { readlink -m "$("$wine" winepath -u "$1" 2>/dev/null | tr -d '\r')"; }
# A Windows environment variable of the prefix.
windows_variable() { "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

# Converts the page with the quillvane-cli.exe in FOLDER (a path here) in a
# cmd batch file: FILE argument and redirection, then a pipe of two
# programs; each output compared with the expected bytes.
check_conversions() {
  local folder=$1 where=$2 out=$work/conversions cli
  rm -rf "$out"
  mkdir -p "$out"
  cp "$page" "$out/page.html"
  cli=$("$wine" winepath -w "$folder/quillvane-cli.exe" | tr -d '\r')
  printf '%s\r\n' '@echo off' 'cd /d "%~dp0"' \
    "\"$cli\" page.html > page.asp" 'if errorlevel 1 exit /b 1' \
    "\"$cli\" -m write < page.html | \"$cli\" --reverse > back.html" 'if errorlevel 1 exit /b 2' \
    'exit /b 0' >"$out/convert.bat"
  run_windows cmd /c "$("$wine" winepath -w "$out/convert.bat" | tr -d '\r')" ||
    fail "$where quillvane-cli.exe exits non-zero in $out/convert.bat"
  cmp "$here/page.asp" "$out/page.asp" ||
    fail "$where quillvane-cli.exe writes other bytes than tests/windows_package/page.asp"
  cmp "$here/back.html" "$out/back.html" ||
    fail "$where quillvane-cli.exe's round trip writes other bytes than tests/windows_package/back.html"
  echo "$where quillvane-cli.exe converts the page byte for byte"
}

step "quillvane-cli.exe from the unpacked zip"
check_conversions "$work/unzipped/$name" "the unpacked"

# --- The installer -------------------------------------------------------
local_app_data=$(unix_path "$(windows_variable LOCALAPPDATA)")
profile=$(unix_path "$(windows_variable USERPROFILE)")
start_menu=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
[ -d "$local_app_data" ] && [ -d "$profile" ] || fail "the prefix has no user profile ('$profile', '$local_app_data')"
instdir=$local_app_data/Programs/Quillvane
instdir_windows=$(windows_variable LOCALAPPDATA)\\Programs\\Quillvane
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillvane'
state_key='HKCU\Software\Quillvane'

# The value of a registry value ('' and status 1 when it is absent).
registry_value() {
  local out
  out=$("$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r') || return 1
  sed -n "s/^ *$2 *REG_[A-Z_]* *//p" <<<"$out" | head -n 1
}
registry_key_exists() { "$wine" reg query "$1" >/dev/null 2>&1; }

# Every file and folder of the prefix but Wine's own, and the registry
# values this installer may touch.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort)
  echo "Path=$(registry_value 'HKCU\Environment' Path || echo '<none>')"
  for key in "$uninstall_key" "$state_key" \
             'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillvane' \
             'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Quillvane' \
             'HKLM\Software\Quillvane'; do
    registry_key_exists "$key" && echo "key: $key"
  done
  return 0
}

# The user's own PATH, which the installer must keep as it is.
user_path='C:\Tools;%USERPROFILE%\bin'
"$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$user_path" /f >/dev/null 2>&1
wineserver -w
snapshot >"$work/before.txt"

step "the earlier version, installed silently with /ADDTOPATH"
run_windows "$old_installer" /S /ADDTOPATH || fail "the earlier installer exits non-zero"
[ "$(registry_value "$uninstall_key" DisplayVersion)" = "$old_version" ] ||
  fail "the earlier version is not installed: DisplayVersion '$(registry_value "$uninstall_key" DisplayVersion)'"
[ "$(registry_value 'HKCU\Environment' Path)" = "$user_path;$instdir_windows" ] ||
  fail "/ADDTOPATH left Path '$(registry_value 'HKCU\Environment' Path)'"

step "this version over it, silently"
run_windows "$installer" /S || fail "the installer exits non-zero"

step "the installed files"
[ -d "$instdir" ] || fail "nothing in $instdir"
installed=$(cd "$instdir" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(printf '%s\n' "${expected[@]}" Uninstall.exe | sort)" ] ||
  fail "$instdir holds$(printf ' %s' $installed)"
# (The programs differ from the zip's in their time stamp, which stripping
# sets; the conversions below check them.)
for file in "${expected[@]}"; do
  [[ $file == *.exe ]] && continue
  cmp -s "$instdir/$file" "$work/unzipped/$name/$file" || fail "the installed $file is not the zip's"
done

step "nothing outside the user's profile"
snapshot >"$work/installed.txt"
outside=$(diff "$work/before.txt" "$work/installed.txt" | sed -n 's/^> //p' | grep '^\./' |
  grep -v "^\./${profile#"$WINEPREFIX/drive_c/"}/" || true)
[ -z "$outside" ] || fail "the installer wrote outside the user's profile: $outside"
grep -q '^key: HKLM' "$work/installed.txt" && fail "the installer wrote under HKLM: $(grep '^key: HKLM' "$work/installed.txt")"

step "the shortcut"
[ -f "$start_menu/Quillvane.lnk" ] || fail "no Start-menu shortcut in $start_menu"
strings -el "$start_menu/Quillvane.lnk" | grep -qi 'quillvane\.exe' ||
  fail "the shortcut does not start quillvane.exe"

step "the Uninstall key"
declare -A values=(
  [DisplayName]="Quillvane"
  [DisplayVersion]="$version"
  [Publisher]="the Quillvane developers"
  [DisplayIcon]="$instdir_windows\\quillvane.exe,0"
  [InstallLocation]="$instdir_windows"
  [UninstallString]="\"$instdir_windows\\Uninstall.exe\""
  [QuietUninstallString]="\"$instdir_windows\\Uninstall.exe\" /S"
)
for value in "${!values[@]}"; do
  actual=$(registry_value "$uninstall_key" "$value") || fail "$uninstall_key has no $value"
  [ "$actual" = "${values[$value]}" ] || fail "$uninstall_key\\$value is '$actual', not '${values[$value]}'"
done
size=$(registry_value "$uninstall_key" EstimatedSize) || fail "$uninstall_key has no EstimatedSize"
[ $((size)) -ge $(($(du -sk "$instdir" | cut -f1) / 2)) ] || fail "EstimatedSize $size KB is too small"

step "the PATH: the earlier install's entry kept, once"
[ "$(registry_value 'HKCU\Environment' Path)" = "$user_path;$instdir_windows" ] ||
  fail "Path is '$(registry_value 'HKCU\Environment' Path)'"

step "quillvane-cli.exe as installed"
check_conversions "$instdir" "the installed"

step "quillvane.exe as installed: its window on a private X server"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || fail "Xvfb and xdotool are needed"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r display <"$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$display
"$wine" "$instdir/quillvane.exe" >"$work/window.log" 2>&1 &
window_pid=$!
# Waits for the window however long the machine takes; the bound only
# ends a run in which it never comes.
window=$(timeout 300 xdotool search --sync --onlyvisible --name '^Quillvane' | head -n 1) ||
  fail "quillvane.exe showed no window: $(cat "$work/window.log")"
echo "window $window: $(xdotool getwindowname "$window")"
# Esc closes it; the bound only ends a run in which it does not.
xdotool key --window "$window" Escape
if ! timeout 120 wineserver -w; then
  wineserver -k
  fail "quillvane.exe did not end on Esc"
fi
wait "$window_pid" || true

step "uninstalled silently"
run_windows "$instdir/Uninstall.exe" /S || fail "the uninstaller exits non-zero"
snapshot >"$work/after.txt"
# Two things may stay: Windows' own folder for per-user programs, empty;
# and the copy of the uninstaller that runs from the user's Temp folder
# (~nsuN.tmp\Un.exe), which Windows deletes at the next restart, as with
# every NSIS uninstaller.
temp=$(unix_path "$(windows_variable TEMP)")
left_alone() {
  grep -vx "\./${local_app_data#"$WINEPREFIX/drive_c/"}/Programs" "$1" |
    grep -v "^\./${temp#"$WINEPREFIX/drive_c/"}/~nsu[0-9]*\.tmp\(/Un\.exe\)\?$"
}
if ! diff -u "$work/before.txt" <(left_alone "$work/after.txt"); then
  fail "the uninstaller left the prefix otherwise than it was (- before, + after)"
fi
[ ! -e "$local_app_data/Programs" ] || [ -z "$(ls -A "$local_app_data/Programs")" ] ||
  fail "left in $local_app_data/Programs: $(ls -A "$local_app_data/Programs")"

step "a fresh install without options leaves the PATH alone"
run_windows "$installer" /S || fail "the installer exits non-zero"
[ "$(registry_value 'HKCU\Environment' Path)" = "$user_path" ] ||
  fail "Path is '$(registry_value 'HKCU\Environment' Path)'"
run_windows "$instdir/Uninstall.exe" /S || fail "the uninstaller exits non-zero"
snapshot >"$work/after2.txt"
diff -u <(left_alone "$work/after.txt") <(left_alone "$work/after2.txt") || fail "the second uninstall left the prefix otherwise"

echo "Windows packages checked: $zip, $installer"
