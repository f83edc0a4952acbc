#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Wall time and peak memory of quillvane-cli on the 490 KB pages, every mode,
# against `cat` of the same file. Time is measured by `perf stat` over RUNS
# runs (default 30) of the whole process reading the file named on its
# command line, output to /dev/null: the mean elapsed time, and the mean CPU
# time (task-clock), which a loaded machine disturbs less. Peak memory is the largest
# resident set (/usr/bin/time's %M), less that of the same command on a
# one-byte input (the program, its libraries and their start-up), against
# three times the input and output sizes.
#
# Usage: bench/wall_and_memory.sh [BUILD_DIR]   (default: build)
# Exits 1 when the net peak of any mode is over three times input plus output.
set -euo pipefail

runs=${RUNS:-30}
bar=0  # callgrind_common.sh wants one; not used here
# shellcheck source=callgrind_common.sh
source "$(dirname "$0")/callgrind_common.sh"
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is not installed" >&2; exit 2; }
command -v perf >/dev/null || { echo "perf is not installed" >&2; exit 2; }

"$maker" "$work/multi_line.html" "$work/one_line.html" \
  "$work/dense.html" "$work/dense_one_line.html" >/dev/null
printf 'x' >"$work/one_byte.html"

# Mean elapsed and CPU time of RUNS runs, in microseconds: "ELAPSED CPU".
times_us() {
  perf stat -r "$runs" "$@" 2>&1 >/dev/null | awk '
    /task-clock/ { cpu = $1 * 1000 }
    /seconds time elapsed/ { wall = $1 * 1000000 }
    END { printf "%d %d\n", wall, cpu }'
}

# Peak resident set in KB: peak_kb INPUT CMD...
peak_kb() {
  local input=$1
  shift
  /usr/bin/time -f %M -o "$work/time.out" "$@" <"$input" >/dev/null
  cat "$work/time.out"
}

over=0
printf '%-14s %-22s %7s %7s %8s %7s %8s %7s %8s %9s\n' page mode "in KB" "out KB" "wall us" "x cat" \
  "cpu us" "x cat" "peak KB" "3(in+out)"
read -r -a pages <<<"${PAGES:-dense one_line}"
for page in "${pages[@]}"; do
  input=$work/$page.html
  in_kb=$(($(stat -c %s "$input") / 1024))
  read -r cat_wall cat_cpu <<<"$(times_us cat "$input")"
  printf '%-14s %-22s %7d %7s %8d %7s %8d\n' "$page" cat "$in_kb" - "$cat_wall" - "$cat_cpu"
  for method in string write; do
    for entry in "${modes[@]}"; do
      read -r -a flags <<<"${entry#*|}"
      flags+=(-m "$method" --yes)
      out_kb=$(($("$cli" "${flags[@]}" "$input" | wc -c) / 1024))
      read -r wall cpu <<<"$(times_us "$cli" "${flags[@]}" "$input")"
      peak=$(($(peak_kb "$input" "$cli" "${flags[@]}") - $(peak_kb "$work/one_byte.html" "$cli" "${flags[@]}")))
      limit=$((3 * (in_kb + out_kb)))
      mark=""
      if ((peak > limit)); then mark="  over"; over=1; fi
      printf '%-14s %-22s %7d %7d %8d %7s %8d %7s %8d %9d%s\n' "$page" "${entry%%|*}, $method" \
        "$in_kb" "$out_kb" "$wall" "$(awk -v a="$wall" -v b="$cat_wall" 'BEGIN { printf "%.1f", a / b }')" \
        "$cpu" "$(awk -v a="$cpu" -v b="$cat_cpu" 'BEGIN { printf "%.1f", a / b }')" "$peak" "$limit" "$mark"
    done
  done
done
exit "$over"
