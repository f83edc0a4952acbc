#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need, skipping those
# already present, then configures and builds into ./build. Sourced by
# run.sh and test.sh; test.sh also uses the extra builds below:
#   ./build-sanitize     Debug, AddressSanitizer + UndefinedBehaviorSanitizer:
#                        the engine, cli, window layer and dialog tests
#   ./build-fuzz         clang, the fuzzers (libFuzzer) alone
#   ./build-windows-x64  mingw-w64, the Windows programs and their tests,
#   ./build-windows-x86  run under Wine (the presets of CMakePresets.json)
set -euo pipefail

# The clang runtime (libFuzzer, the sanitizers) comes on top of these, in the
# version of the clang installed: see quillvane_clang_runtime.
QUILLVANE_PACKAGES=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqscintilla2-qt6-dev fonts-dejavu-core
  qt6-base-private-dev libxcb1-dev fonts-liberation fonts-noto-core
  xvfb xauth xdotool xclip x11-utils openbox
  imagemagick qt6ct
  clang
  desktop-file-utils appstream appstream-compose python3
  help2man man-db dpkg-dev lintian file
  nsis unzip
  valgrind
  neovim
)

# The Windows stage of test.sh alone needs these: the cross compilers
# (x86_64 and i686, with their binutils), Wine to run the tests, and
# GoogleTest's sources to build it for Windows; Xvfb, xdotool and xclip (in
# the list above too) for the Windows window's end-to-end test. The Linux
# build needs none.
QUILLVANE_WINDOWS_PACKAGES=(mingw-w64 wine wine64 googletest xvfb xdotool xclip)

# The runtime package matching the installed clang's major version, e.g.
# libclang-rt-14-dev for clang 14; empty when clang is not installed.
quillvane_clang_runtime() {
  local major
  major=$(clang -dumpversion 2>/dev/null | cut -d. -f1) || true
  if [ -n "$major" ]; then echo "libclang-rt-$major-dev"; fi
}

# The packages of the arguments that are not installed.
quillvane_missing_packages() {
  local pkg missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]}"
}

# Installs what is missing: the packages above, then the clang runtime that
# matches the clang they brought.
quillvane_install_missing() {
  quillvane_install_packages "${QUILLVANE_PACKAGES[@]}"
  # shellcheck disable=SC2046
  quillvane_install_packages $(quillvane_clang_runtime)
}

