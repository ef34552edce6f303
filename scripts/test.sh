#!/usr/bin/env bash
# Builds KOVRA and runs every test: the Release build with g++, then the
# same tests built with clang++ and the portable arithmetic, under
# AddressSanitizer and UndefinedBehaviorSanitizer; then every further stage
# script
# scripts/test-*.sh (in name order), the short fuzzing runs and the package
# check.
#
# Run as root it installs the whole test toolchain first (see
# scripts/ensure-packages.sh). The tests run with a locale that writes a
# decimal comma (de_DE.UTF-8) available, made with localedef into a private
# folder named by LOCPATH when the machine has none.
#
# Under CI (CI=true) a test that did not run, whether skipped by the test
# itself or never started, fails the command; elsewhere it is listed.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
source scripts/ensure-packages.sh
kovra_ensure_packages "${kovra_test_packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
declare -a stage_names=() stage_seconds=()
stage_started=$SECONDS
current_stage=

stage() {
  stage_done
  current_stage="$*"
  stage_started=$SECONDS
  printf '\n=== %s ===\n' "$*"
}
stage_done() {
  if [ -n "$current_stage" ]; then
    stage_names+=("$current_stage")
    stage_seconds+=($((SECONDS - stage_started)))
  fi
  current_stage=
}

# --- A locale with a decimal comma ------------------------------------------
# The number answers and the number format must not change with the locale;
# the test that shows it needs one whose decimal point is a comma.
provide_decimal_comma_locale() {
  decimal_comma() { [ "$(LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" = "," ]; }
  if decimal_comma; then
    echo "de_DE.UTF-8 is installed"
    return
  fi
  local folder=$here/build-locale
  export LOCPATH=$folder
  if ! decimal_comma; then
    # Made anew when missing or made by another C library version.
    rm -rf "$folder"
    mkdir -p "$folder"
    # localedef exits with 1 for mere warnings about the locale's source;
    # whether the locale works is checked below.
    localedef -i de_DE -f UTF-8 "$folder/de_DE.utf8" || true
  fi
  if ! decimal_comma; then
    echo "no locale with a decimal comma: localedef -i de_DE -f UTF-8 failed (Debian package locales)" >&2
    exit 1
  fi
  echo "de_DE.UTF-8 from localedef in $folder (LOCPATH)"
}

# --- CTest, with tests that did not run counted -----------------------------
source scripts/ctest-rules.sh

configure_and_build() {  # dir, then cmake options
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DKOVRA_BUILD_TESTS=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

stage "decimal-comma locale for the tests"
provide_decimal_comma_locale

stage "g++ Release build and tests"
configure_and_build build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS=-Werror -DKOVRA_BUILD_BENCH=ON
run_ctest build

# The second build: clang++ (its warnings and its optimiser, the same -O2),
# every test run under the sanitizers, the benchmarks compiled (not run),
# and the portable 64-bit evaluation (integer arithmetic) in place of the
# x87 one, so that the results are shown not to depend on which evaluation
# the platform has, and the integer arithmetic runs under the undefined-
# behaviour checks. Line tables are debug information enough for the
# sanitizers' reports, and build in a sixth less time than -g.
stage "clang++ build with the portable arithmetic, under AddressSanitizer and UndefinedBehaviorSanitizer, and tests"
configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-Werror \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" -DKOVRA_SANITIZE=ON -DKOVRA_BUILD_BENCH=ON \
  -DKOVRA_PORTABLE_ARITHMETIC=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
grep -q 'KOVRA_PORTABLE_ARITHMETIC=1' build-asan/compile_commands.json ||
  { echo "the portable evaluation is not switched on in build-asan" >&2; exit 1; }
# The tests labelled "sources" read the sources alone (the manual page's
# layout, the sources' list, a generated table): the first build ran them.
run_ctest build-asan -LE '^sources$'

# Further stages, each a script of its own; then the fuzzing runs and the
# package check.
# The page's test compares with the x87 and the portable builds made here.
export KOVRA_NATIVE_BUILD=build KOVRA_PORTABLE_BUILD=build-asan
mapfile -t stage_scripts < <(find scripts -maxdepth 1 -name 'test-*.sh' | LC_ALL=C sort)
for extra in "${stage_scripts[@]}" scripts/fuzz-smoke.sh scripts/check-package.sh; do
  if [ -x "$extra" ]; then
    stage "$extra"
    "$extra"
  fi
done
stage_done

printf '\n=== stage times ===\n'
for i in "${!stage_names[@]}"; do
  printf '%5d s  %s\n' "${stage_seconds[$i]}" "${stage_names[$i]}"
done
printf '%5d s  in all\n' "$SECONDS"

printf '\n=== all tests passed ===\n'
