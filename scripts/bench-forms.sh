#!/usr/bin/env bash
# Instructions per batch line for each form of line, by callgrind: LINES
# copies of one line of each form, less the program's start on an empty
# input, divided by LINES. Beside the glued usual line ("1 1 139") every
# form of date the readers take; KOVRA names another program to measure
# beside this tree's (a build of an older tree, for before and after).
# Needs valgrind.
#
#   scripts/bench-forms.sh
#   LINES=2000 KOVRA=build-before/kovra scripts/bench-forms.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
lines=${LINES:-5000}
build=${BUILD_DIR:-build-bench-forms}
source scripts/bench-build.sh
if [ -z "${KOVRA:-}" ]; then
  kovra_bench_build "$build"
  KOVRA=$build/kovra
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# instructions ARGS...: callgrind's count of a run on standard input.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$KOVRA" "$@" >/dev/null 2>&1 || true
  awk '/^summary:/ { print $2 }' "$work/out"
}

source scripts/bench-forms-list.sh
printf '| form | command | instructions per line |\n|---|---|---|\n'
for entry in "${forms[@]}"; do
  options=${entry%%|*}
  line=${entry#*|}
  { yes "$line" || true; } | head -n "$lines" >"$work/in"
  : >"$work/empty"
  # shellcheck disable=SC2086
  full=$(instructions $options --batch <"$work/in")
  # shellcheck disable=SC2086
  start=$(instructions $options --batch <"$work/empty")
  printf '| `%s` | `%s` | %s |\n' "$line" "$options" $(((full - start) / lines))
done
