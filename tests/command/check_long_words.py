#!/usr/bin/python3
"""check_long_words.py KOVRA: a word of 100,000 characters in every place
the program reads one, through the built program and pipes. Each message
shows at most its first 40 characters and "...", quoted or not (a number
that lies outside the accepted range), and is exactly the message a short
word of the same kind gets; a batch line of 990 digits gets its error cut
alike on both outputs, in every format."""
import csv
import io
import subprocess
import sys

kovra = sys.argv[1]
failures = []

N = "9" * 100_000  # a number no calendar holds
CUT = "9" * 40 + "..."
SIGNED = "9" * 39 + "..."  # the sign is the first of the 40
HELP = "; see 'kovra --help'"
YEARS = "lies outside 4299 B.C. to 2199 A.D."
DAYS = "lies outside the days from Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D."
NUMBERS = "lies outside 151214 to 2524607, the days from Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D."
NOT_A_YEAR = "is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC"

# (arguments, status, the one line on standard error)
CASES = [
    # convert's YEAR: Julian, astronomical, of an era, regnal
    (["convert", "1", "1", N], 6, f"convert: year {CUT} A.D. {YEARS}"),
    (["convert", "1", "1", N + "BC"], 6, f"convert: year {CUT} B.C. {YEARS}"),
    (["convert", "1", "1", "-" + N], 6, f"convert: year -{SIGNED} {YEARS}"),
    (["convert", "1", "1", "+" + N], 6, f"convert: year +{SIGNED} {YEARS}"),
    (["convert", "1", "1", "x" + N], 6, f"convert: year 'x{CUT[1:]}' {NOT_A_YEAR}"),
    (["convert", "1", "1", N + " NE"], 6, f"convert: year {CUT} Nabonassar {DAYS}"),
    (["convert", "--calendar=alexandrian", "1", "1", N + " A.M."], 6, f"convert: year {CUT} A.M. {DAYS}"),
    (["convert", "--calendar=armenian", "1", "1", N + " Armenian"], 6, f"convert: year {CUT} Armenian {DAYS}"),
    (["convert", "1", "1", f"year {N} of Hadrian"], 6,
     f"convert: year '{CUT}' of Hadrian lies outside its 21 years in the Canon"),
    # convert's MONTH and DAY
    (["convert", N, "1", "139"], 6,
     f"convert: month '{CUT}' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal"),
    (["convert", "1", N, "139"], 6, f"convert: day '{CUT}' is not a day of I Akhet (Thoth) (1 to 30)"),
    # egyptian's day number, year, month and day, ISO date
    (["egyptian", "--jdn", N], 6, f"egyptian: day number {CUT} {NUMBERS}"),
    (["egyptian", "--jdn", "-" + N], 6, f"egyptian: day number -{SIGNED} {NUMBERS}"),
    (["egyptian", "--jdn", N + "x"], 6, f"egyptian: day number '{CUT}' is not a whole number such as 1772028"),
    (["egyptian", "--julian", N, "1", "1"], 6,
     f"egyptian: year {CUT} A.D. lies outside Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D."),
    (["egyptian", "--gregorian", "-" + N, "1", "1"], 6,
     f"egyptian: year -{SIGNED} lies outside Gregorian November 28, 4300 B.C. to Gregorian January 14, 2200 A.D."),
    (["egyptian", "--julian", "139", N, "1"], 6, f"egyptian: month '{CUT}' is not 1 to 12 or a month name such as July"),
    (["egyptian", "--iso", f"+{N}-01-01"], 6,
     f"egyptian: ISO date '+{SIGNED}' lies outside the days from -4299-11-28 to 2200-01-14"),
    # thoth's --from and --to
    (["thoth", "--from", N], 6, f"thoth: year {CUT} A.D. {YEARS}"),
    (["thoth", "--to", "-" + N], 6, f"thoth: year -{SIGNED} {YEARS}"),
    (["thoth", "--from", N + "BC"], 6, f"thoth: year {CUT} B.C. {YEARS}"),
    # the arguments themselves
    ([N], 5, f"unknown command '{CUT}' (the commands are convert, egyptian, reigns, thoth and months)"),
    (["convert", "--" + N], 5, f"convert: unknown option '--{'9' * 38}...'"),
    (["convert", "--format=" + N, "1", "1", "139"], 5, f"convert: format '{CUT}' is not text, csv or json"),
    (["convert", "--calendar=" + N, "1", "1", "139"], 5,
     f"convert: calendar '{CUT}' is not egyptian, alexandrian, armenian or ethiopian"),
    (["months", N], 5, f"months: unexpected argument '{CUT}'"),
]

for args, status, message in CASES:
    done = subprocess.run([kovra] + args, capture_output=True, timeout=60)
    what = " ".join(a if len(a) < 50 else a[:20] + f"...({len(a)} characters)" for a in args)
    expected = f"kovra: {message}{HELP}\n".encode()
    if done.returncode != status or done.stderr != expected or done.stdout:
        failures.append(f"kovra {what}: status {done.returncode}, {len(done.stderr)} bytes on standard error: "
                        f"{done.stderr[:160]!r}")

# A batch line of 990 digits (a line holds 1000 characters at most): the
# error cut on standard output in every format and on standard error.
D = "9" * 990
BATCH = [
    ("convert", f"1 1 {D}", f"year {CUT} A.D. {YEARS}"),
    ("convert", f"1 1 -{D}", f"year -{SIGNED} {YEARS}"),
    ("convert", f"1 1 {D} NE", f"year {CUT} Nabonassar {DAYS}"),
    ("convert", f"1 1 year {D[:980]} of Hadrian", f"year '{CUT}' of Hadrian lies outside its 21 years in the Canon"),
    ("convert", f"{D} 1 139", f"month '{CUT}' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal"),
    ("egyptian --jdn", D, f"day number {CUT} {NUMBERS}"),
    ("egyptian --jdn", "-" + D, f"day number -{SIGNED} {NUMBERS}"),
    ("egyptian --julian", f"{D} 1 1",
     f"year {CUT} A.D. lies outside Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D."),
]
for command, line, message in BATCH:
    for form, answer in (("text", f"line 1: {message}\n"), ("json", f'{{"line":1,"error":"{message}"}}\n')):
        args = command.split() + ["--batch", f"--format={form}"]
        done = subprocess.run([kovra] + args, input=(line + "\n").encode(), capture_output=True, timeout=60)
        expected = answer.replace('"139 A.D."', '\\"139 A.D.\\"') if form == "json" else answer
        if done.stdout != expected.encode() or done.stderr != f"kovra: line 1: {message}\n".encode():
            failures.append(f"{' '.join(args)} <<< {line[:30]}...: {done.stdout[:160]!r}, {len(done.stderr)} bytes "
                            f"on standard error")
    done = subprocess.run([kovra] + command.split() + ["--batch", "--format=csv"], input=(line + "\n").encode(),
                          capture_output=True, timeout=60)
    rows = list(csv.reader(io.StringIO(done.stdout.decode(), newline="")))
    if len(rows) != 2 or rows[1][-1] != message:
        failures.append(f"{command} --batch --format=csv <<< {line[:30]}...: {rows[1:2]!r}")

for failure in failures:
    print("FAILED:", failure)
print(f"{len(CASES) + 3 * len(BATCH)} cases, {len(failures)} failures")
sys.exit(1 if failures else 0)
