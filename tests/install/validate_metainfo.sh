#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# appstreamcli validate --pedantic on the metainfo METAINFO: fails on any
# error, warning, info or pedantic hint whose tag is not among ACCEPTED (the
# ones docs/packaging.md lists with the reason).
#   validate_metainfo.sh APPSTREAMCLI METAINFO [ACCEPTED_TAG...]
set -uo pipefail
appstreamcli=$1 metainfo=$2
shift 2
report=$("$appstreamcli" validate --no-net --pedantic "$metainfo" 2>&1)
status=$?
echo "$report"
[ "$status" -eq 0 ] || { echo "FAIL: appstreamcli validate exited $status"; exit 1; }
unexpected=$(grep -E '^[EWIP]: ' <<<"$report" | while read -r _ _ tag _; do
  accepted=no
  for ok in "$@"; do [ "$tag" = "$ok" ] && accepted=yes; done
  [ "$accepted" = yes ] || echo "$tag"
done)
[ -z "$unexpected" ] || { echo "FAIL: not accepted: $unexpected"; exit 1; }
