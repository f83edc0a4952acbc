#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build in BUILD_DIR into a scratch root under WORK_DIR (as under
# /usr) and runs appstreamcli compose on it, as a distribution's catalogue
# builder would: the component ID must come out in the catalogue, without
# errors, with its icon cached at 64 pixels and more. The only hint compose
# may give is the pedantic one about the capitals in the ID, which is the
# application id on purpose (docs/packaging.md).
#   check_appstream.sh BUILD_DIR WORK_DIR ID
set -euo pipefail
build=$1 work=$2 id=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
set +e
appstreamcli compose --no-net --no-color --print-report=full --prefix=/usr \
  --origin=quillvane --result-root="$work/out" --hints-dir="$work/hints" "$work/root" \
  2>&1 | tee "$work/compose.log"
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || fail "appstreamcli compose exited $status"
hints=$(sed -n 's/^ *- tag: //p' "$work/hints/quillvane.hints.yaml" | grep -vx 'asv-cid-contains-uppercase-letter') &&
  fail "compose gives hints: $hints"

catalogue=$(find "$work/out" -name 'quillvane.xml.gz' | head -1)
[ -n "$catalogue" ] || fail "no catalogue quillvane.xml.gz under $work/out"
text=$(gzip -dc "$catalogue")
grep -qF "<id>$id</id>" <<<"$text" || { echo "$text"; fail "$id is not in the catalogue"; }
for size in 64 128; do
  grep -qE "<icon type=\"cached\" width=\"$size\" height=\"$size\"" <<<"$text" ||
    { echo "$text"; fail "the catalogue has no ${size} px icon for $id"; }
  icon=$(find "$work/out" -path "*/${size}x${size}/*.png" | head -1)
  [ -n "$icon" ] || fail "no ${size}x${size} icon cached under $work/out"
done
echo "the catalogue lists $id with its icons"
