#!/usr/bin/env bash
# Times the whole program beside the limits of writing the same bytes, and
# the calendar engine beside a plain integer breakdown:
#
#  1. a script of random valid conversions with whole-number answers (100,000
#     unless CONVERSIONS says otherwise), each answered "y" at the repeat
#     question, the last one "n", piped through kovra into /dev/null, beside
#     cat writing kovra's own transcript of that script into /dev/null;
#  2. a second script of the same size whose answers are fractional (month,
#     day and year with a fraction) or huge (a negative year answer of 10^7 to
#     10^9), so that most numbers take the general routes of the number
#     answer and the number format; timed the same way;
#  3. a start to the first prompt and out (kovra < /dev/null > /dev/null)
#     beside bench/minimal_screen.cpp, which writes the same bytes through
#     std::cout and is compiled with kovra's compiler and flags;
#  4. from calendar_bench (Google Benchmark, when its package is there):
#     convertDate on whole-number answers beside the breakdown of a day number
#     into a Gregorian date in plain integers.
#
# Prints medians of several runs, conversions per second and the ratios.
# Builds kovra (Release) in build-bench (BUILD_DIR says otherwise); uses
# hyperfine when it is there (and installs it when run as root), else a loop
# over date +%s%N.
#
#   scripts/bench-program.sh
#   CONVERSIONS=10000 ROUNDS=3 RUNS=3 START_RUNS=50 scripts/bench-program.sh
#   TIMER=date scripts/bench-program.sh      # the date +%s%N loop even with hyperfine
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C

conversions=${CONVERSIONS:-100000}
rounds=${ROUNDS:-5}          # the two sides of a ratio alternate this often
runs=${RUNS:-5}              # runs of each side per round, conversions
start_runs=${START_RUNS:-100}  # runs of each side per round, starts
seed=${SEED:-20250101}
build=${BUILD_DIR:-build-bench}  # the Release build to time
work=$build/program-bench

source scripts/ensure-packages.sh
if ! command -v hyperfine >/dev/null && [ "$(id -u)" = 0 ] && [ "${TIMER:-}" != date ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends hyperfine >/dev/null 2>&1 ||
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends hyperfine >/dev/null; } ||
    echo "hyperfine could not be installed: timing with date +%s%N" >&2
fi

# ------------------------------------------------------------------ build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target kovra >/dev/null
have_calendar_bench=false
if cmake --build "$build" --target calendar_bench >/dev/null 2>&1; then
  have_calendar_bench=true
else
  echo "calendar_bench could not be built (Google Benchmark missing?): no engine figures" >&2
fi
kovra=$build/kovra
minimal=$build/minimal_screen

# kovra's own compile line for main.cpp, with minimal_screen.cpp in its place.
compile=$(ninja -C "$build" -t commands kovra | grep -E ' -c [^ ]*main\.cpp$' | head -n 1)
compile=${compile%% -MD *}
[ -n "$compile" ] || { echo "no compile line for main.cpp found in $build" >&2; exit 1; }
# shellcheck disable=SC2086  # the flags are words
$compile -o "$minimal" bench/minimal_screen.cpp

mkdir -p "$work"
whole_script=$work/script.txt
whole_transcript=$work/transcript.txt
general_script=$work/script-general.txt
general_transcript=$work/transcript-general.txt

# ------------------------------------------------------------------ the scripts
# Whole numbers: month 1..13, day 1..30 (1..5 in month 13), a B.C. year
# 1..4299 with A.D. 0 or B.C. 0 with an A.D. year 1..2199.
write_whole_script() {
  local i month day again
  RANDOM=$seed
  for ((i = 1; i <= conversions; i++)); do
    month=$((RANDOM % 13 + 1))
    if ((month == 13)); then day=$((RANDOM % 5 + 1)); else day=$((RANDOM % 30 + 1)); fi
    if ((i < conversions)); then again=y; else again=n; fi
    if ((RANDOM % 2)); then
      printf '%d\n%d\n%d\n0\n%s\n' "$month" "$day" $((RANDOM % 4299 + 1)) "$again"
    else
      printf '%d\n%d\n0\n%d\n%s\n' "$month" "$day" $((RANDOM % 2199 + 1)) "$again"
    fi
  done
}

