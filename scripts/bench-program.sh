#!/usr/bin/env bash
# Times the whole program beside the limits of writing the same bytes:
#
#  1. a script of random valid conversions (100,000 unless CONVERSIONS says
#     otherwise), each answered "y" at the repeat question, the last one "n",
#     piped through kovra into /dev/null, beside cat writing kovra's own
#     transcript of that script into /dev/null;
#  2. a start to the first prompt and out (kovra < /dev/null > /dev/null)
#     beside bench/minimal_screen.cpp, which writes the same bytes through
#     std::cout and is compiled with kovra's compiler and flags.
#
# Prints medians of several runs, conversions per second and the ratios.
# Builds kovra (Release) in build-bench; uses hyperfine when it is there (and
# installs it when run as root), else a loop over date +%s%N.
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
build="build-bench"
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
kovra=$build/kovra
minimal=$build/minimal_screen

# kovra's own compile line for main.cpp, with minimal_screen.cpp in its place.
compile=$(ninja -C "$build" -t commands kovra | grep -E ' -c [^ ]*main\.cpp$' | head -n 1)
compile=${compile%% -MD *}
[ -n "$compile" ] || { echo "no compile line for main.cpp found in $build" >&2; exit 1; }
# shellcheck disable=SC2086  # the flags are words
$compile -o "$minimal" bench/minimal_screen.cpp

mkdir -p "$work"
script=$work/script.txt
transcript=$work/transcript.txt

# ------------------------------------------------------------------ the script
# Month 1..13, day 1..30 (1..5 in month 13), a B.C. year 1..4299 with A.D. 0 or
# B.C. 0 with an A.D. year 1..2199.
RANDOM=$seed
{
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
} >"$script"

# The expected transcript: kovra's own output for the script, checked for
# a normal end and one repeat question per conversion.
"$kovra" <"$script" >"$transcript"
asked=$(grep -c '^Do you want to input another date? (Y/N)? ' "$transcript" || true)
if [ "$asked" != "$conversions" ]; then
  echo "the transcript holds $asked repeat questions, not $conversions" >&2
  exit 1
fi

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
time_pair conversions "$rounds" "$runs" 1 shell "'$kovra' <'$script' >/dev/null" "cat '$transcript' >/dev/null"
kovra_ns=$pair_a cat_ns=$pair_b
time_pair starts "$rounds" "$start_runs" 10 none "$kovra" "$minimal"
start_ns=$pair_a minimal_ns=$pair_b

# ------------------------------------------------------------------ report
cpu=$(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
if $have_hyperfine; then timer="hyperfine $(hyperfine --version | cut -d' ' -f2)"; else timer="date +%s%N loop"; fi
per_second=$((conversions * 1000000000 / kovra_ns))

echo "machine: $(nproc) CPUs, ${cpu:-unknown CPU}; load average $(cut -d' ' -f1-3 /proc/loadavg)"
if $have_hyperfine; then
  echo "timer: $timer; medians of $rounds rounds' medians, each of $runs runs (starts: $start_runs runs)"
else
  echo "timer: $timer; medians of $((rounds * runs)) runs (starts: $((rounds * start_runs)) runs)"
fi
echo "kovra and minimal_screen compiled by: $(tr -s ' ' <<<"$compile")"
echo
echo "$conversions conversions: script $(mb "$(stat -c %s "$script")") MB, transcript $(mb "$(stat -c %s "$transcript")") MB"
echo "  kovra < script > /dev/null       $(ms "$kovra_ns") ms   ($per_second conversions per second)"
echo "  cat transcript > /dev/null       $(ms "$cat_ns") ms"
echo "  ratio kovra / cat                $(ratio "$kovra_ns" "$cat_ns")   (target: at most 3)"
echo
echo "start to the first prompt and out:"
echo "  kovra < /dev/null > /dev/null    $(ms "$start_ns") ms"
echo "  minimal_screen > /dev/null       $(ms "$minimal_ns") ms   (std::cout, the same bytes)"
echo "  ratio kovra / minimal            $(ratio "$start_ns" "$minimal_ns")   (target: at most 2)"
