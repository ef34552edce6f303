#!/usr/bin/env bash
# check_grammar.sh KOVRA: the date forms whose words once read differently by
# the place they stood in, through the built program and pipes. Each fault is
# asked as arguments and as the one line of a batch (the same words), and
# both must name it alike; each pair of forms that mean the same date must
# give the same answer.
set -u
kovra=$1
failures=0 count=0
see="; see 'kovra --help'"

fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

# fault OPTIONS MESSAGE WORDS...: `kovra convert OPTIONS WORDS...` ends with
# status 6 and the message, and the words as a batch line with status 7 and
# the same message for line 1. OPTIONS is one word ("-" for none).
fault() {
  local options=$1 message=$2
  shift 2
  local opts=()
  [ "$options" = - ] || opts=("$options")
  count=$((count + 1))
  local err status
  err=$("$kovra" convert "${opts[@]}" "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 6 ] || fail "convert ${opts[*]} $*: status $status, expected 6"
  [ "$err" = "kovra: convert: $message$see" ] || fail "convert ${opts[*]} $*: $err"
  err=$(printf '%s\n' "$*" | "$kovra" convert --batch "${opts[@]}" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 7 ] || fail "batch line '$*': status $status, expected 7"
  [ "$err" = "kovra: line 1: $message" ] || fail "batch line '$*': $err"
}

# same ARGS... -- ARGS...: both command lines answer alike, with status 0.
same() {
  local first=()
  while [ "$1" != -- ]; do first+=("$1"); shift; done
  shift
  count=$((count + 1))
  local a b
  a=$("$kovra" "${first[@]}" 2>&1) || fail "kovra ${first[*]}: status $?"
  b=$("$kovra" "$@" 2>&1) || fail "kovra $*: status $?"
  [ -n "$a" ] && [ "$a" = "$b" ] || fail "kovra ${first[*]} and kovra $* differ: $a / $b"
}

sign_and_era="has a sign and an era: a year with a sign is astronomical, as ISO 8601 counts (-746 is 747 B.C.), and takes no era"
ptolemies="Ptolemy I Soter, Ptolemy II Philadelphus, Ptolemy III Euergetes, Ptolemy IV Philopator, Ptolemy V Epiphanes, Ptolemy VI Philometor, Ptolemy VIII Euergetes II (Physcon), Ptolemy IX Soter II (Lathyros), Ptolemy XII Neos Dionysos (Auletes)"
lists="'kovra reigns' lists them all"

# A year split over words gets its own message, not a count of arguments.
fault - "'Ptolemy' is not a reign of the Canon of Kings; the nearest are $ptolemies; $lists" 1 1 9 Ptolemy
fault - "'Ptolemy' is not a reign of the Canon of Kings; the nearest are $ptolemies; $lists" 1 1 Ptolemy 9
fault - "'Ptolemy' is not a reign of the Canon of Kings; the nearest are $ptolemies; $lists" 1 1 "9 Ptolemy"
fault - "year '-5 NE' $sign_and_era" 1 1 -5 NE
fault - "'Foo' is not a reign of the Canon of Kings; $lists" 1 1 year 9 of Foo
fault --calendar=armenian "year '-2 Armenian' $sign_and_era" 12 2 -2 Armenian
fault - "'Sennacherib' is not a reign of the Canon of Kings; the nearest are First kingless period (interregnum), Second kingless period (interregnum); $lists" 1 1 1 Sennacherib
fault - "'Marcus Aurelius' is not a reign of the Canon of Kings; the nearest is Antoninus Pius; $lists" 1 1 "1 Marcus Aurelius"
# A four-word line whose last word is an era: one message in both routes.
fault - "year '+184 BC' $sign_and_era" Pakhon 9 +184 BC
fault - "day '32' is not a day of III Peret (Phamenoth) (1 to 30)" 7 32 -918 AD
fault - "month '14' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal" 14 5 +4333 BC
# The wandering year has five added days; the Alexandrian one a sixth.
fault - "day 'Sixth Epagomenal Day' is no day of the Egyptian year: the wandering year has five added days, and the Alexandrian year a sixth (--calendar=alexandrian)" "Sixth Epagomenal Day" 139
fault --calendar=armenian "day 'Sixth Epagomenal Day' is no day of the Armenian year: the wandering year has five added days, and the Alexandrian year a sixth (--calendar=alexandrian)" Sixth Epagomenal Day 139
same convert --calendar=alexandrian "Sixth Epagomenal Day" 139 -- convert --calendar=alexandrian 13 6 139

# "Philip" with a year is the era of Philip in every order; the reign is
# "Philip III" or "Arrhidaeus"; the Almagest's "years after (the death of)
# Alexander" are the same era.
same convert 1 1 10 Philip -- convert 1 1 Philip 10
same convert 1 1 10 Philip -- convert 1 1 year 10 of Philip
same convert 1 1 "Philip III 4" -- convert 1 1 4 Arrhidaeus
same convert 1 1 "Philip III 4" -- convert 1 1 428NE
same convert 1 1 463 after Alexander -- convert 1 1 463 Philip
same convert 1 1 "463 after the death of Alexander" -- convert 1 1 463 Philip

# The minus sign U+2212 is a minus wherever a sign is read.
minus=$'\xe2\x88\x92'
same convert 1 1 "${minus}746" -- convert 1 1 -746
same egyptian --julian "${minus}746" 2 26 -- egyptian --julian -746 2 26
same egyptian --iso "${minus}0746-02-18" -- egyptian --iso -0746-02-18
same thoth --from "${minus}746" --to "${minus}740" -- thoth --from -746 --to -740
count=$((count + 1))
a=$(printf '%s\n' "${minus}746 2 26" "${minus}746 Feb 26" | "$kovra" egyptian --julian --batch --format=csv 2>&1)
b=$(printf '%s\n' "-746 2 26" "-746 Feb 26" | "$kovra" egyptian --julian --batch --format=csv 2>&1)
[ "$a" = "$b" ] || fail "egyptian's batch reads the minus sign otherwise than '-': $a / $b"
count=$((count + 1))
err=$("$kovra" egyptian --jdn "${minus}5" 2>&1)
[ "$err" = "kovra: egyptian: day number -5 lies outside 151214 to 2524607, the days from Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D.$see" ] ||
  fail "egyptian --jdn ${minus}5: $err"

# A comma after the day, or after a day named whole, as the sources write
# it: OPTIONS, the line with its comma, the same date without it. Each is
# asked as arguments (split into words, and as the date's and the year's two
# arguments) and as a batch line, and must answer as the line without the
# comma does.
while IFS='|' read -r options with without; do
  opts=()
  [ "$options" = - ] || opts=("$options")
  read -ra plain <<<"$without"
  expected=$("$kovra" convert "${opts[@]}" "${plain[@]}" 2>&1) || fail "convert $without: status $?"
  expected_batch=$(printf '%s\n' "$without" | "$kovra" convert --batch "${opts[@]}" 2>&1)
  read -ra words <<<"$with"
  count=$((count + 3))
  got=$("$kovra" convert "${opts[@]}" "${words[@]}" 2>&1) || fail "convert $with: status $?"
  [ -n "$expected" ] && [ "$got" = "$expected" ] || fail "convert $with: $got, expected $expected"
  got=$("$kovra" convert "${opts[@]}" "${with%%,*}," "${with#*, }" 2>&1) || fail "convert '${with%%,*},' '${with#*, }': status $?"
  [ "$got" = "$expected" ] || fail "convert '${with%%,*},' '${with#*, }': $got, expected $expected"
  got=$(printf '%s\n' "$with" | "$kovra" convert --batch "${opts[@]}" 2>&1)
  [ "$got" = "$expected_batch" ] || fail "batch line '$with': $got, expected $expected_batch"
done <<'EOF_COMMAS'
-|17 Tybi, year 9 of Ptolemy III|17 Tybi year 9 of Ptolemy III
-|Tybi 17, 139|Tybi 17 139
-|Tybi 17, 139 A.D.|Tybi 17 139 A.D.
-|II Peret 15, 887 N.E.|II Peret 15 887 N.E.
-|Thoth 29/30, 139|Thoth 29/30 139
-|1 1, 139|1 1 139
-|Birth of Osiris, 139|Birth of Osiris 139
-|Thoth 1, 1st year of Mardokempad|Thoth 1 1st year of Mardokempad
--calendar=alexandrian|Phaophi 12, year 3 of Hadrian|Phaophi 12 year 3 of Hadrian
--calendar=alexandrian|Phaophi 12, year 2 of Aurelian|Phaophi 12 year 2 of Aurelian
--calendar=alexandrian|Koiak 29, 2025 Gregorian|Koiak 29 2025 Gregorian
--calendar=armenian|Navasard 1, 1470 Armenian|Navasard 1 1470 Armenian
--calendar=ethiopian|Meskerem 1, 2017 Amete Mihret|Meskerem 1 2017 Amete Mihret
EOF_COMMAS
# A wrong day or year before or after the comma is named without it; a
# comma anywhere else is part of the word it ends, as before.
fault - "day '31' is not a day of I Peret (Tybi) (1 to 30)" Tybi 31, 139
fault - "year 5000 A.D. lies outside 4299 B.C. to 2199 A.D." Tybi 17, 5000
fault - "'Ptolemy' is not a reign of the Canon of Kings; the nearest are $ptolemies; $lists" 17 Tybi, year 9 of Ptolemy
fault - "month 'Tybi,' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal" Tybi, 17 139
fault - "year '139,' is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC" Tybi 17 139,
fault - "day '17,,' is not a day of I Peret (Tybi) (1 to 30)" Tybi 17,, 139

# Random lines of the forms' words (seeded), as arguments and as a batch
# through the real program: the same message, or a date in both (a count of
# arguments stands for the batch's count of words).
mapfile -t lines < <(/usr/bin/python3 -c '
import random
random.seed(20250126)
words = "1 9 13 14 30 0 139 887 424 -746 +184 -5 AD A.D. BC bc. NE Philip after the death of Alexander year Ptolemy III Ptolemey Foo Thoth Tybi Pakhon II Peret Epag. Birth Seth Sixth Epagomenal Day extra".split()
for i in range(150):
    print(" ".join(random.choice(words) for _ in range(random.choice([2, 3, 3, 4, 4, 4, 5, 5, 6, 7]))))')
batch_err=$(printf '%s\n' "${lines[@]}" | "$kovra" convert --batch 2>&1 >/dev/null)
for i in "${!lines[@]}"; do
  count=$((count + 1))
  read -ra words <<<"${lines[$i]}"
  err=$("$kovra" convert -- "${words[@]}" 2>&1 >/dev/null)
  status=$?
  line_err=$(grep -m1 "^kovra: line $((i + 1)): " <<<"$batch_err")
  line_err=${line_err#"kovra: line $((i + 1)): "}
  case $status in
    0) expected= ;;
    5) expected="expected MONTH DAY YEAR, found ${#words[@]} words"
       [[ $line_err == "$expected"* ]] && expected=$line_err ;;
    *) expected=${err#kovra: convert: } expected=${expected%"$see"} ;;
  esac
  [ "$line_err" = "$expected" ] || fail "line '${lines[$i]}': arguments: ${expected:-a date}; batch: ${line_err:-a date}"
done

# Hostile input is read in time linear in its length: 10,000 batch lines of
# 1,000 characters of "1 1 1 AD 1 AD ..." and 128,000 arguments "1" "AD"
# each end well within a generous hang guard (a second at most; they took
# minutes when every split of the words was tried), with the count of words
# as the fault.
hostile=$(printf '1 1 '; for _ in $(seq 332); do printf '1 AD '; done)
hostile=${hostile:0:1000}
count=$((count + 1))
err=$(awk -v line="$hostile" 'BEGIN { for (i = 0; i < 10000; i++) print line }' |
  timeout 30 "$kovra" convert --batch 2>&1 >/dev/null | sort -s -u -t: -k3)
[ "$err" = "kovra: line 1: expected MONTH DAY YEAR, found 401 words: 398 words too many" ] ||
  fail "hostile batch lines: ${err:0:200}"
count=$((count + 1))
mapfile -t many < <(for _ in $(seq 64000); do echo 1; echo AD; done)
err=$(timeout 30 "$kovra" convert 1 1 "${many[@]}" 2>&1)
[ "$err" = "kovra: convert: expected MONTH DAY YEAR, found 128002 arguments$see" ] || fail "128,000 arguments: ${err:0:200}"

echo "$count cases, $failures failures"
[ "$failures" -eq 0 ]
