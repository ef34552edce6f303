#!/usr/bin/python3
"""check_names.py KOVRA: the names of months and days through the built
program and pipes.

- Every name `kovra months` lists, and every god's birth, is read as its
  month (or day) in capitals, in small letters and in mixed case, Python's
  own case mapping giving the forms (Armenian script too), month first and
  day first.
- The program's own names are data: every command and format writes the
  same bytes under LC_ALL=C as under C.UTF-8, in UTF-8 and with no \\xNN.
- A record spells a month one way: the Egyptian monthName is its season and
  its greekName, in text, CSV and JSON, one-shot and batch, convert and
  egyptian; every name a record gives is read back as the record's month."""
import csv
import io
import json
import os
import subprocess
import sys

kovra = sys.argv[1]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(args, stdin="", locale="C.UTF-8"):
    env = dict(os.environ, LC_ALL=locale)
    done = subprocess.run([kovra] + args, input=stdin.encode(), capture_output=True, timeout=120, env=env)
    return done.returncode, done.stdout, done.stderr


def answers(args, stdin=""):
    status, out, err = run(args, stdin)
    check(status == 0, f"{args}: status {status}, {err.decode(errors='replace')[:200]}")
    return out.decode("utf-8")


CALENDARS = ["egyptian", "alexandrian", "armenian"]


# --- every name in every case ---------------------------------------------------------

def mixed(name):
    """Every other letter a capital: ՆաՒաՍաՐդ, tHoTh."""
    return "".join(c.upper() if k % 2 == 0 else c.lower() for k, c in enumerate(name))


CASES = {"capitals": str.upper, "small": str.lower, "mixed": mixed,
         "mixed the other way": lambda name: mixed(name).swapcase(), "title": str.title}

for calendar in CALENDARS:
    listed = [json.loads(line) for line in answers(["months", f"--calendar={calendar}", "--format=json"]).splitlines()]
    check(len(listed) > 13, f"months --calendar={calendar}: {len(listed)} names")
    batch = ["convert", "--batch", f"--calendar={calendar}"]
    expected = answers(batch, "".join(f"{row['month']} 1 2020\n" for row in listed)).splitlines()
    for order, line in (("month first", "{} 1 2020"), ("day first", "1 {} 2020")):
        for case, form in CASES.items():
            names = [form(row["name"]) for row in listed]
            got = answers(batch, "".join(line.format(name) + "\n" for name in names)).splitlines()
            for name, want, have in zip(names, expected, got):
                check(want == have, f"{calendar}, {case}, {order}: {name!r} gives {have[:100]!r}")

# The gods' births name the added days whole, in every case.
births = [json.loads(answers(["convert", "13", str(day), "139", "--format=json"]))["egyptian"]["dayName"]
          for day in range(1, 6)]
expected = answers(["convert", "--batch"], "".join(f"13 {day} 139\n" for day in range(1, 6))).splitlines()
for case, form in CASES.items():
    got = answers(["convert", "--batch"], "".join(f"{form(name)} 139\n" for name in births)).splitlines()
    check(got == expected, f"the gods' births in {case}: {got}")

# One-shot arguments as the batch: Armenian script in capitals, month first
# and day first.
for args in (["Նաւասարդ", "1", "2020"], ["ՆԱՒԱՍԱՐԴ", "1", "2020"], ["1", "ՆԱՒԱՍԱՐԴ", "2020"]):
    check(answers(["convert", "--calendar=armenian"] + args) == answers(["convert", "--calendar=armenian", "1", "1", "2020"]),
          f"convert --calendar=armenian {args}")
check(answers(["convert", "--calendar=armenian", "11", "ՏՐԷ", "2020"]) ==
      answers(["convert", "--calendar=armenian", "4", "11", "2020"]), "convert --calendar=armenian 11 ՏՐԷ 2020")


# --- the program's names in every locale -------------------------------------------------

months_lines = "".join(f"{m} 1 139\n{m} 5 2020\n" for m in range(1, 14))
RUNS = [(["months", f"--calendar={c}"], "") for c in CALENDARS] + [
    (["reigns"], ""),
    (["thoth", "--from", "136", "--to", "139"], ""),
    (["egyptian", "--julian", "139", "7", "20"], ""),
    (["egyptian", "--gregorian", "2000", "1", "1"], ""),
    (["egyptian", "--jdn", "1772028"], ""),
    (["egyptian", "--iso", "0139-07-19"], ""),
    (["egyptian", "--julian", "--batch"], "139 7 20\n2000 1 1\n"),
] + [(["convert", f"--calendar={c}", "9", "1", "2020"], "") for c in CALENDARS] + [
    (["convert", "--batch", f"--calendar={c}"], months_lines) for c in CALENDARS]
