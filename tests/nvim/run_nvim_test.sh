#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test script of the Neovim plugin in Debian's nvim --headless, with
# the built quillvane-cli first on PATH and the plugin loaded from PLUGIN_DIR
# as its runtime folder; nothing is read from or written to the home folder.
#   run_nvim_test.sh CLI_DIR PLUGIN_DIR WORK_DIR TEST.lua
set -euo pipefail
cli_dir=$1 plugin_dir=$2 work=$3 test=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_STATE_HOME=$work/home/state XDG_CACHE_HOME=$work/home/cache
export PATH=$cli_dir:$PATH QUILLVANE_TEST_WORK=$work QUILLVANE_TEST_DIR=$here
cd "$work"
# The script ends nvim with :qa! when every check passed and with :cq at the
# first failure; an error in it (E5113) ends it with :cq too.
exec nvim --headless --clean -u NONE -i NONE \
  -c "set rtp^=$plugin_dir" -c 'runtime plugin/quillvane.lua' \
  -c "lua local ok, e = pcall(dofile, '$test') if not ok then io.stderr:write(tostring(e) .. '\n') vim.cmd('cq') end"