# Fractional or huge, half each: a month 1.x..12.x, a day 1.x..29.x and a
# B.C. year 1.x..4298.x or an A.D. year 1.x..2198.x, with fractions of 1/8
# to 7/8; or a whole month and day with a B.C. or A.D. answer of -1.000E7 to
# -9.999E8 (accepted: the year checks have no lower bound).
write_general_script() {
  local i month day again year
  local -a fractions=(125 25 375 5 625 75 875)
  RANDOM=$((seed + 1))
  for ((i = 1; i <= conversions; i++)); do
    if ((i < conversions)); then again=y; else again=n; fi
    if ((RANDOM % 2)); then
      month=$((RANDOM % 12 + 1)).${fractions[RANDOM % 7]}
      day=$((RANDOM % 29 + 1)).${fractions[RANDOM % 7]}
      if ((RANDOM % 2)); then
        printf '%s\n%s\n%d.%s\n0\n%s\n' "$month" "$day" $((RANDOM % 4298 + 1)) "${fractions[RANDOM % 7]}" "$again"
      else
        printf '%s\n%s\n0\n%d.%s\n%s\n' "$month" "$day" $((RANDOM % 2198 + 1)) "${fractions[RANDOM % 7]}" "$again"
      fi
    else
      month=$((RANDOM % 12 + 1))
      day=$((RANDOM % 30 + 1))
      year=$(printf -- '-%d.%03dE%d' $((RANDOM % 9 + 1)) $((RANDOM % 1000)) $((RANDOM % 2 + 7)))
      if ((RANDOM % 2)); then
        printf '%d\n%d\n%s\n0\n%s\n' "$month" "$day" "$year" "$again"
      else
        printf '%d\n%d\n0\n%s\n%s\n' "$month" "$day" "$year" "$again"
      fi
    fi
  done
}

# expect_transcript SCRIPT TRANSCRIPT: kovra's own output for the script as
# the expected transcript, checked for one repeat question per conversion
# (every answer accepted, no error stop).
expect_transcript() {
  "$kovra" <"$1" >"$2"
  local asked
  asked=$(grep -c '^Do you want to input another date? (Y/N)? ' "$2" || true)
  if [ "$asked" != "$conversions" ]; then
    echo "the transcript of $1 holds $asked repeat questions, not $conversions" >&2
    exit 1
  fi
}

write_whole_script >"$whole_script"
write_general_script >"$general_script"
expect_transcript "$whole_script" "$whole_transcript"
expect_transcript "$general_script" "$general_transcript"

# The minimal program must write exactly what kovra writes with no input.
if ! cmp -s <("$kovra" </dev/null 2>/dev/null || true) <("$minimal"); then
  echo "$minimal does not write what kovra writes with an empty input" >&2
  exit 1
fi

# ------------------------------------------------------------------ timing
# time_pair NAME ROUNDS RUNS WARMUP SHELL COMMAND_A COMMAND_B sets pair_a and
# pair_b to the median wall times, in nanoseconds, of the two commands, with
# standard input /dev/null and output into /dev/null unless a command
# redirects them. The two alternate, ROUNDS times RUNS runs each, so that a
# change in the machine's load falls on both. SHELL "shell": run by sh -c,
# whose own start hyperfine measures and takes off; "none": started directly.
have_hyperfine=false
command -v hyperfine >/dev/null && [ "${TIMER:-}" != date ] && have_hyperfine=true

median_of() { sort -n | sed -n "$((($1 + 1) / 2))p"; }

time_pair() {
  local name=$1 rounds=$2 count=$3 warmup=$4 shell=$5 command_a=$6 command_b=$7
  local -a times_a=() times_b=()
  local round k t0 t1 t2 median
  for ((round = 1; round <= rounds; round++)); do
    if $have_hyperfine; then
      local csv=$work/$name.$round.csv
      local -a mode=()
      [ "$shell" = none ] && mode=(-N)
      hyperfine "${mode[@]}" --style none --ignore-failure --warmup "$warmup" --runs "$count" \
        --export-csv "$csv" "$command_a" "$command_b" >"$work/$name.$round.log" 2>&1
      # The round's medians, in seconds, in the fourth column.
      median=$(sed -n 2p "$csv" | cut -d, -f4)
      times_a+=("$(printf '%.0f' "${median}e9")")
      median=$(sed -n 3p "$csv" | cut -d, -f4)
      times_b+=("$(printf '%.0f' "${median}e9")")
    else
      # Without hyperfine the shell's start stays in both figures alike.
      for ((k = 0; k < warmup; k++)); do
        sh -c "$command_a" </dev/null >/dev/null 2>&1 || true
        sh -c "$command_b" </dev/null >/dev/null 2>&1 || true
      done
      for ((k = 0; k < count; k++)); do
        t0=$(date +%s%N)
        sh -c "$command_a" </dev/null >/dev/null 2>&1 || true
        t1=$(date +%s%N)
        sh -c "$command_b" </dev/null >/dev/null 2>&1 || true
        t2=$(date +%s%N)
        times_a+=($((t1 - t0)))
        times_b+=($((t2 - t1)))
      done
    fi
  done
  pair_a=$(printf '%s\n' "${times_a[@]}" | median_of "${#times_a[@]}")
  pair_b=$(printf '%s\n' "${times_b[@]}" | median_of "${#times_b[@]}")
}

