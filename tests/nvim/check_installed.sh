#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The plugin as cmake --install puts it (component cli, with quillvane-cli):
# Neovim, started with no configuration and the scratch prefix's share folder
# as its data directory (as /usr/share is), has the commands and the help,
# and a command converts through the installed quillvane-cli.
#   check_installed.sh BUILD_DIR WORK_DIR PACKAGE_DIR
set -euo pipefail
build=$1 work=$2 package_dir=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/home"
prefix=$work/prefix
cmake --install "$build" --component cli --prefix "$prefix" >"$work/install.log"
[ -f "$prefix/$package_dir/plugin/quillvane.lua" ] || fail "no plugin in $prefix/$package_dir"
printf '<p>a</p>\n' >"$work/page.html"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_STATE_HOME=$work/home/state XDG_CACHE_HOME=$work/home/cache XDG_CONFIG_DIRS=$work/home/etc
export XDG_DATA_DIRS=$prefix/share PATH=$prefix/bin:/usr/bin:/bin
cd "$work"
nvim --headless -i NONE -c 'help :QuillvaneReverse' -c 'let g:topic = expand("%:t")' -c 'helpclose' \
  -c 'edit page.html' -c 'QuillvaneWrite' -c 'write' \
  -c 'call writefile([g:topic, exists(":QuillvaneString")], "seen.txt")' -c 'qa!' </dev/null >"$work/nvim.log" 2>&1 ||
  { cat "$work/nvim.log"; fail "nvim stopped"; }
[ "$(cat seen.txt)" = $'quillvane.txt\n2' ] || fail "help or commands missing: $(cat seen.txt)"
[ "$(cat page.html)" = $'<% \nResponse.Write("<p>a</p>") \n%>' ] || fail "the installed plugin wrote: $(cat page.html)"
echo "the installed plugin loads and converts"
