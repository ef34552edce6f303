#!/usr/bin/env bash
# The release program that the batch benchmarks time, sourced by them:
#
#   source scripts/bench-build.sh
#   kovra_bench_build "$build"   # then "$build/kovra"
#
# The folder is configured once, without the tests and benchmarks, and the
# program built again whenever the sources changed.
kovra_bench_build() {
  if [ ! -f "$1/CMakeCache.txt" ]; then
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build "$1" --target kovra >/dev/null
}
