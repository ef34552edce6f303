#!/usr/bin/env bash
# check_cases.sh KOVRA CASES: every case of the folder CASES through the built
# program, standard input fed through a pipe and the outputs read from pipes.
# A case NAME has NAME.args (the arguments, one a line) and NAME.out (the
# exact standard output); NAME.in is its standard input (none: empty),
# NAME.err its standard error (none: empty), NAME.status its exit status
# (none: 0). Then the program's manners with files that fail: a directory or
# a closed descriptor as standard input, a full device and a closed pipe as
# standard output; "--" alone; the help's width, the version's form; a batch
# that waits for its next line, and a long one through a pipe; and the
# user's text in messages under each kind of locale.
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
# A closed standard input is a read error like any other.
expect closed_input 4 "kovra: cannot read standard input: Bad file descriptor" "'$kovra' convert --batch <&-"
expect closed_input_egyptian 4 "kovra: cannot read standard input: Bad file descriptor" \
  "'$kovra' egyptian --gregorian --batch <&-"

# A reader that went away ends the run silently, with status 3: a pipe whose
# reading end is closed before the program starts, for every kind of output.
closed_pipe() {  # name, arguments...
  local name=$1
  shift
  count=$((count + 1))
  python3 - "$kovra" "$@" 2>"$work/err" <<'PYTHON'
import os, subprocess, sys
read_end, write_end = os.pipe()
os.close(read_end)
lines = subprocess.Popen(["yes", "1 1 139"], stdout=subprocess.PIPE)
run = subprocess.run(sys.argv[1:], stdin=lines.stdout, stdout=write_end, stderr=subprocess.PIPE)
lines.kill()
sys.stderr.buffer.write(run.stderr)
sys.exit(run.returncode)
PYTHON
  local status=$?
  [ "$status" = 3 ] || fail "closed pipe, $name: status $status, expected 3"
  same "closed pipe, $name: standard error" /dev/null "$work/err"
}
closed_pipe help --help
closed_pipe version --version
closed_pipe convert convert 1 1 139
closed_pipe egyptian egyptian --julian 139 7 20 --format=json
closed_pipe batch convert --batch
closed_pipe batch_csv egyptian --gregorian --batch --format=csv
# And a reader that leaves while the batch runs: the program stops at once
# instead of converting the rest of an endless input, without a word.
for reader in "head -n 1" true; do
  count=$((count + 1))
  yes '1 1 139' | timeout 20 "$kovra" convert --batch 2>"$work/err" | $reader >/dev/null
  status=${PIPESTATUS[1]}
  [ "$status" = 3 ] || fail "closed pipe ($reader): status $status, expected 3"
  same "closed pipe ($reader): standard error" /dev/null "$work/err"
done
count=$((count + 1))
"$kovra" --help 2>"$work/err" | true
same "closed pipe (--help | true): standard error" /dev/null "$work/err"

# "--" alone is no argument at all: the dialogue.
count=$((count + 1))
printf '1\n1\n0\n139\nn\n' | "$kovra" >"$work/expected_out"
printf '1\n1\n0\n139\nn\n' | "$kovra" -- >"$work/out"
same "kovra --: the dialogue" "$work/expected_out" "$work/out"

# Every help fits in 80 columns, and each command's names its examples.
for args in --help "convert --help" "egyptian --help"; do
  count=$((count + 1))
  "$kovra" $args >"$work/out" 2>&1
  awk -v what="kovra $args" 'length($0) > 80 { print "FAILED: " what ": line " NR " has " length($0) " columns"; bad = 1 }
                            END { exit bad }' "$work/out" || failures=$((failures + 1))
  grep -q '^Examples:$' "$work/out" || fail "kovra $args: no examples"
done

# --version in the GNU form, its copyright line that of LICENSE.
count=$((count + 1))
license=$cases/../../../LICENSE
{
  printf 'kovra %s\n' "$(sed -n '1s/^kovra //p' "$cases/version.out")"
  sed -n 's/^Copyright (c) /Copyright (C) /p' "$license"
  printf 'License MIT: <https://opensource.org/licenses/MIT>.\n'
  printf 'This is free software: you are free to change and redistribute it.\n'
  printf 'There is NO WARRANTY, to the extent permitted by law.\n'
} >"$work/expected_out"
head -n 1 "$license" | grep -qx 'MIT License' || fail "LICENSE is no longer the MIT licence"
"$kovra" --version >"$work/out"
same "--version" "$work/expected_out" "$work/out"

# A batch answers each line before it waits for the next: the first answer is
# there while its input is still open and the second line yet to come. Then a
# long batch through a pipe: every byte arrives, whatever the pipe's size.
count=$((count + 1))
mkfifo "$work/lines"
"$kovra" convert --batch <"$work/lines" >"$work/waiting_out" &
batch=$!
exec 7>"$work/lines"
echo "1 1 139" >&7
for _ in $(seq 100); do
  [ -s "$work/waiting_out" ] && break
  sleep 0.1
done
[ -s "$work/waiting_out" ] || fail "a batch waiting for its next line: the answer so far is not out"
echo "2 1 139" >&7
exec 7>&-
wait "$batch" || fail "a batch waiting for its next line: status $?"
{ "$kovra" convert 1 1 139 && "$kovra" convert 2 1 139; } >"$work/expected_out"
same "a batch waiting for its next line" "$work/expected_out" "$work/waiting_out"

count=$((count + 1))
for _ in $(seq 20000); do echo "1 1 139"; echo "7 20 2199BC"; done >"$work/long_in"
"$kovra" convert --batch --format=csv <"$work/long_in" >"$work/long_file"
"$kovra" convert --batch --format=csv <"$work/long_in" | cat >"$work/long_pipe"
same "a long batch through a pipe" "$work/long_file" "$work/long_pipe"

# A user's text in a message: as typed in a UTF-8 locale, escaped in any other;
# control bytes and broken sequences escaped in both.
locale_case() {  # locale, expected message, arguments...
  local locale=$1 message=$2
  shift 2
  count=$((count + 1))
  LC_ALL=$locale "$kovra" "$@" >/dev/null 2>"$work/err"
  printf '%s\n' "$message" >"$work/expected_err"
  same "LC_ALL=$locale kovra $*: standard error" "$work/expected_err" "$work/err"
}
year_fault="is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC; see 'kovra --help'"
locale_case C.UTF-8 "kovra: convert: year '１３９' $year_fault" convert 1 1 １３９
locale_case C "kovra: convert: year '\xEF\xBC\x91\xEF\xBC\x93\xEF\xBC\x99' $year_fault" convert 1 1 １３９
locale_case C.UTF-8 "kovra: convert: year '\x1B[2J\xFF\xC3' $year_fault" convert 1 1 $'\e[2J\xff\xc3'
LANG=C.UTF-8 LC_CTYPE= LC_ALL= locale_case "" "kovra: convert: year 'é' $year_fault" convert 1 1 é

echo "$count cases, $failures failures"
[ "$failures" -eq 0 ]
