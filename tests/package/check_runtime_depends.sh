#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that a package's Depends bring everything its programs load, even
# when recommended packages are not installed (apt --no-install-recommends):
# the package of every shared library the given ELF files load (ldd, against
# this machine's libraries) must be among the Depends or what they depend on,
# followed through Depends and Pre-Depends alone (apt-cache depends).
#   check_runtime_depends.sh DEPENDS FILE...
# DEPENDS is a control field's value, e.g. "libc6 (>= 2.34), libstdc++6";
# this project's own packages in it (quillvane*) are left to the caller,
# which adds their Depends to DEPENDS.
set -euo pipefail
depends=$1
shift

# The names in the field, alternatives included, without versions.
mapfile -t direct < <(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/:any//' -e 's/[[:space:]]//g' |
  grep -v '^$' | grep -v '^quillvane' | sort -u)
[ "${#direct[@]}" -gt 0 ] || { echo "FAIL: no dependency in '$depends'" >&2; exit 1; }
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
            --no-replaces --no-enhances "${direct[@]}" | grep -v '^ ' | grep -v '^<' | sort -u)

# The Debian package holding a library file, whichever of /lib and /usr/lib
# (the same folder on a merged /usr) dpkg recorded it under.
owner() {
  local path=$1 candidate
  for candidate in "$path" "$(readlink -f "$path")" "${path/#\/usr\/lib\//\/lib\/}" "${path/#\/lib\//\/usr\/lib\/}"; do
    if dpkg -S "$candidate" >/dev/null 2>&1; then
      dpkg -S "$candidate" | head -n1 | cut -d: -f1
      return 0
    fi
  done
  echo "?"
}

problems=()
for file in "$@"; do
  # A file of this machine (a plugin) must come with the Depends itself.
  if dpkg -S "$file" >/dev/null 2>&1; then
    package=$(owner "$file")
    grep -qx "$package" <<<"$closure" || problems+=("$file is in $package, which the Depends do not bring")
  fi
  libraries=$(ldd "$file" | awk '/=>/ && $3 ~ /^\// {print $3} /^[[:space:]]*\/.*\(0x/ {print $1}' | sort -u)
  for library in $libraries; do
    package=$(owner "$library")
    if [ "$package" = "?" ]; then
      problems+=("$file loads $library, which no Debian package holds")
    elif ! grep -qx "$package" <<<"$closure"; then
      problems+=("$file loads $library from $package, which the Depends do not bring")
    fi
  done
  if ldd "$file" | grep -q 'not found'; then
    problems+=("$file: $(ldd "$file" | grep 'not found' | tr '\n' ' ')")
  fi
done
if [ "${#problems[@]}" -ne 0 ]; then
  printf 'FAIL: %s\n' "${problems[@]}" >&2
  exit 1
fi
echo "every library of $* comes with: ${direct[*]}"
