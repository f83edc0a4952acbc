#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quillvane --help and --version print and exit, with or without a display,
# before any window could open. Usage: information_options.sh QUILLVANE VERSION
set -u
program=$1
version=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Run the program with a display (the offscreen platform, on which a window
# would open and wait for a user) or without any. A program that opened its
# window instead of answering is ended by timeout's generous deadline and
# fails the case; the deadline plays no part when it answers.
run() {
    local display=$1
    shift
    if [ "$display" = with ]; then
        env QT_QPA_PLATFORM=offscreen timeout 60 "$program" "$@"
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$program" "$@"
    fi
}

# check DISPLAY EXPECTED_STATUS EXPECTED_FIRST_LINE EXPECTED_STDERR ARGS...
check() {
    local display=$1 want_status=$2 want_first=$3 want_err=$4
    shift 4
    run "$display" "$@" >"$scratch/out" 2>"$scratch/err"
    local status=$?
    local first
    first=$(head -n 1 "$scratch/out")
    local err
    err=$(cat "$scratch/err")
    if [ "$status" != "$want_status" ] || [ "$first" != "$want_first" ] || [[ "$err" != $want_err ]]; then
        echo "FAIL ($display display) quillvane $*: status $status (want $want_status)," \
             "first line '$first' (want '$want_first'), stderr '$err' (want '$want_err')"
        failures=$((failures + 1))
    fi
}

for display in with without; do
    check "$display" 0 "quillvane (Quillvane) $version" "" --version
    check "$display" 0 "Usage: quillvane [OPTION]" "" --help
    check "$display" 0 "Usage: quillvane [OPTION]" "" -h
    # Wherever it stands among the toolkit's options.
    check "$display" 0 "quillvane (Quillvane) $version" "" -style fusion --version
done
# After "--" nothing is an option: without a display the window cannot open.
check without 1 "" "*display*" -- --version

# The whole texts: the version's licence lines, and every option in the help.
run without --version >"$scratch/out" 2>/dev/null
grep -q '^License GPLv3+' "$scratch/out" || { echo "FAIL: --version names no licence"; failures=$((failures + 1)); }
run without --help >"$scratch/out" 2>/dev/null
for option in '-h, --help' '--version'; do
    grep -qF -- "$option" "$scratch/out" || { echo "FAIL: --help lacks $option"; failures=$((failures + 1)); }
done

# Output that cannot be written is an error, not a silent success.
if [ -w /dev/full ]; then
    run without --version >/dev/full 2>"$scratch/err"
    status=$?
    if [ "$status" != 1 ] || ! grep -q '^quillvane: write error' "$scratch/err"; then
        echo "FAIL: --version to a full device: status $status, stderr '$(cat "$scratch/err")'"
        failures=$((failures + 1))
    fi
fi

[ "$failures" = 0 ] && echo "all cases passed"
exit $((failures > 0))