# ratio A B: A / B with two decimals.
ratio() {
  local hundredths=$(((${1} * 100 + ${2} / 2) / ${2}))
  printf '%d.%02d' $((hundredths / 100)) $((hundredths % 100))
}
ms() {  # nanoseconds as milliseconds with three decimals
  printf '%d.%03d' $((${1} / 1000000)) $((${1} / 1000 % 1000))
}
mb() {  # bytes as megabytes (10^6) with one decimal
  printf '%d.%d' $((${1} / 1000000)) $((${1} / 100000 % 10))
}

# Both sides of each ratio are timed alike: the conversions through the
# shell (for the redirection), the starts directly.
time_pair conversions "$rounds" "$runs" 1 shell "'$kovra' <'$whole_script' >/dev/null" "cat '$whole_transcript' >/dev/null"
kovra_ns=$pair_a cat_ns=$pair_b
time_pair general "$rounds" "$runs" 1 shell "'$kovra' <'$general_script' >/dev/null" "cat '$general_transcript' >/dev/null"
general_ns=$pair_a general_cat_ns=$pair_b
time_pair starts "$rounds" "$start_runs" 10 none "$kovra" "$minimal"
start_ns=$pair_a minimal_ns=$pair_b

# The engine: medians of 5 repetitions, in nanoseconds, from the CSV report.
# convertDate's whole-number cases are the first and last accepted years and
# one in between; the B.C. answer -16772804 lies beyond the integer range.
engine_report=$work/calendar_bench.csv
if $have_calendar_bench; then
  "$build/bench/calendar_bench" --benchmark_filter='^BM_(ConvertDate|GregorianBreakdownInteger)' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv \
    >"$engine_report" 2>/dev/null
fi
# median_ns NAME: the median time of benchmark NAME (ns, rounded to 0.1).
median_ns() {
  local time
  time=$(grep -m1 "^\"$1_median\"," "$engine_report" | cut -d, -f3)
  [ -z "$time" ] || printf '%.1f' "$time"
}

# ------------------------------------------------------------------ report
cpu=$(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
if $have_hyperfine; then timer="hyperfine $(hyperfine --version | cut -d' ' -f2)"; else timer="date +%s%N loop"; fi

echo "machine: $(nproc) CPUs, ${cpu:-unknown CPU}; load average $(cut -d' ' -f1-3 /proc/loadavg)"
if $have_hyperfine; then
  echo "timer: $timer; medians of $rounds rounds' medians, each of $runs runs (starts: $start_runs runs)"
else
  echo "timer: $timer; medians of $((rounds * runs)) runs (starts: $((rounds * start_runs)) runs)"
fi
echo "kovra and minimal_screen compiled by: $(tr -s ' ' <<<"$compile")"
echo
report_script() {  # label, script, transcript, kovra ns, cat ns, target text
  echo "$conversions conversions, $1: script $(mb "$(stat -c %s "$2")") MB, transcript $(mb "$(stat -c %s "$3")") MB"
  echo "  kovra < script > /dev/null       $(ms "$4") ms   ($((conversions * 1000000000 / $4)) conversions per second)"
  echo "  cat transcript > /dev/null       $(ms "$5") ms"
  echo "  ratio kovra / cat                $(ratio "$4" "$5")   ($6)"
}
report_script "whole-number answers" "$whole_script" "$whole_transcript" "$kovra_ns" "$cat_ns" "target: at most 2"
echo
report_script "fractional or huge answers" "$general_script" "$general_transcript" "$general_ns" "$general_cat_ns" \
  "the general routes; no target"
echo
echo "start to the first prompt and out:"
echo "  kovra < /dev/null > /dev/null    $(ms "$start_ns") ms"
echo "  minimal_screen > /dev/null       $(ms "$minimal_ns") ms   (std::cout, the same bytes)"
echo "  ratio kovra / minimal            $(ratio "$start_ns" "$minimal_ns")   (target: at most 2)"

if $have_calendar_bench; then
  echo
  breakdown=$(median_ns BM_GregorianBreakdownInteger)
  echo "calendar_bench, medians of 5 (ns):"
  echo "  day number to Gregorian date, plain integers   $breakdown"
  # ratio_of NS: NS beside the breakdown, both given with decimals.
  ratio_of() { ratio "$(printf '%.0f' "${1}e3")" "$(printf '%.0f' "${breakdown}e3")"; }
  for year in 0 1 2; do
    convert=$(median_ns "BM_ConvertDate/year:$year")
    label=$(grep -m1 "^\"BM_ConvertDate/year:${year}_median\"," "$engine_report" | cut -d'"' -f4)
    printf '  convertDate, %-12s              %8s   ratio %s   (target: at most 2)\n' \
      "$label" "$convert" "$(ratio_of "$convert")"
    stages=$(median_ns "BM_ConvertDateByStages/year:$year")
    if [ -n "$stages" ]; then
      printf '  convertDate by the stages, %-12s %8s   ratio %s   (the general path)\n' \
        "$label" "$stages" "$(ratio_of "$stages")"
    fi
  done
fi
