#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Loads the bash completion of quillvane-cli (COMPLETION) into this shell and
# checks its answers as bash would ask for them on a TAB, and that it offers
# every long option of the built program's --help (CLI).
#   check_bash_completion.sh COMPLETION CLI
set -uo pipefail
completion=$1 cli=$2
# shellcheck source=/dev/null
source "$completion"
help=$("$cli" --help) || { echo "FAIL: $cli --help did not run"; exit 1; }

failures=0

# The completions offered for the command line LINE, sorted, on one line. Its
# words are split on blanks as bash splits them (with "=" a word of its own,
# as in 'quillvane-cli --method = st' for --method=st); a trailing blank
# starts an empty word.
answers() {
  local line=$1
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quillvane_cli
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd' ' -
}

expect() {
  local line=$1 want=$2 got
  got=$(answers "$line")
  if [ "$got" != "$want" ]; then
    echo "FAIL: '$line<TAB>' offers '$got', expected '$want'"
    failures=$((failures + 1))
  fi
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir pages
touch page.html pages/index.html -- -dash.html

#      command line                               offered
expect 'quillvane-cli --me'                        '--method'
expect 'quillvane-cli --method '                   'string write'
expect 'quillvane-cli --method w'                  'write'
expect 'quillvane-cli -m s'                        'string'
expect 'quillvane-cli --method ='                  'string write'
expect 'quillvane-cli --method = st'               'string'
expect 'quillvane-cli --no'                        '--no-delimiters'
expect 'quillvane-cli --re'                        '--reverse'
expect 'quillvane-cli -m write pa'                 'page.html pages'
expect 'quillvane-cli pages/'                      'pages/index.html'
expect 'quillvane-cli --width '                    ''
expect 'quillvane-cli --name '                     ''
expect 'quillvane-cli -- -'                        '-dash.html'
expect 'quillvane-cli -'                           '--help --method --name --no-delimiters --parent-paths --reverse --root --strip --version --width --yes -h -m -n -r -s -w -y'
expect 'quillvane-cli -r --ro'                     '--root'
expect 'quillvane-cli -r --root '                  'pages'

# Every long option the program documents is offered after "--".
offered=" $(answers 'quillvane-cli --') "
documented=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[ -n "$documented" ] || { echo "FAIL: no long option in --help"; exit 1; }
for option in $documented; do
  if [[ $offered != *" $option "* ]]; then
    echo "FAIL: --help documents $option, which the completion does not offer"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "completion answers as expected"
