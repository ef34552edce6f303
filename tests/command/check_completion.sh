#!/usr/bin/env bash
# check_completion.sh COMPLETION: the bash completion of kovra, sourced into a
# plain bash (without the bash-completion package's helpers, which it does
# not need) and asked what it offers after each command line.
set -u
source "$1" || { echo "FAILED: $1 does not source"; exit 1; }
failures=0

# offers "WORDS BEFORE THE CURSOR" "EXPECTED COMPLETIONS": the line ends in
# the word being completed ("" for a new word).
offers() {
  local line=$1 expected=$2
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kovra kovra "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local actual=${COMPREPLY[*]-}
  if [ "$actual" != "$expected" ]; then
    echo "FAILED: '$line': offered '$actual', expected '$expected'"
    failures=$((failures + 1))
  fi
}

offers "kovra " "convert egyptian reigns thoth months --help -h --version -V"
offers "kovra c" "convert"
offers "kovra e" "egyptian"
offers "kovra --v" "--version"
offers "kovra convert --" "--batch --format= --help --calendar="
offers "kovra convert --format=" "text csv json"
offers "kovra convert --format=j" "json"
offers "kovra convert --format " "text csv json"
offers "kovra convert Th" "Thoth"
offers "kovra convert ep" "epagomenal"
offers "kovra egyptian --" "--julian --gregorian --jdn --iso --calendar= --batch --format= --help"
offers "kovra egyptian --j" "--julian --jdn"
offers "kovra egyptian --i" "--iso"
offers "kovra egyptian --julian --" "--calendar= --batch --format= --help"
offers "kovra egyptian --gregorian --batch --f" "--format="
# The month names where the month stands: first for convert, second for egyptian.
offers "kovra convert --format=json Ph" "Phaophi Phamenoth Pharmouthi"
offers "kovra convert --format json Me" "Mecheir Mesore"
offers "kovra convert Thoth 1 " ""
offers "kovra egyptian --julian 139 J" "January June July"
offers "kovra egyptian --gregorian --format=csv 2000 D" "December"
offers "kovra egyptian --julian 139 " "January February March April May June July August September October November December"
offers "kovra egyptian --julian J" ""
offers "kovra egyptian --julian 139 July " ""
offers "kovra egyptian --julian -- 139 M" "March May"
offers "kovra convert -- T" "Thoth Tybi"
offers "kovra convert -- --h" ""
# The calendars, and the month names of the calendar given.
offers "kovra convert --calendar=" "egyptian alexandrian armenian ethiopian coptic"
offers "kovra convert --calendar=c" "coptic"
# Under the alias the Coptic names, the Greek ones under the calendar's own name.
offers "kovra convert --calendar=coptic P" "Paopi Paremhat Parmouti Pashons Paoni"
offers "kovra convert --calendar coptic K" "Koiak"
offers "kovra convert --calendar=alexandrian P" "Phaophi Phamenoth Pharmouthi Pachon Payni"
offers "kovra convert --calendar=ethiopian Me" "Meskerem Megabit"
offers "kovra convert --calendar=ar" "armenian"
offers "kovra convert --calendar armenian Na" "Navasard"
offers "kovra convert --calendar=armenian A" "Arats Areg Ahekan Aveliats"
offers "kovra convert --calendar=alexandrian Ep" "Epeiph Epagomenai"
offers "kovra egyptian --calendar=armenian --jdn --" "--calendar= --batch --format= --help"
offers "kovra t" "thoth"
offers "kovra thoth --" "--calendar= --from= --to= --format= --help"
offers "kovra thoth --calendar=al" "alexandrian"
offers "kovra months --c" "--calendar="
offers "kovra reigns --" "--calendar= --format= --help"
offers "kovra reigns --calendar=" "egyptian alexandrian"

# As plain bash splits the words: "=" a word of its own.
offers_split() {  # expected, words...
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kovra kovra "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  if [ "${COMPREPLY[*]-}" != "$expected" ]; then
    echo "FAILED: '$*': offered '${COMPREPLY[*]-}', expected '$expected'"
    failures=$((failures + 1))
  fi
}
offers_split "text csv json" kovra convert --format =
offers_split "csv" kovra convert --format = c
offers_split "Thoth Tybi" kovra convert --format = json T
offers_split "August" kovra egyptian --julian --format = json 139 Au

# Where it offers nothing, bash completes file names itself: after "<", say.
if [ "$(complete -p kovra)" != "complete -o bashdefault -o default -F _kovra kovra" ]; then
  echo "FAILED: registered as '$(complete -p kovra)', without bash's own completion to fall back on"
  failures=$((failures + 1))
fi

echo "$failures failures"
[ "$failures" -eq 0 ]
