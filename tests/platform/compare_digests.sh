#!/usr/bin/env bash
# compare_digests.sh DIR NAME_A PROGRAM_A NAME_B PROGRAM_B: runs two builds
# of platform_digest (a .js one under node), keeps their output in DIR and
# compares it byte for byte. On a difference it names the first chunk that
# differs, runs both again for that chunk's lines and shows the first lines
# that differ; the exit status is then 1.
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: $0 DIR NAME_A PROGRAM_A NAME_B PROGRAM_B" >&2; exit 64; }
dir=$1 name_a=$2 program_a=$3 name_b=$4 program_b=$5
mkdir -p "$dir"

run() {  # run PROGRAM ARG...
  local program=$1
  shift
  case "$program" in
    *.js) NODE_PATH=/usr/share/nodejs node --no-experimental-fetch "$program" "$@" ;;
    *) "$program" "$@" ;;
  esac
}

out_a=$dir/$name_a.digest out_b=$dir/$name_b.digest
run "$program_a" >"$out_a" & pid_a=$!
run "$program_b" >"$out_b" & pid_b=$!
status=0
wait "$pid_a" || { echo "platform digest: $name_a ($program_a) failed" >&2; status=1; }
wait "$pid_b" || { echo "platform digest: $name_b ($program_b) failed" >&2; status=1; }
[ "$status" = 0 ] || exit 1

if cmp -s "$out_a" "$out_b"; then
  echo "platform digest: $name_a and $name_b agree on $(sed -n 's/^counts //p' "$out_a")"
  exit 0
fi

# The first differing digest line: "<section> <chunk> <lines> <digest>".
diff "$out_a" "$out_b" >"$dir/digest.diff" || true
first=$(grep -m 1 '^[<>] ' "$dir/digest.diff" | cut -c 3-)
read -r section chunk _ <<<"$first"
echo "platform digest: $name_a and $name_b differ, first in $section $chunk:" >&2
head -n 10 "$dir/digest.diff" >&2
[ "$chunk" != all ] && [ "$section" != counts ] || exit 1
run "$program_a" --lines "$section" "$chunk" >"$dir/$name_a.lines"
run "$program_b" --lines "$section" "$chunk" >"$dir/$name_b.lines"
diff "$dir/$name_a.lines" "$dir/$name_b.lines" >"$dir/lines.diff" || true
echo "first differing lines of $section $chunk (< $name_a, > $name_b; all in $dir/lines.diff):" >&2
head -n 20 "$dir/lines.diff" >&2
exit 1
