#!/usr/bin/env bash
# terminal_test.sh KOVRA: runs KOVRA in a real terminal (a tmux pane of 80 by
# 25), types the answers with send-keys, one of them corrected with Backspace,
# and reads the screen back with capture-pane.
set -u
kovra=$1
command -v tmux >/dev/null || { echo "tmux is missing"; exit 1; }
socket="kovra-test-$$"
work=$(mktemp -d)
tmx() { tmux -L "$socket" "$@"; }
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; echo "--- screen ---"; cat "$work/screen"; exit 1; }

# capture: the visible screen, or with "all" the scrollback as well
capture() {
  if [ "${1:-}" = all ]; then tmx capture-pane -p -t kovra -S - -E - >"$work/screen"
  else tmx capture-pane -p -t kovra >"$work/screen"; fi
}
wait_for() {  # wait_for PATTERN [all]: until the screen shows the fixed text
  for _ in $(seq 100); do
    capture "${2:-}"
    grep -qF -- "$1" "$work/screen" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}

# Something on the screen first, so that clearing it shows.
tmx new-session -d -s kovra -x 80 -y 25 \
  "printf 'LEFT-OVER-FROM-THE-SHELL\n'; sleep 0.3; '$kovra'; echo \"EXIT-STATUS-\$?\"; sleep 30"
wait_for "Enter Egyptian Civil month number (1-13):"

# The cleared screen: the instruction screen from line 1, the prompt on line 24.
grep -qF LEFT-OVER-FROM-THE-SHELL "$work/screen" && fail "the screen was not cleared"
[ "$(sed -n 1p "$work/screen")" = "KOVRA4.0" ] || fail "line 1 is not the title"
[ "$(sed -n 19p "$work/screen")" = "The 5 Epagomenal Days  = 13" ] || fail "line 19"
[ "$(sed -n 24p "$work/screen")" = "Enter Egyptian Civil month number (1-13):" ] || fail "line 24"
cursor=$(tmx display-message -p -t kovra '#{cursor_y},#{cursor_x}')
[ "$cursor" = "23,42" ] || fail "cursor at $cursor, expected behind the month prompt"

tmx send-keys -t kovra 1 Enter
wait_for "Enter Egyptian Civil day:"
tmx send-keys -t kovra 1 Enter
wait_for "if it is B.C. (B.C.E.) enter year here (otherwise put 0):"
tmx send-keys -t kovra 0 Enter
wait_for "if it is A.D. (C.E.) enter year here (otherwise put 0):"
tmx send-keys -t kovra 1 3 9 9 BSpace Enter   # 1399, corrected to 139
wait_for "Do you want to input another date? (Y/N)?"

capture all
# From the title on, the lines of the session as they stand on the screen.
sed -n '/^KOVRA4.0$/,$p' "$work/screen" | sed -n '24,37p' >"$work/session"
stars=$(printf '%075d' 0 | tr 0 '*')
cat >"$work/expected" <<EXPECTED
Enter Egyptian Civil month number (1-13): 1
Enter Egyptian Civil day: 1
Enter (estimated) Julian(!) year between 4300 B.C. and 2200 A.D.;
if it is B.C. (B.C.E.) enter year here (otherwise put 0): 0
if it is A.D. (C.E.) enter year here (otherwise put 0): 139

$stars
Egyptian Civil date I Akhet (Thoth), day 1 , Julian year  139 A.D.
is Julian date July 20 , 139 A.D. (Gregorian: July 19 , 139 A.D.)
$stars

Do you want to input another date? (Y/N)?
EXPECTED
# capture-pane drops the blanks at the end of a line.
sed 's/ *$//' "$work/session" | head -12 >"$work/got"
diff "$work/expected" "$work/got" >"$work/diff" || { cat "$work/diff"; fail "the session lines differ"; }

tmx send-keys -t kovra n Enter
wait_for "EXIT-STATUS-" all
grep -qF "Please send any suggestions to: kovra@example.org (KOVRA maintainers)" "$work/screen" \
  || fail "no farewell"
grep -qF "EXIT-STATUS-0" "$work/screen" || fail "exit status is not 0"
echo "terminal session as expected"
