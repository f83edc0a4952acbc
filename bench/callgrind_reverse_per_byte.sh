#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions per input byte of `quillvane-cli --reverse`, counted by
# callgrind, on the code that quillvane-cli makes of the 490 KB sample page
# and of the same page as one line, in every mode (both methods; line breaks
# kept, width 75 and width 1, with and without the strip; with <% %>). Each
# count is the whole run, reading and writing included, minus the count of
# the same command on a one-byte input ("<", a page of one byte of text),
# divided by the size of the code.
#
# Usage: bench/callgrind_reverse_per_byte.sh [BUILD_DIR]   (default: build)
# Exits 1 when any mode is over the bar (MAX_PER_BYTE, default 12).
set -euo pipefail

bar=${MAX_PER_BYTE:-12}
# shellcheck source=callgrind_common.sh
source "$(dirname "$0")/callgrind_common.sh"

"$maker" "$work/multi_line.html" "$work/one_line.html" >/dev/null
printf '<' >"$work/one_byte.asp"

base=$(count "$work/one_byte.asp" --reverse)
printf '%-14s %-32s %12s %14s %8s\n' page "mode of the code" "code bytes" instructions "per byte"
for page in multi_line one_line; do
  for method in string write; do
    for entry in "${modes[@]}"; do
      read -r -a flags <<<"${entry#*|}"
      code=$work/$page.$method.asp
      "$cli" --yes -m "$method" "${flags[@]}" <"$work/$page.html" >"$code"
      size=$(stat -c %s "$code")
      total=$(count "$code" --reverse)
      report "$page" "${entry%%|*}, $method" "$size" $((total - base))
    done
  done
done
exit "$over"
