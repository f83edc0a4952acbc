#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_hardening.sh must tell a hardened program from one that lacks any
# one of the flags: a small program built with all of them passes, and built
# with each flag undone it fails, naming what is missing.
#   check_hardening_detects.sh CXX WORK_DIR
set -euo pipefail
cxx=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
# An array on the stack (the stack protector guards it) and formatting into
# it (the checked variants replace the calls).
cat >"$work/program.cpp" <<'CPP'
#include <cstdio>
int main(int argc, char** argv) {
    char text[64];
    std::snprintf(text, sizeof text, "%s", argv[0]);
    std::printf("%s %d\n", text, argc);
    return 0;
}
CPP
hardened=(-O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fPIE -pie -Wl,-z,relro -Wl,-z,now)

"$cxx" "${hardened[@]}" -o "$work/hardened" "$work/program.cpp"
"$here/check_hardening.sh" "$work/hardened" >"$work/hardened.log" 2>&1 ||
  { cat "$work/hardened.log"; fail "a program built with every flag is reported unhardened"; }

# flags added after the hardened ones | what the report must say
cases=(
  "-fno-stack-protector|no stack protector"
  "-U_FORTIFY_SOURCE|no checked function"
  "-Wl,-z,lazy|not bound at start-up"
  "-Wl,-z,norelro|no GNU_RELRO segment"
  "-fno-pie -no-pie|not a position-independent executable"
)
for case in "${cases[@]}"; do
  flags=${case%%|*} message=${case#*|}
  # shellcheck disable=SC2086
  "$cxx" "${hardened[@]}" $flags -o "$work/program" "$work/program.cpp"
  if "$here/check_hardening.sh" "$work/program" >"$work/program.log" 2>&1; then
    fail "built with $flags, the program is reported hardened"
  fi
  grep -q "$message" "$work/program.log" ||
    { cat "$work/program.log"; fail "built with $flags, the report does not say '$message'"; }
  # The report names that fault alone.
  [ "$(grep -c '^FAIL' "$work/program.log")" -eq 1 ] ||
    { cat "$work/program.log"; fail "built with $flags, more than one fault is reported"; }
  echo "$flags: $message"
done
