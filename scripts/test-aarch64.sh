#!/usr/bin/env bash
# Cross-builds KOVRA for aarch64 (Linux on 64-bit ARM) and runs under
# qemu-aarch64 the unit tests, the exhaustive calendar test and the golden
# transcripts, which must come out byte for byte as on x86-64. There the
# 64-bit evaluation is the portable one in integer arithmetic: long double is
# not the x87 format. The terminal test (tmux), the hostile-input launcher,
# fuzzing and the sanitizers stay on x86-64.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
kovra_ensure_packages cmake ninja-build g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user libgtest-dev

jobs=$(nproc 2>/dev/null || echo 2)
build=build-aarch64
target_root=/usr/aarch64-linux-gnu
toolchain=$PWD/cmake/aarch64-linux-gnu.cmake
run() { qemu-aarch64 -L "$target_root" "$@"; }

# GoogleTest for the target, from the sources Debian's libgtest-dev ships.
gtest_prefix=$PWD/$build/googletest
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=ON >/dev/null
  cmake --build "$build/googletest-build" -j "$jobs"
  cmake --install "$build/googletest-build" >/dev/null
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$gtest_prefix" -DCMAKE_CXX_FLAGS=-Werror \
  -DKOVRA_BUILD_TESTS=ON -DKOVRA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

file "$build/kovra" | grep -q 'ARM aarch64' || { echo "$build/kovra is not an aarch64 program" >&2; exit 1; }
significand=$(aarch64-linux-gnu-g++ -dM -E -x c++ /dev/null | sed -n 's/^#define __LDBL_MANT_DIG__ //p')
echo "aarch64: long double has a ${significand}-bit significand, so the 64-bit evaluation is the portable one"

# The unit tests and the exhaustive calendar test, each through the emulator
# (CMake runs test programs under CMAKE_CROSSCOMPILING_EMULATOR). Tests that
# launch the program themselves or need a terminal stay on x86-64.
echo "under qemu-aarch64; left to x86-64: terminal.* (tmux), hostile.* (launcher that runs the program directly)"
ctest --test-dir "$build" --output-on-failure -j "$jobs" -E '^(terminal\.|transcript\.|Hostile|hostile)'

# The golden transcripts, made on x86-64, with the aarch64 program.
wrapper=$(mktemp)
trap 'rm -f "$wrapper"' EXIT
printf '#!/bin/sh\nexec qemu-aarch64 -L %s %s "$@"\n' "$target_root" "$PWD/$build/kovra" >"$wrapper"
chmod +x "$wrapper"
failed=0
count=0
for script in tests/dialogue/transcripts/*.in; do
  name=${script%.in}
  count=$((count + 1))
  if ! tests/dialogue/check_transcript.sh "$wrapper" "$name"; then
    echo "transcript differs on aarch64: $name"
    failed=1
  fi
done
echo "golden transcripts on aarch64: $count checked"
exit $failed
