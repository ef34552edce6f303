#!/usr/bin/env bash
# terminal_test.sh KOVRA: runs KOVRA in a real terminal (tmux panes of 80 by
# 25), types with send-keys and reads the screen back with capture-pane.
#
#  - a whole session, its answers edited by the console's key table:
#    Backspace, Left arrow, Esc, a cursor key, Backspace back over the wrap;
#  - the answer's limit of 255 characters;
#  - every way out restores the terminal's settings: the farewell, the error
#    stop, Ctrl-D on an empty answer, Ctrl-C, SIGTERM and SIGHUP; a stop
#    (SIGTSTP) restores them until the program continues;
#  - a terminal that takes no escape sequences (TERM dumb or unset) is not
#    cleared, and keeps its own line editing;
#  - output through a pipe to tee: each answer once on the screen and once
#    in the log, which is the transcript of the same answers piped in;
#  - Ctrl-Z and fg draw the prompt and the answer so far again, at the
#    terminal and through tee: what KOVRA holds is what the screen shows.
set -u
kovra=$1
command -v tmux >/dev/null || { echo "tmux is missing"; exit 1; }
socket="kovra-test-$$"
work=$(mktemp -d)
tmx() { tmux -f /dev/null -L "$socket" "$@"; }
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

pane=""
fail() { echo "FAIL ($pane): $*"; echo "--- screen ---"; cat "$work/screen"; exit 1; }

# capture: the visible screen, or with "all" the scrollback as well
capture() {
  if [ "${1:-}" = all ]; then tmx capture-pane -p -t "$pane" -S - -E - >"$work/screen"
  else tmx capture-pane -p -t "$pane" >"$work/screen"; fi
}
wait_for() {  # wait_for PATTERN [all]: until the screen shows the fixed text
  for _ in $(seq 100); do
    capture "${2:-}"
    grep -qF -- "$1" "$work/screen" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}
keys() { tmx send-keys -t "$pane" "$@"; }
# line_editing_of PANE: "icanon" where the pane's terminal edits lines itself,
# "-icanon" where the program reads it key by key.
line_editing_of() {
  stty -F "$(tmx display-message -p -t "$1" '#{pane_tty}')" -a | tr ' ' '\n' | grep -xE -- '-?icanon'
}
cursor() { tmx display-message -p -t "$pane" '#{cursor_y},#{cursor_x}'; }
line() { sed -n "$1p" "$work/screen" | sed 's/ *$//'; }  # capture-pane drops blanks at a line's end too

# start NAME [ENV...]: a pane running KOVRA after something on the screen, so
# that clearing it shows. After KOVRA the pane tells its exit status and
# whether the terminal's settings are as they were before. The trap makes
# the shell outlive a signal to KOVRA; KOVRA itself gets the default action.
# With JOBS=1 the shell runs KOVRA as a job of its own, which can be stopped,
# tells whether the settings are back while it is stopped, and continues it.
# With TEE=1 KOVRA writes into a pipe to tee, which shows it on the terminal
# and keeps it in $work/NAME.log.
start() {
  pane=$1
  shift
  local pipe=""
  [ "${TEE:-}" = 1 ] && pipe="| tee '$work/$pane.log'"
  {
    echo "trap : INT TERM HUP"
    echo "set -o pipefail"
    [ "${JOBS:-}" = 1 ] && echo "set -m"
    echo "before=\$(stty -g); printf 'LEFT-OVER-FROM-THE-SHELL\n'; sleep 0.3"
    echo "env $* '$kovra' $pipe; status=\$?"
    if [ "${JOBS:-}" = 1 ]; then
      echo "[ \"\$(stty -g)\" = \"\$before\" ] && echo STOPPED-SETTINGS-RESTORED || echo STOPPED-SETTINGS-CHANGED"
      echo "read -r _ </dev/tty; fg; status=\$?"
    fi
    echo "sleep 0.2"
    echo "[ \"\$(stty -g)\" = \"\$before\" ] && echo SETTINGS-RESTORED || echo SETTINGS-CHANGED"
    echo "echo \"EXIT-STATUS-\$status\"; sleep 30"
  } >"$work/$pane.sh"
  tmx new-session -d -s "$pane" -x 80 -y 25 "bash '$work/$pane.sh'"
}
# ended STATUS: KOVRA has ended with STATUS and the terminal is as it was.
ended() {
  wait_for "EXIT-STATUS-" all
  grep -qF "EXIT-STATUS-$1" "$work/screen" || fail "exit status is not $1: $(grep EXIT-STATUS "$work/screen")"
  grep -qF SETTINGS-RESTORED "$work/screen" || fail "the terminal's settings were not restored"
}

