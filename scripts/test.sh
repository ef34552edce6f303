#!/usr/bin/env bash
# Builds KOVRA and runs every test: the Release build with g++, the same
# tests built with clang++, and once more under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the short fuzzing runs and the package check.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh

jobs=$(nproc 2>/dev/null || echo 2)

stage() { printf '\n=== %s ===\n' "$*"; }

build_and_test() {  # dir, then cmake options
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

stage "g++ Release build and tests"
build_and_test build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS=-Werror

stage "clang++ build and tests"
build_and_test build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-Werror

stage "sanitizer build (address, undefined) and tests"
build_and_test build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKOVRA_SANITIZE=ON -DKOVRA_BUILD_BENCH=OFF

for extra in scripts/fuzz-smoke.sh scripts/check-package.sh; do
  if [ -x "$extra" ]; then
    stage "$extra"
    "$extra"
  fi
done

stage "all tests passed"
