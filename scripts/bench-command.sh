#!/usr/bin/env bash
# Times `kovra convert --batch` and `kovra egyptian --batch` on a million
# random dates of the accepted years, in each format, beside the dialogue
# converting a million dates of the same kind (answers piped in, each
# conversion answered "y" at the repeat question), and prints the time per
# date and the ratio batch / dialogue (below 1: the batch is faster).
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

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target kovra >/dev/null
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

# median_seconds INPUT COMMAND...: the median of $runs runs, in seconds of
# processor time (user and system): the machine may be busy with other work,
# and the time the program itself takes is what is compared.
median_seconds() {
  local input=$1 i
  shift
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%U %S' -o "$work/time" "$@" <"$input" >/dev/null 2>&1 || true
    awk '{ printf "%.3f\n", $1 + $2 }' "$work/time"
  done | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] }'
}
dialogue=$(median_seconds "$work/dialogue.txt" "$kovra")
printf '%-44s %8s s  %7s us/date\n' "dialogue" "$dialogue" "$(awk -v t="$dialogue" -v n="$dates" 'BEGIN { printf "%.3f", t * 1e6 / n }')"
for format in text csv json; do
  for side in convert "egyptian --julian" "egyptian --gregorian"; do
    input=$work/convert.txt
    [ "$side" = convert ] || input=$work/egyptian.txt
    # shellcheck disable=SC2086
    seconds=$(median_seconds "$input" "$kovra" $side --batch --format=$format)
    printf '%-44s %8s s  %7s us/date  ratio to the dialogue %s\n' "$side --batch --format=$format" "$seconds" \
      "$(awk -v t="$seconds" -v n="$dates" 'BEGIN { printf "%.3f", t * 1e6 / n }')" \
      "$(awk -v a="$seconds" -v b="$dialogue" 'BEGIN { printf "%.2f", a / b }')"
  done
done
