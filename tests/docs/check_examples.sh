#!/usr/bin/env bash
# check_examples.sh KOVRA FILE...: runs every example of the documentation
# against the built program and compares what it prints, byte for byte.
#
# The examples are found by these conventions; new ones that follow them are
# run with no change here.
#
# Markdown (README.md):
#   - A fenced block without an info string (``` alone) is an example.
#   - A fenced block with an info string (```sh, ```text) or an indented
#     block is not: it shows commands to type, not what the program prints.
#
# Manual page (roff):
#   - An .EX ... .EE block is an example. Its lines are read as groff prints
#     them: \- \e \(aq \(dq \(ga \(ti \(ha \& "\ " and font changes are
#     understood; any other escape, and any request in the block, is an
#     error. A line of the example that starts with a dot is written \&.
#   - A comment line ".\" not-an-example" before the .EX (with only other
#     requests between) leaves the block out, for a display that is no
#     output, such as a synopsis.
#
# In both, an example is one of:
#   - A transcript: its first line starts with "$ ". Each such line is a
#     command; the lines after it, up to the next command or the end of the
#     block, are exactly what the command prints on its standard output and
#     standard error, every line ended by a line end. A line "..." stands for
#     any number of lines (none too). For example:
#         $ kovra convert 1 1 139AD
#         is Julian date July 20 , 139 A.D. (Gregorian: July 19 , 139 A.D.)
#   - An excerpt: a comment "example-of: COMMAND" stands before the block
#     (Markdown: "<!-- example-of: COMMAND -->" on the line before the fence;
#     roff: ".\" example-of: COMMAND" before the .EX), and the block's lines
#     stand together, in this order, in what COMMAND prints. COMMAND is
#     written as for the shell, without roff escapes.
#
# Each example runs in a folder of its own, by bash, with standard input
# /dev/null, a 20-second limit for each command, and "kovra" on PATH naming
# the program under test; the commands of one transcript share the folder.
# Exit status: 0 when every example matched, 1 otherwise.
set -u
[ $# -ge 2 ] || { echo "usage: $0 KOVRA FILE..." >&2; exit 2; }
kovra=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
[ -x "$kovra" ] || { echo "$kovra is not an executable" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kovra-examples.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$kovra" "$work/bin/kovra"

# --- Extraction --------------------------------------------------------------
# Writes the examples of one file as records, one a line:
#   E FILE:LINE    an example starts (its block's first line)
#   C COMMAND      a command
#   O TEXT         a line of its output
#   S              "...": any number of lines
#   X MESSAGE      the file breaks a convention (an error)
extract_markdown() {  # file
  awk -v file="$1" '
    function flush(   i) {
      if (n == 0) { print "X " file ":" start ": an empty example"; return }
      print "E " file ":" start
      if (excerpt != "") { print "C " excerpt; print "S" }
      else if (line[1] !~ /^\$ /) {
        print "X " file ":" start ": an example neither starts with \"$ \" nor has an example-of comment before it"
        return
      }
      for (i = 1; i <= n; i++) emit(line[i], excerpt == "")
      if (excerpt != "") print "S"
    }
    /^```/ {
      if (!inside) {
        inside = 1; start = NR + 1; n = 0
        example = ($0 ~ /^```[ \t]*$/)
        excerpt = ""
        if (example && previous ~ /^<!-- example-of: .* -->$/) {
          excerpt = previous; sub(/^<!-- example-of: /, "", excerpt); sub(/ -->$/, "", excerpt)
        }
      } else {
        inside = 0
        if (example) flush()
      }
      previous = $0; next
    }
    inside { line[++n] = $0; next }
    { previous = $0 }
    END { if (inside) print "X " file ":" start ": a fenced block without its closing fence" }
    '"$emit_function"'
  ' "$1"
}

extract_roff() {  # file
  awk -v file="$1" '
    function unescape(text,   out, c, rest) {
      out = ""
      while ((i = index(text, "\\")) > 0) {
        out = out substr(text, 1, i - 1)
        rest = substr(text, i + 1)
        c = substr(rest, 1, 1)
        if (c == "-") { out = out "-"; text = substr(rest, 2) }
        else if (c == "e") { out = out "\\"; text = substr(rest, 2) }
        else if (c == "&") { text = substr(rest, 2) }
        else if (c == " ") { out = out " "; text = substr(rest, 2) }
        else if (c == "(") {
          c = substr(rest, 2, 2)
          if (c == "aq") out = out "\047"
          else if (c == "dq") out = out "\""
          else if (c == "ga") out = out "`"
          else if (c == "ti") out = out "~"
          else if (c == "ha") out = out "^"
          else { bad = "\\(" c; return "" }
          text = substr(rest, 4)
        }
        else if (c == "f") {
          c = substr(rest, 2, 1)
          if (c ~ /[BIRP]/) text = substr(rest, 3)
          else if (c == "(") text = substr(rest, 5)
          else { bad = "\\f" c; return "" }
        }
        else { bad = "\\" c; return "" }
      }
      return out text
    }
    function flush(   k, t) {
      if (mode == "skip") return
      if (n == 0) { print "X " file ":" start ": an empty example"; return }
      print "E " file ":" start
      if (mode == "excerpt") { print "C " excerpt; print "S" }
      else if (line[1] !~ /^\$ /) {
        print "X " file ":" start ": an example neither starts with \"$ \" nor has an example-of (or not-an-example) comment before it"
        return
      }
      for (k = 1; k <= n; k++) {
        bad = ""
        t = unescape(line[k])
        if (bad != "") { print "X " file ":" (start + k - 1) ": an escape the check does not know: " bad; return }
        emit(t, mode != "excerpt")
      }
      if (mode == "excerpt") print "S"
    }
    /^\.EX[ \t]*$/ && !inside {
      inside = 1; start = NR + 1; n = 0
      mode = "transcript"; excerpt = ""
      if (marker ~ /^\.\\" not-an-example/) mode = "skip"
      else if (marker ~ /^\.\\" example-of: /) { mode = "excerpt"; excerpt = marker; sub(/^\.\\" example-of: /, "", excerpt) }
      marker = ""; next
    }
    /^\.EE[ \t]*$/ && inside { inside = 0; flush(); next }
    inside {
      if ($0 ~ /^[.\047]/) { print "X " file ":" NR ": a request inside an example: " $0; inside = 0; next }
      line[++n] = $0; next
    }
    /^\.\\" (example-of: |not-an-example)/ { marker = $0; next }
    /^[.\047]/ { next }       # other requests (.PP, .RS, .in) keep the marker
    { marker = "" }           # text ends it
    END { if (inside) print "X " file ":" start ": an .EX without its .EE" }
    '"$emit_function"'
  ' "$1"
}

