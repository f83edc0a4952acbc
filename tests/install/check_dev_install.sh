#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The library for other programs as another program sees it: cmake --install
# of the component dev into a scratch prefix, then a small program
# (consumer/) configured against that prefix alone with find_package, built,
# and run on the same inputs as quillvane-cli, byte for byte; a request for
# another major version refused.
#   check_dev_install.sh BUILD_DIR WORK_DIR QUILLVANE_CLI CXX_COMPILER CXX_FLAGS
set -euo pipefail
build=$1 work=$2 cli=$3 cxx=$4 cxx_flags=$5
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --component dev --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install --component dev failed"; }

# Everything the consumer needs is in the prefix: no path into the source or
# build tree is written into the installed package files.
if grep -rlF -e "$source_dir" -e "$build" "$prefix/lib/cmake"; then
  fail "the installed CMake package names the source or build folder"
fi
for header in engine/common/conversion_limits.h engine/forward/convert.h \
              engine/reverse/reverse.h engine/reverse/reverse_includes.h; do
  [ -f "$prefix/include/quillvane/$header" ] || fail "not installed: include/quillvane/$header"
done

configure() {
  cmake -S "$here/consumer" -B "$1" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_BUILD_TYPE=Release "${@:2}"
}
configure "$work/consumer" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "find_package(Quillvane 1.0 CONFIG REQUIRED) failed"; }
cmake --build "$work/consumer" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "the consumer does not build against the installed library"; }
consumer=$work/consumer/consumer

# SameMajorVersion: 1.x is found for 1.0, a request for 2.0 is refused.
if configure "$work/consumer-2" -DQUILLVANE_WANTED=2.0 >"$work/configure-2.log" 2>&1; then
  fail "find_package(Quillvane 2.0) accepted version 1"
fi
grep -q 'version' "$work/configure-2.log" || { cat "$work/configure-2.log"; fail "no version named in the refusal"; }

# The same bytes as quillvane-cli: both methods, then the way back of the
# generated code and of hand-written code, then a refusal in the same words.
n=0
same() {  # same MODE CLI_OPTIONS... <<< input
  n=$((n + 1))
  cat >"$work/in$n"
  "$consumer" "$1" <"$work/in$n" >"$work/lib$n" || fail "consumer $1 failed on input $n"
  "$cli" "${@:2}" <"$work/in$n" >"$work/cli$n" || fail "quillvane-cli ${*:2} failed on input $n"
  cmp "$work/lib$n" "$work/cli$n" || fail "consumer $1 and quillvane-cli ${*:2} differ on input $n"
}
page=$'<p class="a">Hi "you" 100%</p>\r\n\t<b>%></b>\n\xc3\xa9\xff'
same write -m write <<<"$page"
same string -m string <<<"$page"
"$cli" -m write <<<"$page" >"$work/generated.asp"
same reverse --reverse <"$work/generated.asp"
same reverse --reverse <<<$'<html>\r\n<% For i = 1 To 3 %><li><%= i * 2 %></li><% Next %>\r\n</html>'

printf '<%% Response.Write Request("x") %%>\r\n' >"$work/refused.asp"
"$consumer" reverse <"$work/refused.asp" 2>"$work/lib-refusal" && fail "the consumer accepts Request(...)"
"$cli" --reverse <"$work/refused.asp" 2>"$work/cli-refusal" && fail "quillvane-cli accepts Request(...)"
diff <(sed 's/^quillvane-cli: //' "$work/cli-refusal") "$work/lib-refusal" ||
  fail "the refusal differs from quillvane-cli's"
grep -q '^line 1, column ' "$work/lib-refusal" || fail "no line and column in: $(cat "$work/lib-refusal")"
[ "$n" -eq 4 ] || fail "$n inputs compared, not 4"
echo "the installed library builds a program and gives quillvane-cli's bytes"
