#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders each manual page given (as installed, gzip-compressed) the way man
# shows it, with every warning of groff and man on: any message fails. Then
# checks that the help2man page of quillvane-cli has its options and the
# sections that its include file adds.
#   check_man_pages.sh PAGE...
set -uo pipefail
failures=0
for page in "$@"; do
  messages=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$messages" ]; then
    echo "FAIL: $page renders with warnings:"
    echo "$messages"
    failures=$((failures + 1))
  fi
  case $(basename "$page") in
    quillvane-cli.1*)
      text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
      for needle in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES "SEE ALSO" \
                    --method --width quillvane-cli; do
        if ! grep -qF -- "$needle" <<<"$text"; then
          echo "FAIL: $page has no '$needle'"
          failures=$((failures + 1))
        fi
      done
      ;;
  esac
done
[ "$failures" -eq 0 ] || exit 1
echo "manual pages render clean: $*"
