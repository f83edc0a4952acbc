# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the instruction-count scripts (sourced, not run). The sourcing
# script sets `bar` (the most instructions per byte it allows) and takes the
# build folder as its first argument. Gives: `cli`, `maker`, a scratch
# folder `work`, the body modes in `modes`, `count` and `report`.
# shellcheck shell=bash

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
cli=$build/cli/quillvane-cli
maker=$build/bench/make_sample_page

for tool in "$cli" "$maker"; do
  [[ -x $tool ]] || { echo "missing $tool: build the project first" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The body modes, "label|options".
modes=(
  "keep breaks|"
  "width 75|-w 75"
  "width 75 strip|-w 75 -s"
  "width 1|-w 1"
  "width 1 strip|-w 1 -s"
)

# Total instructions of one run of quillvane-cli: count INPUT ARGS...
count() {
  local input=$1
  shift
  if ! valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
      "$cli" "$@" <"$input" >/dev/null 2>"$work/valgrind.log"; then
    echo "quillvane-cli $* failed on $input:" >&2
    cat "$work/valgrind.log" >&2
    exit 2
  fi
  awk '/^(summary|totals):/ { print $2; exit }' "$work/cg.out"
}

# One row: report PAGE LABEL SIZE NET; sets `over` to 1 past the bar.
over=0
report() {
  local per_byte mark=""
  per_byte=$(awk -v n="$4" -v s="$3" 'BEGIN { printf "%.2f", n / s }')
  if awk -v p="$per_byte" -v b="$bar" 'BEGIN { exit !(p > b) }'; then
    mark="  over $bar"
    over=1
  fi
  printf '%-14s %-32s %12d %14d %8s%s\n' "$1" "$2" "$3" "$4" "$per_byte" "$mark"
}
