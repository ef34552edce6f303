#!/usr/bin/env bash
# Times every batch format of both commands on a million lines beside `cat`
# of its own output, each read through a pipe:
#
#   kovra convert --batch --format=F < in | cat > /dev/null
#   cat out | cat > /dev/null
#
# and prints, for each, the medians of the processor time (user and system of
# the whole pipeline, both of its processes) and of the wall time, their
# ratios, and the spread of the rounds' processor-time ratios. The two sides
# alternate, so that a change in the machine's load falls on both.
# Needs only bash (its `time` of a pipeline), coreutils and awk.
#
#   scripts/bench-batch-cat.sh
#   LINES=100000 ROUNDS=3 scripts/bench-batch-cat.sh
#   KOVRA=build-p/kovra scripts/bench-batch-cat.sh   # a kovra already built
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
lines=${LINES:-1000000}
rounds=${ROUNDS:-7}
build=${BUILD_DIR:-build-bench-command}
work=$build/batch-cat-bench

if [ -z "${KOVRA:-}" ]; then
  source scripts/bench-build.sh
  kovra_bench_build "$build"
  KOVRA=$build/kovra
fi
mkdir -p "$work"

# Random dates of the accepted years, the same for every run. convert: most
# lines the usual MONTH DAY YEAR in numbers (A.D. bare, B.C. as "NBC"), some
# with a year of the era of Nabonassar ("887NE") or of Philip ("424 Philip"),
# some with the month in the season notation ("II Peret 15 139"). egyptian:
# YEAR MONTH DAY, the year bare, "NBC" or astronomical with its sign, the
# month sometimes by its name.
awk -v n="$lines" -v convert="$work/convert.txt" -v egyptian="$work/egyptian.txt" '
  BEGIN {
    srand(20250102)
    split("I Akhet,II Akhet,III Akhet,IV Akhet,I Peret,II Peret,III Peret,IV Peret,I Shemu,II Shemu,III Shemu,IV Shemu", season, ",")
    split("Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec", western, ",")
    for (i = 0; i < n; i++) {
      m = 1 + int(rand() * 13); d = 1 + int(rand() * (m == 13 ? 5 : 30))
      y = -4298 + int(rand() * 6498)
      era = y > 0 ? y : (1 - y) "BC"
      kind = rand()
      if (kind < 0.08) print m, d, (1 + int(rand() * 2900)) "NE" > convert
      else if (kind < 0.12) print m, d, 1 + int(rand() * 2500), "Philip" > convert
      else if (kind < 0.18 && m < 13) print season[m], d, era > convert
      else print m, d, era > convert
      wm = 1 + int(rand() * 12); wd = 1 + int(rand() * 28)
      kind = rand()
      if (kind < 0.06) print (y > 0 ? "+" y : (y == 0 ? "-0" : y)), wm, wd > egyptian
      else if (kind < 0.12) print era, western[wm], wd > egyptian
      else print era, wm, wd > egyptian
    }
  }'

TIMEFORMAT='%3R %3U %3S'
# timed FILE COMMAND...: runs `COMMAND | cat > /dev/null` and appends its
# wall and processor seconds (user + system of both processes) to FILE.
timed() {
  local file=$1
  shift
  { time "$@" 2>/dev/null | cat >/dev/null; } 2>>"$file.raw"
  tail -1 "$file.raw" | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' >>"$file"
}
median() { sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] }'; }
column() { awk -v k="$1" '{ print $k }' "$2"; }

printf '%-36s %7s %9s %9s %9s %9s %6s %6s %s\n' "" "MB" "cpu s" "cat cpu" "wall s" "cat wall" "cpu×" "wall×" "cpu× spread"
for format in text csv json; do
  for side in convert "egyptian --julian" "egyptian --gregorian"; do
    input=$work/convert.txt
    [ "$side" = convert ] || input=$work/egyptian.txt
    out=$work/out
    # shellcheck disable=SC2086
    "$KOVRA" $side --batch --format=$format <"$input" >"$out" 2>"$work/errors" || true
    if [ -s "$work/errors" ]; then
      echo "bad lines in the input of $side: $(head -1 "$work/errors")" >&2
      exit 1
    fi
    rm -f "$work"/{kovra,cat,ratios}{,.raw}
    : >"$work/ratios"
    for ((i = 0; i < rounds; i++)); do
      # shellcheck disable=SC2086
      timed "$work/kovra" "$KOVRA" $side --batch --format=$format <"$input"
      timed "$work/cat" cat "$out"
      paste -d' ' <(tail -1 "$work/kovra") <(tail -1 "$work/cat") |
        awk '{ printf "%.3f\n", ($4 > 0 ? $2 / $4 : 0) }' >>"$work/ratios"
    done
    k_cpu=$(column 2 "$work/kovra" | median)
    c_cpu=$(column 2 "$work/cat" | median)
    k_wall=$(column 1 "$work/kovra" | median)
    c_wall=$(column 1 "$work/cat" | median)
    spread=$(sort -n "$work/ratios" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f-%.2f", lo, hi }')
    mb=$(wc -c <"$out" | awk '{ printf "%.0f", $1 / 1e6 }')
    printf '%-36s %7s %9s %9s %9s %9s %6.2f %6.2f %s\n' "$side $format" "$mb" "$k_cpu" "$c_cpu" "$k_wall" "$c_wall" \
      "$(awk -v a="$k_cpu" -v b="$c_cpu" 'BEGIN { print (b > 0 ? a / b : 0) }')" \
      "$(awk -v a="$k_wall" -v b="$c_wall" 'BEGIN { print (b > 0 ? a / b : 0) }')" "$spread"
    rm -f "$out"
  done
done
