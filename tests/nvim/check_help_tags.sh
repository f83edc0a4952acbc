#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The plugin's help index (doc/tags, installed beside the help file) is what
# :helptags makes of the help file now.
#   check_help_tags.sh DOC_DIR WORK_DIR
set -euo pipefail
doc=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cp "$doc/quillvane.txt" "$work/"
HOME=$work nvim --headless --clean -u NONE -i NONE -c "helptags $work" -c 'qa!'
diff -u "$doc/tags" "$work/tags" || { echo "FAIL: $doc/tags is out of date: run :helptags $doc" >&2; exit 1; }
