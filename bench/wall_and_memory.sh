#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Wall time and peak memory of quillvane-cli on the 490 KB pages, every mode,
# against `cat` of the same file. Time is the median of RUNS runs (default
# 21) of the whole process, output to /dev/null. Peak memory is the largest
# resident set (/usr/bin/time's %M), less that of the same command on a
# one-byte input (the program, its libraries and their start-up), against
# three times the input and output sizes.
#
# Usage: bench/wall_and_memory.sh [BUILD_DIR]   (default: build)
# Exits 1 when the net peak of any mode is over three times input plus output.
set -euo pipefail

runs=${RUNS:-21}
bar=0  # callgrind_common.sh wants one; not used here
# shellcheck source=callgrind_common.sh
source "$(dirname "$0")/callgrind_common.sh"
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is not installed" >&2; exit 2; }

"$maker" "$work/multi_line.html" "$work/one_line.html" \
  "$work/dense.html" "$work/dense_one_line.html" >/dev/null
printf 'x' >"$work/one_byte.html"

# The median wall time of RUNS runs, in microseconds: median_us INPUT CMD...
median_us() {
  local input=$1
  shift
  local times=() start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" <"$input" >/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v m=$((runs / 2 + 1)) 'NR == m { print; exit }'
}

# Peak resident set in KB: peak_kb INPUT CMD...
peak_kb() {
  local input=$1
  shift
  /usr/bin/time -f %M -o "$work/time.out" "$@" <"$input" >/dev/null
  cat "$work/time.out"
}

over=0
printf '%-14s %-22s %9s %9s %8s %9s %9s %9s\n' page mode "in KB" "out KB" "time us" "x cat" "peak KB" "3(in+out)"
read -r -a pages <<<"${PAGES:-dense one_line}"
for page in "${pages[@]}"; do
  input=$work/$page.html
  in_kb=$(($(stat -c %s "$input") / 1024))
  cat_us=$(median_us "$input" cat)
  printf '%-14s %-22s %9d %9s %8d\n' "$page" cat "$in_kb" - "$cat_us"
  for method in string write; do
    for entry in "${modes[@]}"; do
      read -r -a flags <<<"${entry#*|}"
      flags+=(-m "$method" --yes)
      out_kb=$(($("$cli" "${flags[@]}" <"$input" | wc -c) / 1024))
      us=$(median_us "$input" "$cli" "${flags[@]}")
      peak=$(($(peak_kb "$input" "$cli" "${flags[@]}") - $(peak_kb "$work/one_byte.html" "$cli" "${flags[@]}")))
      limit=$((3 * (in_kb + out_kb)))
      mark=""
      if ((peak > limit)); then mark="  over"; over=1; fi
      printf '%-14s %-22s %9d %9d %8d %9s %9d %9d%s\n' "$page" "${entry%%|*}, $method" "$in_kb" \
        "$out_kb" "$us" "$(awk -v a="$us" -v b="$cat_us" 'BEGIN { printf "%.1f", a / b }')" \
        "$peak" "$limit" "$mark"
    done
  done
done
exit "$over"
