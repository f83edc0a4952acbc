#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build in BUILD_DIR with cpack into WORK_DIR
# and checks it as a packager would: its control fields (Depends worked out
# from the shared libraries), lintian, its file list against EXPECTED_FILES,
# and the programs unpacked into a throw-away root, run from there.
#   check_deb.sh BUILD_DIR WORK_DIR VERSION EXPECTED_FILES
set -euo pipefail
build=$1 work=$2 version=$3 expected=$4

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb=$work/out/quillvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls -l "$work/out"; fail "no $deb"; }
echo "built $deb"

# Control fields.
dpkg-deb -f "$deb" Package Version Section Priority Maintainer Depends Recommends
[ "$(dpkg-deb -f "$deb" Package)" = quillvane ] || fail "Package is not quillvane"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6widgets6 libqscintilla2-qt6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib (dpkg-shlibdeps not run?): $depends"
done
description=$(dpkg-deb -f "$deb" Description)
[ "$(wc -l <<<"$description")" -gt 3 ] || fail "no long description: $description"

# lintian: no error and no warning (the infos it shows are explained in
# docs/packaging.md).
echo "lintian:"
status=0
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || status=$?
grep -v 'root privileges' "$work/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (exit $status)"

# The file list, without the folders and the version.
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$work/files.txt"
if ! diff -u <(sed -e '/^#/d' -e '/^$/d' "$expected" | sort) "$work/files.txt"; then
  fail "the package's files differ from $expected (- expected, + packaged)"
fi

# Unpacked into a throw-away root, the programs run from there.
root=$work/root
dpkg-deb -x "$deb" "$root"
"$root/usr/bin/quillvane-cli" --version | tee "$work/version.txt"
grep -q "$version" "$work/version.txt" || fail "the unpacked quillvane-cli --version does not say $version"
out=$(printf '<p>a</p>' | "$root/usr/bin/quillvane-cli" --no-delimiters -m write)
[[ $out == *'Response.Write("<p>a</p>")'* ]] || fail "the unpacked quillvane-cli converts to '$out'"
echo "package checked"
