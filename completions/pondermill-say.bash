# bash completion for pondermill-say                       -*- shell-script -*-

# Offers the options not given yet and not excluded by those given (--seed and --at
# exclude each other and the searches; --find and --whence exclude each other; --whence
# excludes -n), and for --at, --from and --to the current time in the @SECONDS and the
# local date forms. --seed and -n take a number and the searches a text, so nothing is
# offered after them, file names least of all.
_pondermill_say()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
    --seed | -n | --count | --find | --whence)
        return
        ;;
    --at | --from | --to)
        local now candidate
        now=$(date +%s)
        for candidate in "@$now" "$(date -d "@$now" '+%Y-%m-%d %H:%M:%S')"; do
            [[ $candidate == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$candidate")")
        done
        return
        ;;
    esac
    $split && return

    local given="" word
    for word in "${words[@]:1:cword-1}"; do
        case ${word%%=*} in
        --) return ;;
        --seed | --at) given+=" --seed --at --find --whence --from --to" ;;
        --find) given+=" --find --whence --seed --at" ;;
        --whence) given+=" --find --whence --seed --at -n --count" ;;
        --from | --to) given+=" ${word%%=*} --seed --at" ;;
        -n* | --count) given+=" -n --count --whence" ;;
        --trace) given+=" --trace" ;;
        esac
    done
    local -a offered=()
    local option
    for option in --seed --at -n --count --trace --find --whence --from --to -h --help --version; do
        [[ " $given " == *" $option "* ]] || offered+=("$option")
    done
    mapfile -t COMPREPLY < <(compgen -W "${offered[*]}" -- "$cur")
}
complete -F _pondermill_say pondermill-say
