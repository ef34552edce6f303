#!/usr/bin/env bash
# Builds KOVRA with the portable 64-bit evaluation (integer arithmetic) on
# x86-64 too, and runs every test: the results must not depend on which
# evaluation the platform has. Under CI (CI=true) a test that did not run
# fails the stage, as in the test command (scripts/ctest-rules.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
source scripts/ctest-rules.sh
kovra_ensure_packages "${kovra_test_packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
build=build-portable
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS=-Werror \
  -DKOVRA_PORTABLE_ARITHMETIC=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
grep -q 'KOVRA_PORTABLE_ARITHMETIC=1' "$build/compile_commands.json" ||
  { echo "the portable evaluation is not switched on in $build" >&2; exit 1; }
cmake --build "$build" -j "$jobs"
# The tests that read the sources alone ran in the first build.
run_ctest "$build" -LE '^sources$'
