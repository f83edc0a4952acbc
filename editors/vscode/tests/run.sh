#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The extension's tests:  editors/vscode/tests/run.sh BUILD_WEB TOOLS
# installs the build tools (npm ci in editors/vscode) and the test tools
# (install.sh into TOOLS), makes the .vsix (target quillvane_vsix of the
# configured web build BUILD_WEB), then runs the text tests, the case
# tables through the .vsix's own bundle on an in-memory editor, and the
# extension in code-server, once in each extension host: node's, and the
# browser's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
extension=$(dirname "$here")
build=$(cd "$1" && pwd)
tools=$(mkdir -p "$2" && cd "$2" && pwd)

if ! (cd "$extension" && npm ls --silent >/dev/null 2>&1); then
  (cd "$extension" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
"$here/install.sh" "$tools"
nice cmake --build "$build" --target quillvane_vsix
vsix=("$build"/quillvane-vscode-*.vsix)

node --test "$here/text.test.mjs"
QUILLVANE_EXTENSION=$build/editors/vscode/work/extension node --test "$here/cases.test.mjs"
for kind in node web; do
  echo "-- the extension in code-server, in the $kind extension host"
  QUILLVANE_VSIX=${vsix[0]} QUILLVANE_EDITOR_TOOLS=$tools QUILLVANE_EXTENSION_KIND=$kind \
    QUILLVANE_PACKAGE=$build/editors/vscode/work/node_modules/quillvane \
    node --test --test-concurrency=1 "$here/editor.test.mjs"
done
