#!/usr/bin/env bash
# Times `kovra convert --batch` and `kovra egyptian --batch` on a million
# random dates of the accepted years, in each format, beside the dialogue
# converting a million dates of the same kind (answers piped in, each
# conversion answered "y" at the repeat question), and prints the processor
# time per date of each and the ratio batch / dialogue (below 1: the batch
# is faster).
# Needs GNU time (/usr/bin/time, Debian package time).
#
#   scripts/bench-command.sh
#   DATES=100000 RUNS=3 scripts/bench-command.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
dates=${DATES:-1000000}
runs=${RUNS:-5}
build=${BUILD_DIR:-build-bench-command}
work=$build/command-bench

source scripts/bench-build.sh
kovra_bench_build "$build"
kovra=$build/kovra
mkdir -p "$work"

# The same random dates for every side: month, day, astronomical year.
awk -v n="$dates" -v convert="$work/convert.txt" -v egyptian="$work/egyptian.txt" -v dialogue="$work/dialogue.txt" '
  BEGIN {
    srand(20250101)
    for (i = 0; i < n; i++) {
      m = 1 + int(rand() * 13); d = 1 + int(rand() * (m == 13 ? 5 : 30))
      y = -4298 + int(rand() * 6498)
      era = y > 0 ? y : (1 - y) "BC"
      print m, d, era > convert
      print era, 1 + int(rand() * 12), 1 + int(rand() * 28) > egyptian
      printf "%d\n%d\n%d\n%d\n%s\n", m, d, (y > 0 ? 0 : 1 - y), (y > 0 ? y : 0), (i < n - 1 ? "y" : "n") > dialogue
    }
  }'

# seconds INPUT COMMAND...: one run's processor time (user and system), in
# seconds: the machine may be busy with other work, and the time the program
# itself takes is what is compared.
seconds() {
  local input=$1
  shift
  /usr/bin/time -f '%U %S' -o "$work/time" "$@" <"$input" >/dev/null 2>&1 || true
  awk '{ printf "%.3f\n", $1 + $2 }' "$work/time"
}
median() { sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] }'; }

# Each run of a batch command is paired with a run of the dialogue just
# before it, so that both meet the same load; the ratio is the median of the
# pairs' ratios.
printf '%-44s %9s %9s %s\n' "" "us/date" "dialogue" "ratio batch/dialogue"
for format in text csv json; do
  for side in convert "egyptian --julian" "egyptian --gregorian"; do
    input=$work/convert.txt
    [ "$side" = convert ] || input=$work/egyptian.txt
    : >"$work/batch.times"
    : >"$work/dialogue.times"
    : >"$work/ratios"
    for ((i = 0; i < runs; i++)); do
      d=$(seconds "$work/dialogue.txt" "$kovra")
      # shellcheck disable=SC2086
      b=$(seconds "$input" "$kovra" $side --batch --format=$format)
      echo "$d" >>"$work/dialogue.times"
      echo "$b" >>"$work/batch.times"
      awk -v b="$b" -v d="$d" 'BEGIN { printf "%.3f\n", (d > 0 ? b / d : 0) }' >>"$work/ratios"
    done
    per_date() { median <"$1" | awk -v n="$dates" '{ printf "%.3f", $1 * 1e6 / n }'; }
    printf '%-44s %9s %9s %s\n' "$side --batch --format=$format" "$(per_date "$work/batch.times")" \
      "$(per_date "$work/dialogue.times")" "$(median <"$work/ratios")"
  done
done
