#!/usr/bin/env bash
# The line and branch coverage that the fuzz targets' corpora reach in the
# command line's code: builds the targets once more with clang's source
# coverage in build-fuzzcov, replays every input of fuzz/corpus/<target>/
# and of build-fuzz/corpus/<target>/ (what scripts/fuzz-smoke.sh found)
# without fuzzing, and prints llvm-cov's report for the reading, answering, writing, command and calendar rooms.
#
#   scripts/fuzz-coverage.sh [TARGET...]    the command line's targets, or those named
#   KOVRA_COVERAGE_SOURCES="writing/listings.cpp reading/usual_line.cpp" scripts/fuzz-coverage.sh
#
# llvm-profdata and llvm-cov must be of clang++'s version (llvm-*-14 for clang 14).
set -euo pipefail
cd "$(dirname "$0")/.."

targets=("$@")
((${#targets[@]})) || targets=(fuzz_command fuzz_readers fuzz_usual_line)
build=build-fuzzcov
version=$(clang++ -dumpversion | cut -d. -f1)
profdata=$(command -v "llvm-profdata-$version" || command -v llvm-profdata)
cov=$(command -v "llvm-cov-$version" || command -v llvm-cov)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKOVRA_BUILD_FUZZ=ON -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" \
  -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate >/dev/null
cmake --build "$build" --target "${targets[@]}"

rm -rf "$build/profiles"
mkdir -p "$build/profiles"
objects=()
for target in "${targets[@]}"; do
  corpora=("fuzz/corpus/$target")
  [ -d "build-fuzz/corpus/$target" ] && corpora+=("build-fuzz/corpus/$target")
  # -runs=0: each input once, as a test, no fuzzing.
  LLVM_PROFILE_FILE="$build/profiles/$target.profraw" "$build/fuzz/$target" -runs=0 "${corpora[@]}" \
    >"$build/profiles/$target.log" 2>&1
  objects+=(-object "$build/fuzz/$target")
done
"$profdata" merge -o "$build/profiles/all.profdata" "$build/profiles/"*.profraw
read -r -a sources <<<"${KOVRA_COVERAGE_SOURCES:-reading/ answers/ writing/ command/ calendar/}"
"$cov" report "${objects[@]:1}" -instr-profile="$build/profiles/all.profdata" "${sources[@]}" |
  sed "s|^$PWD/||"