month_prompt="Enter Egyptian Civil month number (1-13):"
day_prompt="Enter Egyptian Civil day:"
bc_prompt="if it is B.C. (B.C.E.) enter year here (otherwise put 0):"
ad_prompt="if it is A.D. (C.E.) enter year here (otherwise put 0):"
stars=$(printf '%075d' 0 | tr 0 '*')

# ---------------------------------------------------------------- a session
start session
wait_for "$month_prompt"

# The cleared screen: the instruction screen from line 1, the prompt on line 24.
grep -qF LEFT-OVER-FROM-THE-SHELL "$work/screen" && fail "the screen was not cleared"
[ "$(line 1)" = "KOVRA4.0" ] || fail "line 1 is not the title"
[ "$(line 19)" = "The 5 Epagomenal Days  = 13" ] || fail "line 19"
[ "$(line 24)" = "$month_prompt" ] || fail "line 24"
[ "$(cursor)" = "23,42" ] || fail "cursor at $(cursor), expected behind the month prompt"

# Month: 37 blanks and "1" fill the line to column 80, "2" stands in column 1
# of the next; two Backspaces take both back, to column 80 of the line above.
keys -l "$(printf '%37s' '')1"
keys 2
sleep 0.3
capture
[ "$(line 25)" = 2 ] || fail "the answer does not run on into the next line"
keys BSpace BSpace
sleep 0.3
capture
[ "$(cursor)" = "23,79" ] || fail "cursor at $(cursor) after Backspace over the wrap, expected in column 80 above"
[ "$(line 24)" = "$month_prompt" ] || fail "the erased characters are still shown"
[ "$(line 25)" = "" ] || fail "the line below still shows the erased character"
# "1" again in column 80: the month is 1.
keys 1 Enter
wait_for "$day_prompt"

# Day: a cursor key adds a character shown as a blank; the number ends there.
keys 1 Up 7 Enter
wait_for "$bc_prompt"

# B.C.: Esc clears what was typed.
keys 1 2 3
sleep 0.3
keys Escape
sleep 0.3
capture
[ "$(cursor)" = "24,58" ] || fail "cursor at $(cursor) after Esc, expected behind the B.C. prompt"
keys 0 Enter
wait_for "$ad_prompt"

# A.D.: 13999, one Backspace and one Left arrow leave 139.
keys 1 3 9 9 9 BSpace Left Enter
wait_for "Do you want to input another date? (Y/N)?"

capture all
# From the title on, the lines of the session as they stand on the screen.
sed -n '/^KOVRA4.0$/,$p' "$work/screen" | sed -n '24,38p' | sed 's/ *$//' >"$work/got"
month_line="$month_prompt $(printf '%37s' '')1"  # the month answer ends in column 80
cat >"$work/expected" <<EXPECTED
$month_line

$day_prompt 1 7
Enter (estimated) Julian(!) year between 4300 B.C. and 2200 A.D.;
$bc_prompt 0
$ad_prompt 139

$stars
Egyptian Civil date I Akhet (Thoth), day 1 , Julian year  139 A.D.
is Julian date July 20 , 139 A.D. (Gregorian: July 19 , 139 A.D.)
$stars

Do you want to input another date? (Y/N)?
EXPECTED
diff "$work/expected" <(head -13 "$work/got") >"$work/diff" || { cat "$work/diff"; fail "the session lines differ"; }

keys n Enter
ended 0
grep -qF "Please send any suggestions to: kovra@example.org (KOVRA maintainers)" "$work/screen" || fail "no farewell"

# ---------------------------------------------------------------- 255 characters, then Ctrl-C
start limit
wait_for "$month_prompt"
keys -l "$(printf '%0300d' 0)"
sleep 0.5
capture
[ "$(sed -n "/^$month_prompt/,\$p" "$work/screen" | tr -cd 0 | wc -c)" = 255 ] || fail "not 255 characters shown"
keys C-c
ended 130

# ---------------------------------------------------------------- the other ways out
start stop
wait_for "$month_prompt"
keys 1 E 3 9 Enter
ended 1
grep -qF "Error 6 at pgm-ctr: 10" "$work/screen" || fail "no error stop"

start eof
wait_for "$month_prompt"
keys 5 BSpace C-d
ended 2
grep -qF "kovra: the input ended before the answer" "$work/screen" || fail "no note on the end of the input"

for signal in TERM HUP; do
  start "signal-$signal"
  wait_for "$month_prompt"
  keys 1
  child=$(pgrep -P "$(tmx display-message -p -t "$pane" '#{pane_pid}')" kovra)
  [ -n "$child" ] || fail "no kovra process in the pane"
  kill "-$signal" "$child"
  case $signal in TERM) ended 143 ;; HUP) ended 129 ;; esac
done