for args, stdin in RUNS:
    for form in ("text", "csv", "json"):
        what = args + [f"--format={form}"]
        utf8 = run(what, stdin)
        plain = run(what, stdin, locale="C")
        check(utf8[0] == 0 and utf8 == plain, f"LC_ALL=C {what}: not what C.UTF-8 gives")
        check(b"\\x" not in plain[1], f"LC_ALL=C {what}: an escape in the data")
        plain[1].decode("utf-8")  # raises on anything but UTF-8
armenian = run(["months", "--calendar=armenian", "--format=csv"], locale="C")[1].decode("utf-8")
check("1,նաւասարդ\r\n" in armenian, "LC_ALL=C months --calendar=armenian: no Armenian script")


# --- a record spells a month one way --------------------------------------------------------

def own(obj, calendar):
    return obj[calendar]


def agrees(names, calendar, month, what):
    """The names of one record: monthName, and season and greekName in the
    Egyptian year, copticName in the Alexandrian."""
    if calendar == "egyptian" and month < 13:
        check(names["monthName"] == f"{names['season']} ({names['greekName']})",
              f"{what}: monthName {names['monthName']!r} is not season {names['season']!r} "
              f"and greekName {names['greekName']!r}")
    for key in ("monthName", "greekName", "season", "copticName"):
        if names.get(key):
            got = json.loads(answers(["convert", f"--calendar={calendar}", names[key], "1", "2020",
                                      "--format=json"]))[calendar]["month"]
            check(got == month, f"{what}: {key} {names[key]!r} is read as month {got}, not {month}")


KEYS = {"egyptian": ["monthName", "season", "greekName"], "alexandrian": ["monthName", "copticName"],
        "armenian": ["monthName"]}
for calendar in CALENDARS:
    rows = [f"{month} 1 139" for month in range(1, 14)]
    jsons = [json.loads(line) for line in
             answers(["convert", "--batch", f"--calendar={calendar}", "--format=json"], "\n".join(rows)).splitlines()]
    table = list(csv.DictReader(io.StringIO(answers(["convert", "--batch", f"--calendar={calendar}", "--format=csv"],
                                                    "\n".join(rows)), newline="")))
    texts = answers(["convert", "--batch", f"--calendar={calendar}"], "\n".join(rows)).splitlines()
    for month, obj, row, text in zip(range(1, 14), jsons, table, texts):
        names = own(obj, calendar)
        agrees(names, calendar, month, f"{calendar} month {month}, JSON")
        column = {key: row[calendar + key[0].upper() + key[1:]] for key in KEYS[calendar]}
        check(column == {key: names[key] or "" for key in KEYS[calendar]},
              f"{calendar} month {month}: CSV {column} is not JSON {names}")
        check(f", {names['monthName']}, day 1 " in text, f"{calendar} month {month}: text {text!r}")
        single = json.loads(answers(["convert", f"--calendar={calendar}", str(month), "1", "139", "--format=json"]))
        check(own(single, calendar) == names, f"{calendar} month {month}: one-shot {single} is not the batch's")
        _, _, err = run(["convert", f"--calendar={calendar}", str(month), "40", "139"])
        check(f" is not a day of {names['monthName']} (" in err.decode(), f"{calendar} month {month}: {err!r}")

# The egyptian command's records, in each month of one year.
days = [1772028 + 30 * k for k in range(13)]
jsons = [json.loads(answers(["egyptian", "--jdn", str(day), "--format=json"])) for day in days]
table = list(csv.DictReader(io.StringIO(answers(["egyptian", "--julian", "--batch", "--format=csv"], "".join(
    f"{obj['julian']['year']} {obj['julian']['month']} {obj['julian']['day']}\n" for obj in jsons)), newline="")))
for obj, row in zip(jsons, table):
    names = obj["egyptian"]
    agrees(names, "egyptian", names["month"], f"egyptian --jdn, month {names['month']}")
    check((row["egyptianMonthName"], row["egyptianGreekName"]) == (names["monthName"], names["greekName"]),
          f"egyptian --batch --format=csv: {row['egyptianMonthName']!r}, {row['egyptianGreekName']!r}")
    text = answers(["egyptian", "--jdn", str(obj["julianDayNumber"])])
    check(f", {names['monthName']}, day " in text, f"egyptian --jdn: {text!r}")

for failure in failures[:30]:
    print("FAILED:", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
