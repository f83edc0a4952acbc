#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions per input byte of quillvane-cli, counted by callgrind, in every
# mode (both methods; line breaks kept, width 75 and width 1, with and without
# the strip) on the 490 KB sample page, on the same page as one line, and on
# the 490 KB dense page (quotes, "%>", tabs and spaces between tags every few
# bytes) and its one-line form. PAGES picks some of them. Each
# count is the whole run, reading and writing included, minus the count of
# the same command on a one-byte input, divided by the input size.
#
# Usage: bench/callgrind_per_byte.sh [BUILD_DIR]   (default: build)
# Exits 1 when any mode is over the bar (MAX_PER_BYTE, default 15).
set -euo pipefail

bar=${MAX_PER_BYTE:-15}
# shellcheck source=callgrind_common.sh
source "$(dirname "$0")/callgrind_common.sh"

"$maker" "$work/multi_line.html" "$work/one_line.html" \
  "$work/dense.html" "$work/dense_one_line.html" >/dev/null
printf 'x' >"$work/one_byte.html"

printf '%-14s %-32s %12s %14s %8s\n' page mode "input bytes" instructions "per byte"
read -r -a pages <<<"${PAGES:-multi_line one_line dense dense_one_line}"
for page in "${pages[@]}"; do
  input=$work/$page.html
  size=$(stat -c %s "$input")
  for method in string write; do
    for entry in "${modes[@]}"; do
      read -r -a flags <<<"${entry#*|}"
      flags+=(-m "$method" --yes)
      base=$(count "$work/one_byte.html" "${flags[@]}")
      total=$(count "$input" "${flags[@]}")
      report "$page" "${entry%%|*}, $method" "$size" $((total - base))
    done
  done
done
exit "$over"
