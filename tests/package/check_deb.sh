#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages of the build in BUILD_DIR with cpack into
# WORK_DIR and checks them as a packager would:
#   quillvane-cli  depends on the C++ runtime alone;
#   quillvane      depends on quillvane-cli of the same version and on all
#                  the window needs to start, the toolkit's X11 platform
#                  plugin included, recommended packages left out;
#   quillvane-dev  the engine's static library, headers and CMake package,
#                  stripped of debugging data, no Depends; a program builds
#                  against it unpacked;
# each: its control fields, lintian (no error, no warning, no hardening
# note), its file list against FILES_DIR/deb_files_<package>.txt, its
# programs hardened; both unpacked into a throw-away root and run from there.
#   check_deb.sh BUILD_DIR WORK_DIR VERSION FILES_DIR
set -euo pipefail
build=$1 work=$2 version=$3 files_dir=$4
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
arch=$(dpkg --print-architecture)
packages=(quillvane-cli quillvane quillvane-dev)
for package in "${packages[@]}"; do
  deb=$work/out/${package}_${version}_${arch}.deb
  [ -f "$deb" ] || { ls -l "$work/out"; fail "no $deb"; }
done
extra=$(find "$work/out" -maxdepth 1 -name '*.deb' | grep -Ev "/(quillvane-cli|quillvane|quillvane-dev)_${version}_${arch}\.deb$" || true)
[ -z "$extra" ] || fail "cpack wrote packages nobody asked for: $extra"

deb_of() { echo "$work/out/${1}_${version}_${arch}.deb"; }
field() { dpkg-deb -f "$(deb_of "$1")" "$2"; }
# The package names of a Depends field, versions and alternatives dropped.
names() { tr ',|' '\n\n' <<<"$1" | sed -e 's/(.*)//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u; }

for package in "${packages[@]}"; do
  deb=$(deb_of "$package")
  echo "== $deb"
  dpkg-deb -f "$deb" Package Source Version Section Priority Maintainer Depends Recommends
  [ "$(field "$package" Package)" = "$package" ] || fail "$deb: Package is not $package"
  [ "$(field "$package" Version)" = "$version" ] || fail "$deb: Version is not $version"
  description=$(field "$package" Description)
  [ "$(wc -l <<<"$description")" -gt 3 ] || fail "$deb: no long description: $description"

  # lintian: no error and no warning (the infos it shows are explained in
  # docs/packaging.md), and none of its hardening notes.
  status=0
  lintian --display-info --fail-on error,warning "$deb" >"$work/lintian-$package.txt" 2>&1 || status=$?
  grep -v 'root privileges' "$work/lintian-$package.txt" || true
  [ "$status" -eq 0 ] || fail "lintian reports errors or warnings for $package (exit $status)"
  if grep -q 'hardening-' "$work/lintian-$package.txt"; then
    fail "lintian finds $package's programs not hardened"
  fi

  # The file list, without the folders.
  dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$work/files-$package.txt"
  expected=$files_dir/deb_files_$package.txt
  if ! diff -u <(sed -e '/^#/d' -e '/^$/d' "$expected" | sort) "$work/files-$package.txt"; then
    fail "the files of $package differ from $expected (- expected, + packaged)"
  fi
done

# Summaries a package list tells apart.
summaries=$(for package in "${packages[@]}"; do field "$package" Description | head -n1; done)
[ "$(sort -u <<<"$summaries" | wc -l)" -eq "${#packages[@]}" ] || fail "two packages share a summary: $summaries"

# quillvane-cli: the C++ runtime and nothing else, so that a script does not
# bring in the toolkit.
cli_depends=$(field quillvane-cli Depends)
unexpected=$(names "$cli_depends" | grep -Evx 'libc6|libgcc-s1|libstdc\+\+6' || true)
[ -z "$unexpected" ] || fail "quillvane-cli depends on more than the C++ runtime: $unexpected"
names "$cli_depends" | grep -qx 'libstdc++6' || fail "quillvane-cli does not depend on libstdc++6: $cli_depends"

# quillvane: quillvane-cli of this very version and the libraries
# dpkg-shlibdeps found.
window_depends=$(field quillvane Depends)
grep -Eq "(^|, )quillvane-cli \(= ${version//./\\.}\)(,|$)" <<<"$window_depends" ||
  fail "quillvane does not depend on quillvane-cli (= $version): $window_depends"
for name in libqt6widgets6 libqscintilla2-qt6-15 libc6 libstdc++6; do
  names "$window_depends" | grep -qx -- "$name" || fail "quillvane's Depends lack $name: $window_depends"
done

# Unpacked into a throw-away root: the programs hardened, everything they
# load brought by their Depends, and they run from there.
root=$work/root
for package in "${packages[@]}"; do
  dpkg-deb -x "$(deb_of "$package")" "$root"
done
"$here/check_hardening.sh" "$root/usr/bin/quillvane-cli" "$root/usr/bin/quillvane"

"$here/check_runtime_depends.sh" "$cli_depends" "$root/usr/bin/quillvane-cli"
# The toolkit loads its X11 platform plugin when the window opens: that
# plugin's package and everything it loads must come with the Depends too.
plugin=$(dpkg -S '*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null | sed -n 's/^[^:]*:[^:]*: //p' | head -n1 || true)
[ -n "$plugin" ] || fail "no Debian package holds the toolkit's X11 platform plugin (qt6/plugins/platforms/libqxcb.so)"
"$here/check_runtime_depends.sh" "$window_depends, $cli_depends" "$root/usr/bin/quillvane" "$plugin"
# The check itself: the C++ runtime alone does not bring the toolkit.
if "$here/check_runtime_depends.sh" "$cli_depends" "$root/usr/bin/quillvane" >"$work/short_depends.txt" 2>&1; then
  fail "check_runtime_depends.sh accepts the window program with quillvane-cli's Depends alone"
fi
grep -q 'libqt6widgets6' "$work/short_depends.txt" ||
  { cat "$work/short_depends.txt"; fail "check_runtime_depends.sh does not name the toolkit missing"; }

"$root/usr/bin/quillvane-cli" --version | tee "$work/version.txt"
grep -q "$version" "$work/version.txt" || fail "the unpacked quillvane-cli --version does not say $version"
out=$(printf '<p>a</p>' | "$root/usr/bin/quillvane-cli" --no-delimiters -m write)
[[ $out == *'Response.Write("<p>a</p>")'* ]] || fail "the unpacked quillvane-cli converts to '$out'"

# quillvane-dev: nothing to load at run time; a program builds against the
# unpacked library (its debugging data stripped, its symbols kept) with
# find_package, and converts.
[ -z "$(field quillvane-dev Depends)" ] || fail "quillvane-dev has Depends: $(field quillvane-dev Depends)"
[ "$(field quillvane-dev Section)" = libdevel ] || fail "quillvane-dev is not in section libdevel"
if readelf -S "$root/usr/lib/libquillvane_engine.a" | grep -q '\.debug_'; then
  fail "the packaged static library keeps its debugging data"
fi
cmake -S "$here/../install/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$root/usr" \
  -DCMAKE_BUILD_TYPE=Release >"$work/consumer.log" 2>&1 &&
  cmake --build "$work/consumer" >>"$work/consumer.log" 2>&1 ||
  { cat "$work/consumer.log"; fail "a program does not build against the unpacked quillvane-dev"; }
out=$(printf '<p>a</p>' | "$work/consumer/consumer" write)
[[ $out == *'Response.Write("<p>a</p>")'* ]] || fail "the program built on quillvane-dev converts to '$out'"
echo "packages checked"
