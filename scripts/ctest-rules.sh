#!/usr/bin/env bash
# The test command's rule for CTest runs, sourced by scripts/test.sh and the
# stage scripts that run CTest themselves:
#
#   source scripts/ctest-rules.sh
#   run_ctest BUILD_DIR [CTEST_OPTION...]
#
# Under CI (CI=true) a test that did not run, whether skipped by the test
# itself, disabled at configure time (a test left out for a missing library)
# or never started, fails the run; elsewhere it is listed.

# ctest's JUnit file marks a test that did not run (a GoogleTest skip that
# gtest_discover_tests caught, a disabled test, a missing program) with
# status="notrun"; a program that runs several GoogleTest cases prints
# "[  SKIPPED ]" for a skipped one in its output, which the file keeps too.
not_run_tests() {  # junit file -> one line per test that did not run in full
  awk '
    /<testcase / {
      name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
      ran = ($0 !~ /status="(notrun|disabled)"/)
      if (!ran) print name " (did not run)"
    }
    ran && /^\[  SKIPPED \] [^0-9]/ {
      skipped = substr($0, 14); sub(/ \([0-9]+ ms\)$/, "", skipped)
      print name ": " skipped " (skipped)"
    }
  ' "$1" | sort -u
}

run_ctest() {  # build dir, then further ctest options
  local dir=$1
  shift
  local junit
  junit=$(cd "$dir" && pwd)/ctest-results.xml
  rm -f "$junit"
  ctest --test-dir "$dir" --output-on-failure -j "${jobs:-$(nproc 2>/dev/null || echo 2)}" \
    --output-junit "$junit" "$@"
  [ -f "$junit" ] || { echo "ctest wrote no $junit" >&2; exit 1; }
  local not_run
  not_run=$(not_run_tests "$junit")
  if [ -n "$not_run" ]; then
    echo "tests that did not run in $dir:"
    sed 's/^/  /' <<<"$not_run"
    if [ "${CI:-}" = true ]; then
      echo "under CI a test that did not run is a failure" >&2
      exit 1
    fi
  fi
}
