# bash completion for kovra: the commands, their options and the format names.
_kovra() {
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion -n = || return
    else
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD-1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    fi

    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W 'convert egyptian --help -h --version -V' -- "$cur"))
        return
    fi

    # Without bash-completion's helpers, bash splits "--format=js" at the "=".
    local formats='text csv json'
    if [[ $cur == = && $prev == --format ]]; then
        COMPREPLY=($formats)
        return
    fi
    if [[ $prev == --format || ($prev == = && ${words[cword-2]} == --format) ]]; then
        COMPREPLY=($(compgen -W "$formats" -- "$cur"))
        return
    fi
    if [[ $cur == --format=* ]]; then
        COMPREPLY=($(compgen -W "$formats" -- "${cur#--format=}"))
        return
    fi

    local options='--batch --format= --help'
    case ${words[1]} in
    convert)
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$options" -- "$cur"))
        elif [[ $cword -eq 2 ]]; then
            COMPREPLY=($(compgen -W 'Thoth Phaophi Hathyr Choaik Tybi Mecheir Phamenoth
                                     Pharmouthi Pachons Payni Epeiph Mesore epagomenal' -- "$cur"))
        fi
        ;;
    egyptian)
        local calendar=--julian\ --gregorian word
        for word in "${words[@]:2}"; do
            [[ $word == --julian || $word == --gregorian ]] && calendar=
        done
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$calendar $options" -- "$cur"))
        fi
        ;;
    esac
    [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace 2>/dev/null
    return 0
}
complete -F _kovra kovra
