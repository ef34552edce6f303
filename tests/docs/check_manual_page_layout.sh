#!/usr/bin/env bash
# check_manual_page_layout.sh PAGE: renders the manual page with man -l at
# every width from 60 to 120 columns and checks that
#   - man and groff print no warning;
#   - the words are those of a rendering too wide to break any line, in the
#     same order: no hyphen appears that the text does not hold (a line may
#     end after a hyphen of the text only);
#   - every program text stays on one line: each quoted text (“...”) and
#     each prompt of the dialogue (a .B "..." line in no-fill mode) shows
#     on as many lines as in the wide rendering.
# Exit status: 0 when every width passed, 1 otherwise.
set -u
page=$1
export LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/kovra-man-layout.XXXXXX")
trap 'rm -rf "$work"' EXIT
command -v man >/dev/null || { echo "man is missing (Debian package man-db)"; exit 1; }

render() {  # width, output file
  MANWIDTH=$1 man -l "$page" >"$2" 2>"$work/errors" || { echo "man -l failed at width $1"; return 1; }
  if [ -s "$work/errors" ]; then
    echo "width $1: man -l warns:"; sed 's/^/    /' "$work/errors"; return 1
  fi
}
render 2000 "$work/wide" || exit 1

# The program texts: the quoted texts of the wide rendering, and the prompts.
{
  grep -o '“[^”]*”' "$work/wide"
  awk '/^\.nf/ { nofill = 1; next } /^\.fi/ { nofill = 0 }
       nofill && /^\.B "/ { t = $0; sub(/^\.B "/, "", t); sub(/"$/, "", t); gsub(/\\-/, "-", t); print t }' "$page"
} | LC_ALL=C sort -u >"$work/texts"
[ -s "$work/texts" ] || { echo "no program texts found in $page"; exit 1; }

lines_holding() {  # text, file
  grep -cF -- "$1" "$2"
}

failed=0
for ((width = 60; width <= 120; width++)); do
  render "$width" "$work/narrow" || { failed=1; continue; }

  # The word sequence. A line's last word that ends with a hyphen is joined
  # with the next line's first word when the wide rendering holds the joined
  # word: a break after a hyphen of the text.
  awk -v width="$width" '
    FNR == NR { for (k = 1; k <= NF; k++) { wide[++w] = $k; known[$k] = 1 }; next }
    {
      for (k = 1; k <= NF; k++) {
        word = $k
        if (pending != "") {
          if ((pending word) in known) { word = pending word; pending = "" }
          else { narrow[++n] = pending; at[n] = pending_line; pending = "" }
        }
        if (k == NF && word ~ /(-|\342\200\220)$/) {
          pending = word; pending_line = FNR; continue
        }
        narrow[++n] = word; at[n] = FNR
      }
    }
    END {
      if (pending != "") { narrow[++n] = pending; at[n] = pending_line }
      for (k = 1; k <= (n > w ? n : w); k++)
        if (narrow[k] != wide[k]) {
          printf "width %d, line %d: \"%s\" where the text has \"%s\"\n", width, at[k], narrow[k], wide[k]
          exit 1
        }
    }
  ' "$work/wide" "$work/narrow" || failed=1

  while IFS= read -r text; do
    expected=$(lines_holding "$text" "$work/wide")
    got=$(lines_holding "$text" "$work/narrow")
    if [ "$got" != "$expected" ]; then
      echo "width $width: \"$text\" stands whole on $got lines, on $expected in the wide rendering"
      grep -n -F -- "${text:0:12}" "$work/narrow" | head -3 | sed 's/^/    /'
      failed=1
    fi
  done <"$work/texts"
done

echo "widths 60 to 120: $(wc -l <"$work/texts") program texts checked, $([ $failed = 0 ] && echo passed || echo FAILED)"
exit $failed
