#!/usr/bin/env bash
# check_manual_page_agrees.sh KOVRA PAGE: the manual page against what the
# program says of itself.
#   - every command and option that a --help names stands in the page's
#     SYNOPSIS and in its DESCRIPTION or COMMANDS;
#   - every exit status that --help lists is an entry of EXIT STATUS;
#   - ENVIRONMENT names TERM and the variables of the locale;
#   - SEE ALSO names no manual page of another package, which may be missing.
# Exit status: 0 when all hold, 1 otherwise.
set -u
kovra=$1 page=$2
export LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/kovra-man-agrees.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

MANWIDTH=2000 man -l "$page" 2>/dev/null | sed 's/\x08.//g' >"$work/page" || { echo "man -l failed"; exit 1; }
section() {  # the rendered lines of one section, its heading left out
  awk -v name="$1" '/^[A-Z][A-Z0-9 ]*$/ { inside = ($0 == name); next } inside' "$work/page"
}
section SYNOPSIS >"$work/synopsis"
{ section DESCRIPTION; section COMMANDS; } >"$work/description"

commands="convert egyptian reigns thoth months"
{ "$kovra" --help; for command in $commands; do "$kovra" "$command" --help; done; } >"$work/help"
words=$(grep -oE -- '(^| |\[|\()(--[a-z]+|-[hV])\b' "$work/help" | sed 's/^[ [(]*//' | sort -u)
[ -n "$words" ] || fail "no options found in --help"
for word in $words $commands; do
  grep -qF -- "$word" "$work/synopsis" || fail "SYNOPSIS does not name $word"
  grep -qF -- "$word" "$work/description" || fail "neither DESCRIPTION nor COMMANDS names $word"
done

statuses=$(sed -n '/^Exit status:/,/^$/p' "$work/help" | grep -oE '(^|[:;] )[0-9]+ ' | grep -oE '[0-9]+' | sort -u)
[ -n "$statuses" ] || fail "no exit statuses found in --help"
section "EXIT STATUS" >"$work/statuses"
for status in $statuses; do
  grep -qE "^ {7}$status\b" "$work/statuses" || fail "EXIT STATUS has no entry $status"
done

section ENVIRONMENT >"$work/environment"
for variable in TERM LC_ALL LC_CTYPE LANG; do
  grep -qw -- "$variable" "$work/environment" || fail "ENVIRONMENT does not name $variable"
done

section "SEE ALSO" >"$work/see_also"
if grep -oE '\b[a-z][a-z0-9_.-]*\([1-9][a-z]*\)' "$work/see_also" | grep -v '^kovra(' >"$work/pages"; then
  fail "SEE ALSO names manual pages of other packages: $(tr '\n' ' ' <"$work/pages")"
fi
grep -q 'takes no options or arguments' "$work/page" && fail "the page still says the program takes no arguments"

echo "$failures failures"
[ "$failures" -eq 0 ]
