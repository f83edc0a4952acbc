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
# Exits 1 when any mode is over the bar (MAX_PER_BYTE, default 30).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
cli=$build/cli/quillvane-cli
maker=$build/bench/make_sample_page
bar=${MAX_PER_BYTE:-30}

for tool in "$cli" "$maker"; do
  [[ -x $tool ]] || { echo "missing $tool: build the project first" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" "$work/multi_line.html" "$work/one_line.html" >/dev/null
printf '<' >"$work/one_byte.asp"

# Total instructions of one reverse run: count INPUT
count() {
  local input=$1
  if ! valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
      "$cli" --reverse <"$input" >"$work/reversed" 2>"$work/valgrind.log"; then
    echo "quillvane-cli --reverse failed on $input:" >&2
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

base=$(count "$work/one_byte.asp")
over=0
printf '%-10s %-32s %12s %14s %8s\n' page "mode of the code" "code bytes" instructions "per byte"
for page in multi_line one_line; do
  for method in string write; do
    for entry in "${modes[@]}"; do
      label=${entry%%|*}
      read -r -a flags <<<"${entry#*|}"
      code=$work/$page.$method.asp
      "$cli" --yes -m "$method" "${flags[@]}" <"$work/$page.html" >"$code"
      size=$(stat -c %s "$code")
      total=$(count "$code")
      net=$((total - base))
      per_byte=$(awk -v n="$net" -v s="$size" 'BEGIN { printf "%.2f", n / s }')
      mark=""
      if awk -v p="$per_byte" -v b="$bar" 'BEGIN { exit !(p > b) }'; then
        mark="  over $bar"
        over=1
      fi
      printf '%-10s %-32s %12d %14d %8s%s\n' "$page" "$label, $method" "$size" "$net" "$per_byte" "$mark"
    done
  done
done
exit "$over"
