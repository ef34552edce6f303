#!/usr/bin/env bash
# Times each form of line (scripts/bench-forms-list.sh) as a batch of LINES
# copies beside `cat` of its own output, each read through a pipe:
#
#   kovra convert --batch < in | cat > /dev/null
#   cat out | cat > /dev/null        (the first cat's pipe enlarged to 1 MiB)
#
# KOVRA enlarges the pipe it writes a batch into to 1 MiB (F_SETPIPE_SZ);
# `cat` keeps the system's 64 KiB, which wakes both processes of its
# pipeline sixteen times as often and so flatters KOVRA about twice. Here
# `cat` writes into a pipe of KOVRA's size: perl enlarges its standard
# output and then becomes `cat`. Prints, for each form, the medians of the
# processor time (user and system of both processes of the pipeline) of
# KOVRA and of `cat`, the output's size, KOVRA's time over `cat`'s, and
# KOVRA's time over its time for the glued usual line, the first form. The two sides alternate, so that a change in the
# machine's load falls on both. Needs bash, coreutils, awk and perl.
#
#   scripts/bench-forms-cat.sh
#   LINES=100000 ROUNDS=3 scripts/bench-forms-cat.sh
#   KOVRA=build-p/kovra scripts/bench-forms-cat.sh   # a kovra already built
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
lines=${LINES:-300000}
rounds=${ROUNDS:-5}
build=${BUILD_DIR:-build-bench-command}
if [ -z "${KOVRA:-}" ]; then
  source scripts/bench-build.sh
  kovra_bench_build "$build"
  KOVRA=$build/kovra
fi
source scripts/bench-forms-list.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cat with its standard output, a pipe, made to hold 1 MiB as KOVRA's is
# (1031 is F_SETPIPE_SZ; anything but a pipe is left as it is).
wide_cat() { perl -e 'fcntl(STDOUT, 1031, 1 << 20); exec "cat", @ARGV or die "cat: $!"' "$@"; }
# The pipe really is enlarged (1032 is F_GETPIPE_SZ), or the comparison
# would be the unfair one.
held=$({ perl -e 'fcntl(STDOUT, 1031, 1 << 20); print STDERR fcntl(STDOUT, 1032, 0)' | cat >/dev/null; } 2>&1)
[ "$held" -ge $((1 << 20)) ] || { echo "cannot enlarge a pipe to 1 MiB (got $held)" >&2; exit 1; }

TIMEFORMAT='%3U %3S'
# timed FILE COMMAND...: runs `COMMAND | cat > /dev/null` and appends its
# processor seconds (user + system of both processes) to FILE.
timed() {
  local file=$1
  shift
  { time "$@" 2>/dev/null | cat >/dev/null; } 2>>"$file.raw"
  tail -1 "$file.raw" | awk '{ printf "%.3f\n", $1 + $2 }' >>"$file"
}
median() { sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] }'; }

printf '| line | command | MB | kovra cpu s | cat cpu s | × cat | × the glued line |\n|---|---|---|---|---|---|---|\n'
first=
for entry in "${forms[@]}"; do
  options=${entry%%|*}
  line=${entry#*|}
  { yes "$line" || true; } | head -n "$lines" >"$work/in"
  # shellcheck disable=SC2086
  "$KOVRA" $options --batch <"$work/in" >"$work/out" 2>"$work/errors" || true
  if [ -s "$work/errors" ]; then
    echo "'$line' is a bad line: $(head -1 "$work/errors")" >&2
    exit 1
  fi
  rm -f "$work"/{kovra,cat}{,.raw}
  for ((i = 0; i < rounds; i++)); do
    # shellcheck disable=SC2086
    timed "$work/kovra" "$KOVRA" $options --batch <"$work/in"
    timed "$work/cat" wide_cat "$work/out"
  done
  k=$(median <"$work/kovra")
  c=$(median <"$work/cat")
  [ -n "$first" ] || first=$k
  printf '| `%s` | `%s` | %s | %s | %s | %s | %s |\n' "$line" "$options" \
    "$(wc -c <"$work/out" | awk '{ printf "%.0f", $1 / 1e6 }')" "$k" "$c" \
    "$(awk -v a="$k" -v b="$c" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')" \
    "$(awk -v a="$k" -v b="$first" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')"
done
