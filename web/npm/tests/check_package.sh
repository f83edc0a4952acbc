#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tests the npm package from its tarball as a user gets it:
#   web/npm/tests/check_package.sh BUILD_WEB [NODE...]
# installs BUILD_WEB/quillvane-*.tgz into a scratch folder, runs the package's
# tests there under each NODE given (default: the node on PATH), checks the
# types with tsc --strict, and runs one esbuild bundle in headless chromium.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
nodes=("$@")
[ "${#nodes[@]}" -eq 0 ] && nodes=(node)
tarballs=("$build"/quillvane-*.tgz)
[ "${#tarballs[@]}" -eq 1 ] && [ -f "${tarballs[0]}" ] || {
  echo "want one $build/quillvane-*.tgz (cmake --build --preset web --target quillvane_npm_tarball)" >&2; exit 1; }

if ! (cd "$here" && npm ls --silent >/dev/null 2>&1); then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillvane-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp "$here"/consumer/* "$scratch"/
(cd "$scratch" && npm install --no-audit --no-fund --offline "${tarballs[0]}" >/dev/null)
for node in "${nodes[@]}"; do
  echo "-- the package under $("$node" --version) ($node)"
  QUILLVANE_PACKAGE_SCRATCH=$scratch "$node" --test "$here/package.test.mjs"
done
echo "-- the types, tsc --strict"
(cd "$scratch" && "$here/node_modules/.bin/tsc" -p tsconfig.json)
echo "-- an esbuild bundle in chromium"
QUILLVANE_PACKAGE_SCRATCH=$scratch node --test "$here/bundle.test.mjs"
