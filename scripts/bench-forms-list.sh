# The forms of a line that the forms benchmarks measure, sourced by
# scripts/bench-forms.sh and scripts/bench-forms-cat.sh: each entry the
# command's options, "|", then the line. The first is the glued usual line
# that the others are measured beside.
forms=(
  "convert|1 1 139"
  "convert|1 1 4218BC"
  "convert|1 1 139 A.D."
  "convert|1 1 4218 B.C."
  "convert|1 1 A.D. 139"
  "convert|II Peret 15 139 A.D."
  "convert|Thoth 1 139"
  "convert|Θώθ 1 139"
  "convert|Tūt 1 139"
  "convert|Thoth 29/30 139"
  "convert|1 1 887 N.E."
  "convert --calendar=alexandrian|1 1 1740 A.M."
  "convert --calendar=ethiopian|1 1 2017 Amete Mihret"
  "convert --calendar=armenian|Navasard 1 1470 Armenian"
  "convert|1 1 9 Ptolemy III Euergetes"
  "convert|Thoth 1 1st year of Mardokempad"
  "convert --calendar=alexandrian|Phaophi 12 year 3 of Hadrian"
  "convert --calendar=alexandrian|Koiak 29 2025 Gregorian"
  "convert|17 Tybi year 9 of Ptolemy III"
  "convert|17 Tybi, year 9 of Ptolemy III"
  "convert|Tybi 17, 139"
  "egyptian --julian|139 7 20"
  "egyptian --julian|139 Sept. 5"
  "egyptian --iso|0139-07-19"
  "egyptian --jdn|1772028"
)
