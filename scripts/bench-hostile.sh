#!/usr/bin/env bash
# Times the reading of hostile input, beside the usual line: a batch of
# lines of 1,000 characters of "1 1 1 AD 1 AD ..." (the longest line a
# batch reads, every split of its words a candidate date), and `kovra
# convert 1 1` with WORDS more words "1 AD" as arguments (twice as many
# arguments). Prints the
# processor time per hostile line and per usual line ("1 1 139"), and of
# the one run with many arguments. Reading is linear in the length of a
# line or of the arguments: the figures stay flat as the sizes grow.
#
#   scripts/bench-hostile.sh
#   LINES=10000 WORDS=32000 scripts/bench-hostile.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
lines=${LINES:-10000}
words=${WORDS:-32000}
build=${BUILD_DIR:-build-bench-hostile}
work=$build/hostile-bench

source scripts/bench-build.sh
kovra_bench_build "$build"
kovra=$build/kovra
mkdir -p "$work"

hostile=$(printf '1 1 '; for _ in $(seq 332); do printf '1 AD '; done)
hostile=${hostile:0:1000}
# The usual lines are a hundred times as many: each takes too little time to
# be seen otherwise.
awk -v n="$lines" -v line="$hostile" 'BEGIN { for (i = 0; i < n; i++) print line }' >"$work/hostile.txt"
awk -v n="$((lines * 100))" 'BEGIN { for (i = 0; i < n; i++) print "1 1 139" }' >"$work/usual.txt"

# seconds COMMAND...: one run's processor time (user and system), in seconds.
seconds() {
  /usr/bin/time -f '%U %S' -o "$work/time" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/time" | awk '{ printf "%.3f\n", $1 + $2 }'
}
hostile_s=$(seconds sh -c "'$kovra' convert --batch <'$work/hostile.txt'")
usual_s=$(seconds sh -c "'$kovra' convert --batch <'$work/usual.txt'")
mapfile -t args < <(for _ in $(seq "$words"); do echo 1; echo AD; done)
args_s=$(seconds "$kovra" convert 1 1 "${args[@]}")

awk -v n="$lines" -v h="$hostile_s" -v u="$usual_s" -v w="$words" -v a="$args_s" 'BEGIN {
  printf "%-52s %10.3f s  %8.2f us/line\n", n " hostile lines of 1,000 characters", h, h / n * 1e6
  printf "%-52s %10.3f s  %8.2f us/line\n", n * 100 " usual lines (1 1 139)", u, u / (n * 100) * 1e6
  printf "%-52s %10.3f s\n", "kovra convert 1 1 and " w " words \"1 AD\"", a
}'
