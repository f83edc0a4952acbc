#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that each ELF program given was built with Debian's hardening flags,
# as readelf sees it in the file (stripped or not):
#   PIE          a shared-object type with the PIE flag (-fPIE -pie)
#   RELRO        a GNU_RELRO segment (-z relro)
#   BIND_NOW     BIND_NOW, or NOW among FLAGS_1 (-z now)
#   stack        __stack_chk_fail imported (-fstack-protector-strong)
#   fortify      a checked __*_chk function imported (-D_FORTIFY_SOURCE=2)
# Every program's every problem is listed before it fails.
#   check_hardening.sh PROGRAM...
set -euo pipefail
problems=()
for program in "$@"; do
  if [ ! -f "$program" ]; then
    problems+=("$program: missing")
    continue
  fi
  header=$(readelf -hW "$program")
  dynamic=$(readelf -dW "$program")
  segments=$(readelf -lW "$program")
  imports=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" {print $8}' | sed 's/@.*//')
  grep -Eq 'Type:[[:space:]]+DYN' <<<"$header" && grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic" ||
    problems+=("$program: not a position-independent executable (-pie)")
  grep -q 'GNU_RELRO' <<<"$segments" || problems+=("$program: no GNU_RELRO segment (-z relro)")
  grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" ||
    problems+=("$program: relocations not bound at start-up (-z now)")
  grep -qx '__stack_chk_fail' <<<"$imports" ||
    problems+=("$program: no stack protector (-fstack-protector-strong)")
  checked=$(grep -E '^__[a-z_]+_chk$' <<<"$imports" | grep -vx '__stack_chk_fail' | sort -u | tr '\n' ' ' || true)
  [ -n "$checked" ] || problems+=("$program: no checked function (-D_FORTIFY_SOURCE=2)")
  echo "$program: $checked"
done
if [ "${#problems[@]}" -ne 0 ]; then
  printf 'FAIL: %s\n' "${problems[@]}" >&2
  exit 1
fi
echo "hardened: $*"
