#!/usr/bin/env bash
# Cross-builds KOVRA for aarch64 (Linux on 64-bit ARM) and runs under
# qemu-aarch64 the unit tests, the exhaustive calendar test and the golden
# transcripts, which must come out byte for byte as on x86-64. There the
# 64-bit evaluation is the portable one in integer arithmetic: long double is
# not the x87 format. The terminal test (tmux), the hostile-input launcher,
# fuzzing and the sanitizers stay on x86-64. Under CI (CI=true) a test that
# did not run fails the stage, as in the test command (scripts/ctest-rules.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
source scripts/ctest-rules.sh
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

# A wrapper that runs the aarch64 program under the emulator, for the tests
# that start the program themselves (transcripts, command cases, examples).
wrapper=$(mktemp)
trap 'rm -f "$wrapper"' EXIT
printf '#!/bin/sh\nexec qemu-aarch64 -L %s %s "$@"\n' "$target_root" "$PWD/$build/kovra" >"$wrapper"
chmod +x "$wrapper"

# The tests by kind, from CTest's own list: those that name the program on
# their command line run here with the wrapper in its place; those that need
# a terminal (tmux) or launch the program from a test process (the
# hostile-input launcher, the stop-key race on a pseudo-terminal, whose job
# control the emulator does not pass on) stay on x86-64; every other test program CTest runs
# under the emulator itself (CMAKE_CROSSCOMPILING_EMULATOR).
plan=$(ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, re, shlex, sys
program, wrapper = sys.argv[1], sys.argv[2]
left, driven = [], []
for test in json.load(sys.stdin)["tests"]:
    name, command = test["name"], test.get("command", [])
    if name.startswith(("terminal.", "Hostile", "Keys/StopKeyRace")):
        left.append(name)
    elif program in command:
        left.append(name)
        workdir = next((p["value"] for p in test.get("properties", []) if p["name"] == "WORKING_DIRECTORY"), ".")
        driven.append((name, workdir, [wrapper if c == program else c for c in command]))
print("EXCLUDE=" + shlex.quote("^(" + "|".join(re.escape(n) for n in left) + ")$"))
print("DRIVEN=(" + " ".join(shlex.quote(n) for n, _, _ in driven) + ")")
for i, (name, workdir, command) in enumerate(driven):
    print("DRIVEN_DIR[%d]=%s" % (i, shlex.quote(workdir)))
    print("DRIVEN_CMD[%d]=%s" % (i, shlex.quote(shlex.join(command))))
' "$PWD/$build/kovra" "$wrapper")
declare -a DRIVEN DRIVEN_DIR DRIVEN_CMD
eval "$plan"

echo "left to x86-64: the tmux terminal test, the hostile-input launcher tests and the stop-key race"
# The tests that read the sources alone ran in the first build.
KOVRA_EMULATED=1 run_ctest "$build" -E "$EXCLUDE" -LE '^sources$'

# The tests that drive the program, the golden transcripts (made on x86-64)
# among them: their output must be byte for byte the same here.
# As many at a time as CTest runs; each with its own log, reported in order.
mkdir -p "$build/driven"
rm -f "$build/driven/"*
drive() {
  local i=$1 status=0
  (cd "${DRIVEN_DIR[$i]}" && eval "${DRIVEN_CMD[$i]}") >"$build/driven/$i.log" 2>&1 || status=$?
  echo "$status" >"$build/driven/$i.status"
}
for i in "${!DRIVEN[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  drive "$i" &
done
wait
failed=0
for i in "${!DRIVEN[@]}"; do
  if [ "$(cat "$build/driven/$i.status" 2>/dev/null)" = 0 ]; then
    echo "passed under qemu-aarch64: ${DRIVEN[$i]}"
  else
    cat "$build/driven/$i.log"
    echo "FAILED under qemu-aarch64: ${DRIVEN[$i]}"
    failed=1
  fi
done
echo "tests that drive the program, run with the aarch64 program: ${#DRIVEN[@]}"
exit $failed
