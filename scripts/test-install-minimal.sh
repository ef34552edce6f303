#!/usr/bin/env bash
# Installing as someone who only builds to install: configure, build and the
# README's `cmake --install` line (in a shell without sudo and in one with it)
# with GoogleTest, Google Benchmark and GNU MPFR hidden from CMake (a machine
# with only a compiler, CMake and a build tool), then the installed program
# through a pipe against a golden transcript.
# Also checks that asking for the tests or the benchmarks without their
# package stops the configuration, so that the test command cannot quietly
# lose them. Then configures with GoogleTest there and GNU MPFR hidden: the
# arithmetic test is left out with one configure message, and the CTest rule
# of the test command fails that build's tests under CI.
# Last, scripts/run.sh on a fresh build folder with a dialogue piped in: the
# dialogue alone on standard output, the build's progress on standard error.
#
#   scripts/test-install-minimal.sh
#
# Builds in build-minimal, build-minimal-no-mpfr and build-minimal-run (made
# afresh), installs into a scratch prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ctest-rules.sh
build=build-minimal
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_MPFR=ON)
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

# The README's install line, as typed: once in a shell without sudo (a root
# shell), once with a sudo on PATH (a user's shell), each into a fresh prefix.
readme_install=$(grep -m1 -- 'cmake --install build --prefix /usr/local' README.md | sed 's/^ *//') ||
  fail "README.md has no line 'cmake --install build --prefix /usr/local'"
if grep -qE '^ *sudo ' README.md; then fail "README.md has a line that needs sudo"; fi
install_line=${readme_install/ build / $build }
mkdir "$scratch/no-sudo" "$scratch/with-sudo"
printf '#!/bin/sh\nexec %s "$@"\n' "$(command -v cmake)" >"$scratch/no-sudo/cmake"
printf '#!/bin/sh\necho sudo >"%s/sudo-used"\nexec "$@"\n' "$scratch" >"$scratch/with-sudo/sudo"
chmod +x "$scratch/no-sudo/cmake" "$scratch/with-sudo/sudo"
for shell in no-sudo with-sudo; do
  prefix=$scratch/prefix-$shell
  case $shell in
    no-sudo) path=$scratch/no-sudo ;;
    with-sudo) path=$scratch/with-sudo:$scratch/no-sudo ;;
  esac
  rm -f "$scratch/sudo-used"
  PATH=$path /bin/bash -c "${install_line/\/usr\/local/$prefix}" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "the README's install line in a shell $shell: $readme_install"; }
  if [ "$shell" = with-sudo ] && [ ! -e "$scratch/sudo-used" ]; then fail "the README's install line did not use sudo"; fi
  # The program's files; the library's (library/, python/) beside them.
  installed=$(cd "$prefix" && find . -type f | LC_ALL=C sort | grep -vE '^\./include/kovra/[a-z_]+\.hpp$|^\./lib/(libkovra\.a|libkovra\.so\.[0-9.]+|pkgconfig/kovra\.pc|cmake/kovra/kovra[A-Za-z-]*\.cmake)$|^\./lib/python3[^/]*/(dist|site)-packages/kovra/[^/]+$' | tr '\n' ' ')
  [ -e "$prefix/lib/libkovra.a" ] && [ -e "$prefix/include/kovra/kovra.hpp" ] || fail "the library is not installed ($shell)"
  [ "$installed" = "./bin/kovra ./share/bash-completion/completions/kovra ./share/man/man1/kovra.1 " ] ||
    fail "installed files ($shell): $installed"
done
ok "build and the README's '$readme_install', without sudo and with it: bin/kovra, the bash completion, share/man/man1/kovra.1"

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

# GoogleTest there, GNU MPFR hidden: the one test that needs MPFR is left out
# and said so once (configured only: the program's build is the one above).
build=build-minimal-no-mpfr
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_MPFR=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; fail "configure with GNU MPFR hidden"; }
grep -qx "KOVRA_BUILD_TESTS:BOOL=ON" "$build/CMakeCache.txt" || fail "the tests are not on with GoogleTest there"
left_out=$(grep -c 'Left out the test' "$scratch/configure.log" || true)
[ "$left_out" = 1 ] || { cat "$scratch/configure.log" >&2; fail "$left_out messages of a test left out, not 1"; }
grep -q 'Left out the test extended_crosscheck_test: it needs GNU MPFR' "$scratch/configure.log" ||
  { cat "$scratch/configure.log" >&2; fail "the configure message names another test or library"; }
ok "configure with GNU MPFR hidden: $(grep 'Left out the test' "$scratch/configure.log")"

# The left-out test in CTest: listed as not run, and a failure under CI.
only=(-R '^extended_crosscheck_test$')
(CI= run_ctest "$build" "${only[@]}") >"$scratch/ctest.log" 2>&1 || { cat "$scratch/ctest.log" >&2; fail "ctest outside CI"; }
grep -q '^  extended_crosscheck_test (did not run)$' "$scratch/ctest.log" ||
  { cat "$scratch/ctest.log" >&2; fail "the left-out test is not listed as not run"; }
if (CI=true run_ctest "$build" "${only[@]}") >"$scratch/ctest.log" 2>&1; then
  cat "$scratch/ctest.log" >&2
  fail "under CI=true the tests passed with the arithmetic test left out"
fi
ok "the left-out test is listed as not run, and under CI=true it fails the tests"

# scripts/run.sh with a dialogue piped in, building afresh: standard output
# is the golden transcript byte for byte, the build's lines are on standard error.
build=build-minimal-run
rm -rf "$build"
KOVRA_RUN_BUILD_DIR=$build scripts/run.sh <"$case.in" >"$scratch/out" 2>"$scratch/err" ||
  { cat "$scratch/err" >&2; fail "scripts/run.sh ended with status $?"; }
cmp -s "$scratch/out" "$case.golden" ||
  { diff <(cat -A "$case.golden") <(cat -A "$scratch/out") | head -20 >&2; fail "scripts/run.sh's standard output"; }
grep -q 'Linking CXX executable kovra' "$scratch/err" || { cat "$scratch/err" >&2; fail "no build progress on standard error"; }
ok "scripts/run.sh writes $case.golden alone on standard output, the build on standard error"
