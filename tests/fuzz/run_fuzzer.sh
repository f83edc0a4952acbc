#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a fuzzer for a bounded time on a scratch copy of its seed corpus, so
# the checked-in seeds stay as they are, and prints how many inputs it ran.
# On a failure prints the report and keeps the failing input.
# Usage: run_fuzzer.sh FUZZER SEED_DIR SECONDS MAX_LEN ARTIFACT_DIR
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3 max_len=$4 artifacts=$5
name=$(basename "$fuzzer")

work=$(mktemp -d "${TMPDIR:-/tmp}/quillvane-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$artifacts"
cp "$seeds"/* "$work/corpus/"
log=$work/fuzzer.log

status=0
"$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len="$max_len" \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$work/corpus" >"$log" 2>&1 || status=$?

executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
echo "$name: ${executed:-?} inputs executed in ${seconds}s budget," \
  "$(find "$work/corpus" -type f | wc -l) in the corpus at the end (exit $status)"
grep -E '^(Done|stat::)' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "---- fuzzer output (last 120 lines) ----"
  tail -n 120 "$log"
  echo "---- failing inputs are kept in $artifacts ----"
  ls -l "$artifacts"
  exit "$status"
fi
