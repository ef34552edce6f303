#!/usr/bin/env bash
# check_terminal.sh KOVRA: the batch typed at a real terminal (a tmux pane).
# Standard output and standard error are then one terminal, and a bad
# line's error shows once, on its answer line; with standard error sent
# elsewhere, the note goes there as before.
set -u
kovra=$1
command -v tmux >/dev/null || { echo "FAILED: tmux is missing"; exit 1; }
socket="kovra-command-$$"
work=$(mktemp -d "${TMPDIR:-/tmp}/kovra-terminal.XXXXXX")
tmx() { tmux -f /dev/null -L "$socket" "$@"; }
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; echo "--- screen ---"; cat "$work/screen"; failures=$((failures + 1)); }

printf '1 1 139\n14 1 1\n# a comment\n6 16 140\n' >"$work/dates"
# run NAME COMMAND: runs the command line in a pane of its own and waits
# until it has ended; the screen is then in $work/screen.
run() {
  local name=$1 command=$2
  printf '%s\necho "ENDED $?"\nsleep 30\n' "$command" >"$work/$name.sh"
  tmx new-session -d -s "$name" -x 200 -y 25 "bash --norc --noprofile '$work/$name.sh'"
  for _ in $(seq 100); do
    tmx capture-pane -p -t "$name" >"$work/screen"
    grep -q '^ENDED ' "$work/screen" && return 0
    sleep 0.1
  done
  fail "$name: did not end"
  return 1
}
error="line 2: month '14' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal"

if run shared "'$kovra' convert --batch < '$work/dates'"; then
  [ "$(grep -cF -- "$error" "$work/screen")" = 1 ] || fail "one terminal: the error does not show exactly once"
  grep -qxF -- "$error" "$work/screen" || fail "one terminal: the answer line is missing"
  grep -q '^ENDED 7$' "$work/screen" || fail "one terminal: the status is not 7"
  [ "$(grep -c '^Egyptian year' "$work/screen")" = 2 ] || fail "one terminal: not two answers"
fi
if run apart "'$kovra' convert --batch < '$work/dates' 2>'$work/err'"; then
  [ "$(grep -cF -- "$error" "$work/screen")" = 1 ] || fail "standard error apart: the answer line is not on the screen once"
  printf 'kovra: %s\n' "$error" | cmp -s - "$work/err" || fail "standard error apart: the note is not in its file"
fi
echo "$failures failures"
[ "$failures" -eq 0 ]
