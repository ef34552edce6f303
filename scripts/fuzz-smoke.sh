#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ in build-fuzz and runs each of
# them for KOVRA_FUZZ_SECONDS seconds (60 by default), all at the same time.
# Fails when any target finds an input that breaks one of its properties,
# crashes, hangs (10 s for one input) or leaks; the input is kept in
# build-fuzz/findings/ and printed as a reproducer command.
#
#   scripts/fuzz-smoke.sh [TARGET...]      the targets named, or all seven
#
# Each target starts from its seed corpus in fuzz/corpus/<target>/ and the
# inputs that earlier runs on this machine found in build-fuzz/corpus/<target>/;
# the command line's targets also from the dictionary of its words,
# fuzz/kovra.dict (fuzz/dictionary.py writes it).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${KOVRA_FUZZ_SECONDS:-60}
targets=("$@")
((${#targets[@]})) || targets=(fuzz_answer_number fuzz_answer_text fuzz_format_number fuzz_dialogue fuzz_command fuzz_readers
  fuzz_usual_line)
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKOVRA_BUILD_FUZZ=ON -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# The dialogue also needs lines longer than the 255 characters an answer keeps.
max_len() { [ "$1" = fuzz_dialogue ] && echo 16384 || echo 4096; }

mkdir -p "$build/findings"
declare -A pids
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  options=(-print_final_stats=1)
  case $target in fuzz_command | fuzz_readers | fuzz_usual_line) options+=(-dict=fuzz/kovra.dict) ;; esac
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$target")" \
    "${options[@]}" -artifact_prefix="$build/findings/$target-" \
    "$build/corpus/$target" "fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
    corpus=$(ls "$build/corpus/$target" | wc -l)
    echo "$target: no findings in ${seconds} s, ${runs:-?} inputs tried, working corpus $corpus inputs"
  else
    failed=1
    echo "$target: FINDING (log: $build/$target.log)"
    grep -E 'property failed|^input:|ERROR: |SUMMARY: |Test unit written to' "$build/$target.log" | head -20 || true
    for artifact in "$build/findings/$target-"*; do
      [ -e "$artifact" ] && echo "  reproduce with: $build/fuzz/$target $artifact"
    done
  fi
done
exit $failed
