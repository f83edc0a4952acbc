# bash completion for quillvane-cli: its options, the values of --method,
# folders for --root, and file names for the input.

_quillvane_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    # --method=VALUE arrives as three words: --method, "=", VALUE.
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -- ]]; then
            _quillvane_cli_files "$cur"
            return 0
        fi
    done

    case $prev in
        -m | --method)
            mapfile -t COMPREPLY < <(compgen -W 'string write' -- "$cur")
            return 0
            ;;
        -n | --name | -w | --width)
            COMPREPLY=()
            return 0
            ;;
        --root)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            return 0
            ;;
    esac

    # A lone "-" is an option begun (standard input is then given as the
    # last word, where nothing is left to complete).
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--method --name --width --strip
            --no-delimiters --yes --reverse --root --parent-paths --help --version
            -m -n -w -s -y -r -h' -- "$cur")
        return 0
    fi
    _quillvane_cli_files "$cur"
}

# File names starting with $1, marked as such so that folders get their slash.
_quillvane_cli_files() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

complete -F _quillvane_cli quillvane-cli
