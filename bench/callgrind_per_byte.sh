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

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
cli=$build/cli/quillvane-cli
maker=$build/bench/make_sample_page
bar=${MAX_PER_BYTE:-15}

for tool in "$cli" "$maker"; do
  [[ -x $tool ]] || { echo "missing $tool: build the project first" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" "$work/multi_line.html" "$work/one_line.html" \
  "$work/dense.html" "$work/dense_one_line.html" >/dev/null
printf 'x' >"$work/one_byte.html"

# Total instructions of one run: count INPUT FLAGS...
count() {
  local input=$1
  shift
  if ! valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
      "$cli" "$@" --yes <"$input" >/dev/null 2>"$work/valgrind.log"; then
    echo "quillvane-cli $* failed on $input:" >&2
    cat "$work/valgrind.log" >&2
    exit 2
  fi
  awk '/^(summary|totals):/ { print $2; exit }' "$work/cg.out"
}

modes=(
  "keep breaks|"
  "width 75|-w 75"
  "width 75 strip|-w 75 -s"
  "width 1|-w 1"
  "width 1 strip|-w 1 -s"
)

over=0
printf '%-14s %-32s %12s %14s %8s\n' page mode "input bytes" instructions "per byte"
read -r -a pages <<<"${PAGES:-multi_line one_line dense dense_one_line}"
for page in "${pages[@]}"; do
  input=$work/$page.html
  size=$(stat -c %s "$input")
  for method in string write; do
    for entry in "${modes[@]}"; do
      label=${entry%%|*}
      read -r -a flags <<<"${entry#*|}"
      flags+=(-m "$method")
      base=$(count "$work/one_byte.html" "${flags[@]}")
      total=$(count "$input" "${flags[@]}")
      net=$((total - base))
      per_byte=$(awk -v n="$net" -v s="$size" 'BEGIN { printf "%.2f", n / s }')
      mark=""
      if awk -v p="$per_byte" -v b="$bar" 'BEGIN { exit !(p > b) }'; then
        mark="  over $bar"
        over=1
      fi
      printf '%-14s %-32s %12d %14d %8s%s\n' "$page" "$label, $method" "$size" "$net" "$per_byte" "$mark"
    done
  done
done
exit "$over"
