#!/usr/bin/env bash
# Installing as someone who only builds to install: configure, build and
# `cmake --install` with GoogleTest and Google Benchmark hidden from CMake,
# then the installed program through a pipe against a golden transcript.
# Also checks that asking for the tests or the benchmarks without their
# package stops the configuration, so that the test command cannot quietly
# lose them.
#
#   scripts/test-install-minimal.sh
#
# Builds in build-minimal (made afresh), installs into a scratch prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-minimal
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kovra-minimal.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() { echo "test-install-minimal: FAILED: $*" >&2; exit 1; }
ok() { echo "test-install-minimal: ok: $*"; }

rm -rf "$build"
cmake -S . -B "$build" -G Ninja "${hidden[@]}" >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; fail "configure without the test libraries"; }
for option in KOVRA_BUILD_TESTS KOVRA_BUILD_BENCH; do
  grep -qx "$option:BOOL=OFF" "$build/CMakeCache.txt" || fail "$option is not OFF without its package"
done
ok "configure without GoogleTest and Google Benchmark: tests and benchmarks off"

cmake --build "$build" >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; fail "build"; }
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install"; }
installed=$(cd "$prefix" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
[ "$installed" = "./bin/kovra ./share/bash-completion/completions/kovra ./share/man/man1/kovra.1 " ] || fail "installed files: $installed"
ok "build and cmake --install: bin/kovra, the bash completion, share/man/man1/kovra.1"

case=tests/dialogue/transcripts/sample_dialogue
"$prefix/bin/kovra" <"$case.in" >"$scratch/out" 2>&1 || fail "the installed kovra ended with status $?"
cmp -s "$scratch/out" "$case.golden" ||
  { diff <(cat -A "$case.golden") <(cat -A "$scratch/out") | head -20 >&2; fail "the installed kovra's transcript"; }
ok "the installed kovra prints $case.golden"

for option in KOVRA_BUILD_TESTS KOVRA_BUILD_BENCH; do
  if cmake -S . -B "$scratch/insist-$option" -G Ninja "${hidden[@]}" -D$option=ON >"$scratch/insist.log" 2>&1; then
    fail "-D$option=ON configured without its package"
  fi
  grep -q 'called with REQUIRED' "$scratch/insist.log" || { cat "$scratch/insist.log" >&2; fail "-D$option=ON failed otherwise"; }
done
ok "-DKOVRA_BUILD_TESTS=ON and -DKOVRA_BUILD_BENCH=ON stop the configuration without their packages"