# Shared by both: one line of a block as a record. In a transcript "$ " starts
# a command; in an excerpt every line is output.
emit_function='
  function emit(text, commands) {
    if (commands && text ~ /^\$ /) print "C " substr(text, 3)
    else if (text == "...") print "S"
    else print "O " text
  }'

: >"$work/records"
for file in "$@"; do
  case $file in
    *.md) extract_markdown "$file" ;;
    *) extract_roff "$file" ;;
  esac >>"$work/records"
done

# --- Running and comparing -------------------------------------------------
# matches EXPECTED ACTUAL: the expected lines, "S" records standing for any
# number of lines, against the actual output. The literal runs between the
# S records are found in order, each at its earliest place, the first one at
# the very start and the last one at the very end unless an S stands there:
# for patterns whose only wildcard matches any run of lines, the earliest
# places find a match whenever there is one.
matches() {
  awk '
    NR == FNR { pattern[++p] = $0; next }
    { actual[++a] = $0 }
    function segment_at(first, last, at,   k) {
      for (k = first; k <= last; k++)
        if (at + k - first > a || actual[at + k - first] != substr(pattern[k], 3)) return 0
      return 1
    }
    END {
      # The runs of literal lines: from[r]..to[r] in pattern.
      r = 0; k = 1
      while (k <= p) {
        if (pattern[k] == "S") { k++; continue }
        r++; from[r] = k
        while (k <= p && pattern[k] != "S") k++
        to[r] = k - 1
      }
      open_start = (p > 0 && pattern[1] == "S"); open_end = (p > 0 && pattern[p] == "S")
      if (r == 0) exit ((open_start || a == 0) ? 0 : 1)
      limit = a                     # the last actual line the middle runs may use
      if (!open_end) {
        length_r = to[r] - from[r] + 1
        if (a - length_r + 1 < 1 || !segment_at(from[r], to[r], a - length_r + 1)) exit 1
        limit = a - length_r
        if (r == 1 && !open_start) exit ((a == length_r) ? 0 : 1)
        last_middle = r - 1
      } else last_middle = r
      at = 1
      for (s = 1; s <= last_middle; s++) {
        length_s = to[s] - from[s] + 1
        if (s == 1 && !open_start) {
          if (!segment_at(from[s], to[s], 1) || length_s > limit) exit 1
          at = length_s + 1; continue
        }
        found = 0
        for (; at + length_s - 1 <= limit; at++)
          if (segment_at(from[s], to[s], at)) { found = 1; break }
        if (!found) exit 1
        at += length_s
      }
      exit 0
    }
  ' "$1" "$2"
}

failures=0 examples=0 commands=0
report_failure() {  # place, message
  echo "FAILED: $1: $2"
  failures=$((failures + 1))
}

run_command() {  # place, command, expected-records file, folder
  local place=$1 command=$2 expected=$3 folder=$4 out=$work/out
  commands=$((commands + 1))
  (cd "$folder" && PATH="$work/bin:$PATH" timeout 20 bash -c "$command" </dev/null >"$out" 2>&1)
  if [ -s "$out" ] && [ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" != '\n' ]; then
    report_failure "$place" "\$ $command: the output does not end with a line end"
  elif ! matches "$expected" "$out"; then
    report_failure "$place" "\$ $command: the output differs (expected, \"...\" for any lines; then actual; \$ marks a line end)"
    sed 's/^O //; s/^S$/.../; s/$/$/' "$expected" | head -60 | sed 's/^/    expected| /'
    sed 's/$/$/' "$out" | head -60 | sed 's/^/    actual  | /'
  fi
}

place= command= folder=
: >"$work/expected"
finish_command() {
  [ -n "$command" ] && run_command "$place" "$command" "$work/expected" "$folder"
  command=
  : >"$work/expected"
}
while IFS= read -r record; do
  kind=${record:0:1} text=${record:2}
  case $kind in
    E) finish_command
       place=$text examples=$((examples + 1))
       folder=$(mktemp -d "$work/example.XXXXXX") ;;
    C) finish_command; command=$text ;;
    O | S) if [ -z "$command" ]; then report_failure "$place" "output before the first command"
           else printf '%s\n' "$record" >>"$work/expected"; fi ;;
    X) finish_command; report_failure "${text%%: *}" "${text#*: }" ;;
  esac
done <"$work/records"
finish_command

echo "$examples examples, $commands commands run, $failures failures"
[ "$examples" -gt 0 ] || { echo "no examples found in $*"; exit 1; }
[ "$failures" -eq 0 ]
