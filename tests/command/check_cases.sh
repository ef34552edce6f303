#!/usr/bin/env bash
# check_cases.sh KOVRA CASES: every case of the folder CASES through the built
# program, standard input fed through a pipe and the outputs read from pipes.
# A case NAME has NAME.args (the arguments, one a line) and NAME.out (the
# exact standard output); NAME.in is its standard input (none: empty),
# NAME.err its standard error (none: empty), NAME.status its exit status
# (none: 0). Then the program's manners with files that fail: a directory as
# standard input, a full device and a closed pipe as standard output.
set -u
kovra=$1 cases=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kovra-cases.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0 count=0

fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

same() {  # what, expected file (may be missing: empty), actual file
  local expected=$2
  [ -f "$expected" ] || expected=/dev/null
  if ! cmp -s "$expected" "$3"; then
    fail "$1 differs"
    diff <(cat -A "$expected") <(cat -A "$3") | head -20
  fi
}

for args_file in "$cases"/*.args; do
  name=$(basename "$args_file" .args)
  count=$((count + 1))
  mapfile -t args <"$args_file"
  input=$cases/$name.in
  [ -f "$input" ] || input=/dev/null
  cat "$input" | "$kovra" "${args[@]}" 2>"$work/err" | cat >"$work/out"
  status=${PIPESTATUS[1]}
  expected_status=0
  [ -f "$cases/$name.status" ] && expected_status=$(cat "$cases/$name.status")
  [ "$status" = "$expected_status" ] || fail "$name: status $status, expected $expected_status"
  same "$name: standard output" "$cases/$name.out" "$work/out"
  same "$name: standard error" "$cases/$name.err" "$work/err"
done

# expect NAME STATUS STDERR-LINE COMMAND...: runs the command line as given
# (its redirections included) and checks the status and standard error.
expect() {
  local name=$1 status=$2 message=$3
  shift 3
  count=$((count + 1))
  bash -c "$*" >"$work/out" 2>"$work/err"
  local actual=$?
  [ "$actual" = "$status" ] || fail "$name: status $actual, expected $status"
  printf '%s\n' "$message" >"$work/expected_err"
  same "$name: standard error" "$work/expected_err" "$work/err"
}

expect read_error 4 "kovra: cannot read standard input: Is a directory" "'$kovra' convert --batch < /"
expect read_error_egyptian 4 "kovra: cannot read standard input: Is a directory" \
  "'$kovra' egyptian --julian --batch --format=json < /"
if [ -w /dev/full ]; then
  expect write_error_help 3 "kovra: write error: No space left on device" "'$kovra' --help > /dev/full"
  expect write_error_convert 3 "kovra: write error: No space left on device" "'$kovra' convert 1 1 139 > /dev/full"
  expect write_error_batch 3 "kovra: write error: No space left on device" \
    "yes '1 1 139' | head -n 100000 | '$kovra' convert --batch --format=csv > /dev/full"
else
  fail "/dev/full is missing: the write errors cannot be shown"
fi
# A reader that goes away: the program stops at once with the reason
# instead of converting the rest of an endless input.
count=$((count + 1))
yes '1 1 139' | timeout 20 "$kovra" convert --batch 2>"$work/err" | head -n 1 >/dev/null
status=${PIPESTATUS[1]}
[ "$status" = 3 ] || fail "closed pipe: status $status, expected 3"
printf 'kovra: write error: Broken pipe\n' >"$work/expected_err"
same "closed pipe: standard error" "$work/expected_err" "$work/err"

echo "$count cases, $failures failures"
[ "$failures" -eq 0 ]
