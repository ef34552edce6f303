# bash completion for kovra: the commands, their options, the format names,
# the calendars, the Egyptian, Alexandrian or Armenian month names for
# convert and the Julian ones for egyptian.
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
        COMPREPLY=($(compgen -W 'convert egyptian reigns thoth months --help -h --version -V' -- "$cur"))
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
    local calendars='egyptian alexandrian armenian'
    if [[ $cur == = && $prev == --calendar ]]; then
        COMPREPLY=($calendars)
        return
    fi
    if [[ $prev == --calendar || ($prev == = && ${words[cword-2]} == --calendar) ]]; then
        COMPREPLY=($(compgen -W "$calendars" -- "$cur"))
        return
    fi
    if [[ $cur == --calendar=* ]]; then
        COMPREPLY=($(compgen -W "$calendars" -- "${cur#--calendar=}"))
        return
    fi
    # The calendar of the dates, for the month names.
    local dates=egyptian w before=
    for w in "${words[@]:2}"; do
        case $w in --calendar=*) dates=${w#--calendar=} ;; esac
        [[ $before == --calendar && $w != = ]] && dates=$w
        [[ $w != = ]] && before=$w
    done

    # Which date word the cursor is on: 0 for the first. Options, and the
    # value of a --format given apart, are no date words; after "--" every
    # word is one.
    local position=0 i ended=
    for ((i = 2; i < cword; i++)); do
        if [[ -n $ended ]]; then
            position=$((position + 1))
        elif [[ ${words[i]} == -- ]]; then
            ended=1
        elif [[ ${words[i]} == --format || ${words[i]} == --calendar ]]; then
            [[ ${words[i+1]-} == = ]] && i=$((i + 1))
            i=$((i + 1))
        elif [[ ${words[i]} != -?* ]]; then
            position=$((position + 1))
        fi
    done

    local options='--batch --format= --help'
    case ${words[1]} in
    convert)
        if [[ $cur == -* && -z $ended ]]; then
            COMPREPLY=($(compgen -W "$options --calendar=" -- "$cur"))
        elif [[ $position -eq 0 && $dates == arm* ]]; then
            COMPREPLY=($(compgen -W 'Navasard Hori Sahmi Tre Gaghots Arats Mehekan
                                     Areg Ahekan Mareri Margats Hrotits Aveliats' -- "$cur"))
        elif [[ $position -eq 0 && $dates == al* ]]; then
            COMPREPLY=($(compgen -W 'Thoth Phaophi Athyr Choiak Tybi Mecheir Phamenoth
                                     Pharmouthi Pachon Payni Epeiph Mesore Epagomenai' -- "$cur"))
        elif [[ $position -eq 0 ]]; then
            COMPREPLY=($(compgen -W 'Thoth Phaophi Hathyr Choaik Tybi Mecheir Phamenoth
                                     Pharmouthi Pachons Payni Epeiph Mesore epagomenal' -- "$cur"))
        fi
        ;;
    reigns)
        [[ $cur == -* ]] && COMPREPLY=($(compgen -W "--format= --help" -- "$cur"))
        ;;
    thoth)
        [[ $cur == -* ]] && COMPREPLY=($(compgen -W "--from= --to= --format= --help" -- "$cur"))
        ;;
    months)
        [[ $cur == -* ]] && COMPREPLY=($(compgen -W "--calendar= --format= --help" -- "$cur"))
        ;;
    egyptian)
        local calendar='--julian --gregorian --jdn --iso' word
        for word in "${words[@]:2}"; do
            [[ $word == --julian || $word == --gregorian || $word == --jdn || $word == --iso ]] && calendar=
        done
        if [[ $cur == -* && -z $ended ]]; then
            COMPREPLY=($(compgen -W "$calendar --calendar= $options" -- "$cur"))
        elif [[ $position -eq 1 ]]; then
            COMPREPLY=($(compgen -W 'January February March April May June July
                                     August September October November December' -- "$cur"))
        fi
        ;;
    esac
    [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace 2>/dev/null
    return 0
}
# Where nothing is offered (after "<", say), bash's own completion of file
# names applies, with or without the bash-completion package.
complete -o bashdefault -o default -F _kovra kovra