# Installs those of the packages given that are missing, through sudo when
# not run as root: apt-get is the only command that needs it.
quillvane_install_packages() {
  local missing
  missing=$(quillvane_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Missing packages: $missing (install sudo, or install them as root)" >&2; return 1
    fi
  fi
  echo "Installing: $missing"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

quillvane_root() {
  cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}

QUILLVANE_JOBS=${QUILLVANE_JOBS:-$(nproc)}

quillvane_build() {
  local root
  root=$(quillvane_root)
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  nice cmake --build "$root/build" -j "$QUILLVANE_JOBS"
}

# -fsanitize-recover=vptr: the vptr check reports through the runtime's
# suppression list (tests/sanitize/ubsan.supp) and still stops the run, since
# the tests run with UBSAN_OPTIONS=halt_on_error=1; every other check aborts
# at once. _GLIBCXX_ASSERTIONS adds the standard library's bounds checks,
# which AddressSanitizer cannot make inside an allocation.
QUILLVANE_SANITIZE_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer \
-fno-sanitize-recover=undefined -fsanitize-recover=vptr -D_GLIBCXX_ASSERTIONS"

# The test folders under tests/ whose programs (tests/NAME builds NAME_tests)
# the sanitizer build builds and runs.
QUILLVANE_SANITIZE_SUITES=(engine cli platform dialog)

quillvane_build_sanitize() {
  local root
  root=$(quillvane_root)
  cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$QUILLVANE_SANITIZE_FLAGS" \
    -DQUILLVANE_BUILD_WINDOW=ON -DQUILLVANE_BUILD_BENCHMARKS=OFF >/dev/null
  nice cmake --build "$root/build-sanitize" -j "$QUILLVANE_JOBS" \
    --target "${QUILLVANE_SANITIZE_SUITES[@]/%/_tests}"
}

# The sanitizers' run-time options for the tests of build-sanitize and for
# the fuzzer: stop at the first report, with its stack.
quillvane_sanitizer_env() {
  local supp
  supp=$(quillvane_root)/tests/sanitize
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_string_checks=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
}

# The fuzzers build-fuzz builds; tests/fuzz adds a test fuzz.NAME for each.
QUILLVANE_FUZZERS=(engine_fuzzer cli_options_fuzzer reverse_fuzzer)

# How long each fuzz test runs its fuzzer, in seconds; the fuzz stage of
# test.sh takes about their sum.
#   QUILLVANE_FUZZ_ENGINE_SECONDS  the engine fuzzer (default 45)
#   QUILLVANE_FUZZ_CLI_SECONDS     the command-line parsing fuzzer (default 20)
#   QUILLVANE_FUZZ_REVERSE_SECONDS the reverse engine fuzzer (default 30)
quillvane_build_fuzz() {
  local root
  root=$(quillvane_root)
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLVANE_FUZZ=ON \
    -DQUILLVANE_FUZZ_ENGINE_SECONDS="${QUILLVANE_FUZZ_ENGINE_SECONDS:-45}" \
    -DQUILLVANE_FUZZ_CLI_SECONDS="${QUILLVANE_FUZZ_CLI_SECONDS:-20}" \
    -DQUILLVANE_FUZZ_REVERSE_SECONDS="${QUILLVANE_FUZZ_REVERSE_SECONDS:-30}" \
    -DQUILLVANE_BUILD_WINDOW=OFF -DQUILLVANE_BUILD_BENCHMARKS=OFF >/dev/null
  nice cmake --build "$root/build-fuzz" -j "$QUILLVANE_JOBS" --target "${QUILLVANE_FUZZERS[@]}"
}

# The Windows programs and their tests, cross-compiled with a preset of
# CMakePresets.json (windows-x64 or windows-x86) into ./build-PRESET.
quillvane_build_windows() {
  local root preset=$1
  root=$(quillvane_root)
  (cd "$root" && cmake --preset "$preset" >/dev/null &&
    nice cmake --build --preset "$preset" -j "$QUILLVANE_JOBS")
}

# True when Wine can run 32-bit programs (Debian's wine32:i386).
quillvane_have_wine32() {
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'
}

# True when this machine's kernel runs 32-bit x86 programs at all: some
# kernels and sandboxes are built without that, and then wine32 installs but
# cannot start ("Exec format error"). Asked of a 32-bit program of 92 bytes,
# written here, that only calls exit(0).
quillvane_kernel_runs_i386() {
  local probe status
  probe=$(mktemp "${TMPDIR:-/tmp}/quillvane-i386.XXXXXX")
  python3 - "$probe" <<'PROBE'
import struct, sys
code = bytes.fromhex("b801000000" "bb00000000" "cd80")  # exit(0)
base, size = 0x08048000, 52 + 32 + len(code)
header = b"\x7fELF\x01\x01\x01" + bytes(9) + struct.pack(
    "<HHIIIIIHHHHHH", 2, 3, 1, base + 84, 52, 0, 0, 52, 32, 1, 0, 0, 0)
program = struct.pack("<IIIIIIII", 1, 0, base, base, size, size, 5, 0x1000)
open(sys.argv[1], "wb").write(header + program + code)
PROBE
  chmod +x "$probe"
  "$probe" >/dev/null 2>&1 && status=0 || status=1
  rm -f "$probe"
  return "$status"
}

# Adds the i386 architecture and wine32:i386, which changes the system's
# package set: only in CI (CI=true) or when QUILLVANE_INSTALL_WINE32=1 asks
# for it. Fails, changing nothing, otherwise.
quillvane_install_wine32() {
  quillvane_have_wine32 && return 0
  if [ "${CI:-}" != "true" ] && [ "${QUILLVANE_INSTALL_WINE32:-}" != "1" ]; then
    return 1
  fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq wine32:i386
}

# The web stage of test.sh alone needs these: Debian's emscripten (the
# engine as WebAssembly, preset "web"), chromium and firefox-esr (the page's
# tests, run headless through puppeteer-core); node and npm come with them
# or are already there (quillvane_install_web).
QUILLVANE_WEB_PACKAGES=(emscripten chromium firefox-esr)

# Installs the web stage's packages, and node with npm when there is no
# node: a newer node installed otherwise is kept.
quillvane_install_web() {
  quillvane_install_packages "${QUILLVANE_WEB_PACKAGES[@]}"
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    quillvane_install_packages nodejs npm
  fi
}

# The browser edition (./build-web, preset "web"): the WebAssembly engine,
# quillvane.html and the folder form; the tests' npm packages as
# web/package-lock.json pins them (no browser is downloaded: the tests use
# Debian's chromium). Debian's emscripten finds its acorn module through
# NODE_PATH when the node on PATH is not Debian's own.
quillvane_build_web() {
  local root
  root=$(quillvane_root)
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  # The page bundles the code view from node_modules: installed first.
  if ! (cd "$root/web" && npm ls --silent >/dev/null 2>&1); then
    (cd "$root/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund) || return
  fi
  (cd "$root" && cmake --preset web >/dev/null &&
    nice cmake --build --preset web -j "$QUILLVANE_JOBS")
}
