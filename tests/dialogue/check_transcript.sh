#!/usr/bin/env bash
# check_transcript.sh KOVRA CASE: pipes CASE.in through KOVRA and compares
# standard output with CASE.golden byte for byte, the exit status with
# CASE.status (0 when absent), and standard error with CASE.stderr (empty
# when absent).
set -u
kovra=$1 case=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

timeout 20 "$kovra" <"$case.in" >"$work/out" 2>"$work/err"
status=$?
expected_status=0
[ -f "$case.status" ] && expected_status=$(cat "$case.status")
[ -f "$case.stderr" ] && cp "$case.stderr" "$work/expected_err" || : >"$work/expected_err"

failed=0
if ! cmp -s "$work/out" "$case.golden"; then
  echo "output differs from $case.golden:"
  diff <(cat -A "$case.golden") <(cat -A "$work/out") | head -40
  failed=1
fi
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
if ! cmp -s "$work/err" "$work/expected_err"; then
  echo "standard error differs:"
  diff "$work/expected_err" "$work/err" | head -10
  failed=1
fi
exit $failed
