#!/usr/bin/env bash
# repeat_declined_test.sh KOVRA: one conversion, then a repeat answer that is
# no "Y" or "y". Every row must end with the farewell after the same screen
# (repeat_declined.golden) and status 0; what differs from row to row is the
# repeat question's line, which shows the answer as echoed.
set -u
kovra=$1
here=$(dirname "$0")
golden=$here/repeat_declined.golden
question='Do you want to input another date? (Y/N)? '
question_line=35  # in repeat_declined.golden
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | the input after the conversion's answers (printf format) | the echo
rows=(
  'end_of_input||'
  'empty_line|\n|'
  'trailing_blank|y \n|y '
  'word_yes|yes\n|yes'
  'no|n\r\n|n'
  'quoted_with_a_blank|"y "\n|"y "'
  'comma_first|,y\n|,y'
  'tab_before_yes|\tyes\n| yes'
)

[ "$(sed -n "${question_line}p" "$golden")" = "$question" ] || { echo "line $question_line of $golden is not the question"; exit 1; }
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r name tail echo <<<"$row"
  # shellcheck disable=SC2059  # the row's input is a printf format
  printf "1\n1\n0\n139\n$tail" >"$work/in"
  timeout 20 "$kovra" <"$work/in" >"$work/out" 2>"$work/err"
  status=$?
  awk -v n="$question_line" -v line="$question$echo" 'NR == n { print line; next } { print }' "$golden" >"$work/expected"
  if ! cmp -s "$work/out" "$work/expected"; then
    echo "$name: output differs from the golden screen:"
    diff <(cat -A "$work/expected") <(cat -A "$work/out") | head -20
    failed=1
  fi
  [ "$status" = 0 ] || { echo "$name: exit status $status"; failed=1; }
  [ -s "$work/err" ] && { echo "$name: standard error: $(cat "$work/err")"; failed=1; }
done
[ "$failed" = 0 ] && echo "${#rows[@]} declining answers end with the farewell"
exit $failed