# Ctrl-Z stops KOVRA with the terminal as it was found; continued with fg,
# it reads key by key again.
JOBS=1 start suspend
wait_for "$month_prompt"
line_editing() { line_editing_of "$pane"; }
[ "$(line_editing)" = -icanon ] || fail "the terminal is not read key by key"
keys 1
keys C-z
wait_for STOPPED-SETTINGS-
grep -qF STOPPED-SETTINGS-RESTORED "$work/screen" || fail "the stopped program left the terminal in its own settings"
keys Enter   # the shell continues it
sleep 0.5
[ "$(line_editing)" = -icanon ] || fail "no key-by-key reading after the stop"
keys 4 Left Enter   # "1" before the stop, "4" taken back: month 1
wait_for "$day_prompt"
grep -qF "Illegal entry" "$work/screen" && fail "the answer typed over the stop is not 1"
keys 1 Enter 0 Enter 139 Enter n Enter
ended 0

# Where nobody could continue it (the pane's first process group), a stop is
# discarded, and the terminal stays in key-by-key reading.
start orphaned
wait_for "$month_prompt"
child=$(pgrep -P "$(tmx display-message -p -t "$pane" '#{pane_pid}')" kovra)
kill -TSTP "$child"
sleep 0.3
keys 1 2 Left Enter
wait_for "$day_prompt"
grep -qxF "$month_prompt 1" "$work/screen" || fail "no key-by-key reading after a discarded stop"
keys C-c
ended 130

# ---------------------------------------------------------------- no escape sequences
for term in TERM=dumb "-u TERM"; do
  start "plain-${term// /}" "$term"
  wait_for "$month_prompt"
  grep -qF LEFT-OVER-FROM-THE-SHELL "$work/screen" || fail "a terminal without escape sequences was cleared"
  # The terminal's own line editing: Backspace erases, and the echo is its own.
  keys 1 2 BSpace Enter
  wait_for "$day_prompt"
  grep -qxF "$month_prompt 1" "$work/screen" || fail "the month answer is not shown as edited"
  keys 1 Enter 0 Enter 139 Enter n Enter
  ended 0
  grep -qF "is Julian date July 20 , 139 A.D. (Gregorian: July 19 , 139 A.D.)" "$work/screen" || fail "no report"
done

# ---------------------------------------------------------------- through tee
# The month answer ends in column 80, and one more character, taken back
# over the wrap, is typed after it. The log is the transcript of the same
# answers piped in, and the screen shows it as it stands, each answer once.
TEE=1 start tee
wait_for "$month_prompt"
[ "$(line_editing_of "$pane")" = -icanon ] || fail "the terminal is not read key by key beside a pipe"
keys -l "$(printf '%37s' '')1"
keys 2 BSpace Enter
wait_for "$day_prompt"
keys 1 Enter
wait_for "$bc_prompt"
keys 0 Enter
wait_for "$ad_prompt"
keys 1 3 9 Enter
wait_for "Do you want to input another date? (Y/N)?"
keys n Enter
ended 0
printf '%s\n' "$(printf '%37s' '')1" 1 0 139 n | "$kovra" >"$work/piped"
cmp -s "$work/piped" "$work/tee.log" || { diff "$work/piped" "$work/tee.log" | head; fail "the log is not the piped transcript"; }
sed -n '/^KOVRA4.0$/,/^Please send any suggestions/p' "$work/screen" >"$work/shown"
sed 's/ *$//' "$work/piped" | diff - "$work/shown" >"$work/diff" || { cat "$work/diff"; fail "the screen is not the log"; }

# ---------------------------------------------------------------- Ctrl-Z, fg
# "1", Ctrl-Z, fg, "3": the screen shows 13 and month 13 is taken, whose
# day 6 is rejected. At the terminal, and through tee.
for tee in "" 1; do
  JOBS=1 TEE=$tee start "continued${tee:+-tee}"
  wait_for "$month_prompt"
  keys 1
  sleep 0.3
  keys C-z
  wait_for STOPPED-SETTINGS-
  keys Enter   # the shell continues it
  sleep 0.5
  capture
  [ "$(grep -F "$month_prompt" "$work/screen" | tail -1 | sed 's/ *$//')" = "$month_prompt 1" ] ||
    fail "the prompt and the answer so far are not drawn again after fg"
  [ "$(grep -F "$month_prompt" "$work/screen" | wc -l)" = 2 ] || fail "not drawn again once"
  keys 3
  sleep 0.3
  capture
  [ "$(tail -1 "$work/screen" | sed 's/ *$//')" = "$month_prompt 13" ] || fail "the screen does not show 13"
  keys Enter
  wait_for "$day_prompt"
  keys 6 Enter
  wait_for "Illegal entry! Please retry."
  keys 5 Enter 0 Enter 139 Enter
  wait_for "Do you want to input another date? (Y/N)?"
  keys n Enter
  ended 0
  if [ -n "$tee" ]; then
    grep -qxF "$month_prompt 13" "$work/$pane.log" || fail "the log does not hold month 13"
  fi
done

echo "terminal sessions as expected"
