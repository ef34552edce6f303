#!/usr/bin/env python3
"""check_listings.py KOVRA: `kovra reigns`, `kovra thoth` and `kovra months`
through pipes, read back by Python's json and csv modules: JSON and CSV give
the same rows, the first days of Thoth follow from first principles (365
days a year from JDN 1448638, Gregorian dates by Python's own calendar),
the reigns follow one another without a gap and give the published dates,
and every month has its names listed."""
import csv
import datetime
import io
import json
import pathlib
import subprocess
import sys

from columns import flatten

kovra = sys.argv[1]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(args, stdin=""):
    done = subprocess.run([kovra] + args, input=stdin.encode(), capture_output=True, timeout=120)
    check(done.returncode in (0, 7), f"{args}: status {done.returncode}")
    return done.stdout.decode("utf-8")




def both(args):
    """The JSON objects and the CSV rows of one listing, checked to agree."""
    objects = [json.loads(line) for line in run(args + ["--format=json"]).splitlines()]
    text = run(args + ["--format=csv"])
    check(text.count("\r\n") == text.count("\n"), f"{args}: a line end that is not CR LF")
    rows = list(csv.DictReader(io.StringIO(text, newline=""), strict=True))
    check(len(rows) == len(objects), f"{args}: {len(rows)} CSV rows, {len(objects)} JSON objects")
    for obj, row in zip(objects, rows):
        check(flatten(obj) == row, f"{args}: CSV row {row} is not the JSON {obj}")
    lines = run(args).splitlines()
    check(len(lines) == len(objects), f"{args}: {len(lines)} text lines")
    return objects, lines


JULIAN_MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                 "October", "November", "December"]

# 1 Thoth over the whole accepted range.
thoths, lines = both(["thoth"])
first_thoth = 1448638
for obj, line in zip(thoths, lines):
    n = obj["nabonassarYear"]
    check(obj["julianDayNumber"] == first_thoth + 365 * (n - 1), f"thoth {n}: JDN {obj['julianDayNumber']}")
    g = obj["gregorian"]
    if g["astronomicalYear"] >= 1:
        day = datetime.date.fromordinal(obj["julianDayNumber"] - 1721425)
        check((day.year, day.month, day.day) == (g["astronomicalYear"], g["month"], g["day"]),
              f"thoth {n}: Gregorian {g}, Python says {day}")
        check(g["iso"] == day.isoformat(), f"thoth {n}: ISO {g['iso']}")
    check(str(obj["julianDayNumber"]) in line and f"Egyptian year {n}:" in line, f"thoth {n}: text {line!r}")
years = [obj["nabonassarYear"] for obj in thoths]
check(years == list(range(years[0], years[0] + len(years))), "thoth: the years are not consecutive")
check(thoths[0]["julian"]["astronomicalYear"] == -4298 and thoths[-1]["julian"]["astronomicalYear"] == 2199,
      "thoth: not the accepted range")
# The Sothic question: Julian July 20 in A.D. 136 to 139.
sothic, _ = both(["thoth", "--from", "136", "--to", "139"])
check([(o["julian"]["year"], o["julian"]["month"], o["julian"]["day"]) for o in sothic] ==
      [(y, 7, 20) for y in range(136, 140)], f"thoth 136-139: {sothic}")
# 1 Thoth of Nabonassar 1 is in 747 B.C.; years given with their era.
epoch, _ = both(["thoth", "--from", "747BC", "--to", "747 B.C."])
check(len(epoch) == 1 and epoch[0]["nabonassarYear"] == 1 and epoch[0]["gregorian"]["iso"] == "-0746-02-18",
      f"thoth 747 B.C.: {epoch}")

# The reigns, one after another from Nabonassar 1 to 907.
reigns, lines = both(["reigns"])
check(reigns[0]["firstNabonassarYear"] == 1 and reigns[-1]["lastNabonassarYear"] == 907, "reigns: the span")
for before, after in zip(reigns, reigns[1:]):
    check(after["firstNabonassarYear"] == before["lastNabonassarYear"] + 1, f"reigns: a gap before {after['name']}")
for reign in reigns:
    check(reign["years"] == reign["lastNabonassarYear"] - reign["firstNabonassarYear"] + 1, f"{reign['name']}: length")
    thoth = next(t for t in thoths if t["nabonassarYear"] == reign["firstNabonassarYear"])
    check(reign["firstThoth"] == thoth["julian"], f"{reign['name']}: first 1 Thoth {reign['firstThoth']}")
published = {"Ptolemy I Soter": (305, 11, 7), "Ptolemy II Philadelphus": (285, 11, 2),
             "Ptolemy III Euergetes": (247, 10, 24)}
for name, (year, month, day) in published.items():
    found = [r for r in reigns if r["name"] == name]
    check(len(found) == 1, f"reigns: {name} missing")
    for r in found:
        t = r["firstThoth"]
        check((t["year"], t["era"], t["month"], t["day"]) == (year, "B.C.", month, day), f"{name}: {t}")

# The first days of the other calendars' years: the Alexandrian and
# Ethiopian 1 Thoth (the Coptic Nayrouz) and 1 Meskerem on Julian August 29,
# August 30 in the Julian year before a leap year; 1 Navasard 365 days a
# year from 11 July A.D. 552.
for calendar, first_day in [("alexandrian", "Thoth"), ("ethiopian", "Meskerem"), ("armenian", "Navasard")]:
    days, lines = both(["thoth", f"--calendar={calendar}", "--from", "550", "--to", "2100"])
    # 1551 Julian years hold 1551 fixed years and, the wandering year being shorter, 1552 Armenian ones.
    check(len(days) == (1552 if calendar == "armenian" else 1551), f"thoth {calendar}: {len(days)} years")
    for obj, line in zip(days, lines):
        j, year = obj["julian"], obj[f"{calendar}Year"]
        if calendar == "armenian":
            expected = 1922868 + 365 * (year - 1)  # 11 July A.D. 552
            check(obj["julianDayNumber"] == expected, f"thoth {calendar} {year}: JDN {obj['julianDayNumber']}")
        else:
            check((j["month"], j["day"]) == (8, 30 if (j["astronomicalYear"] + 1) % 4 == 0 else 29),
                  f"thoth {calendar} {year}: {j}")
        check(line.startswith(f"{calendar.title()} year {year}: 1 {first_day} = Julian "), f"thoth: text {line!r}")
    years = [obj[f"{calendar}Year"] for obj in days]
    check(years == list(range(years[0], years[0] + len(years))), f"thoth {calendar}: the years are not consecutive")

# The emperors' counts, as the table's CSV gives them.
emperors, lines = both(["reigns", "--calendar=alexandrian"])
with open(pathlib.Path(__file__).resolve().parents[2] / "calendar/data/roman_emperors.csv", newline="") as table:
    rows = list(csv.DictReader(table))
check(len(emperors) == len(rows), f"reigns --calendar=alexandrian: {len(emperors)} rows")


def julian_of(obj):
    return None if obj["year"] is None else f"{obj['astronomicalYear']}-{obj['month']:02}-{obj['day']:02}"


for emperor, row, line in zip(emperors, rows, lines):
    where = f"emperor {row['name']}"
    check(emperor["name"] == row["name"] and line.startswith(row["name"] + ":"), f"{where}: {emperor['name']}")
    check(emperor["firstYear"] == (int(row["first_year"]) if row["first_year"] != "0" else None),
          f"{where}: first year {emperor['firstYear']}")
    for key, column in [("firstDay", "first_day"), ("yearTwoThoth", "year_two_thoth")]:
        written = row[column] or None
        if written is not None:
            sign, rest = ("-", written[1:]) if written.startswith("-") else ("", written)
            y, m, d = rest.split("-")
            written = f"{sign}{int(y)}-{m}-{d}"
        check(julian_of(emperor[key]) == written, f"{where}: {key} {emperor[key]}, the table {row[column]}")
    check(emperor["lastYear"] == (int(row["last_year"]) if row["last_year"] not in ("", "0") else None),
          f"{where}: last year {emperor['lastYear']}")
    check(emperor["aliases"] == [n for n in row["aliases"].split(";") if n], f"{where}: aliases")
    check(emperor["countOf"] == (row["count_of"] or None), f"{where}: count of {emperor['countOf']}")

# The month names: every month has names (that each is read as its month
# is the names test of the calendar's own tests).
for calendar in ["egyptian", "alexandrian"]:
    names, lines = both(["months", f"--calendar={calendar}"])
    check({n["month"] for n in names} == set(range(1, 14)), f"months {calendar}: not every month")
    check({"month": 6, "name": "II Peret"} in names and {"month": 6, "name": "Mecheir"} in names,
          f"months {calendar}: II Peret or Mecheir missing")
armenian, _ = both(["months", "--calendar=armenian"])
check({n["month"] for n in armenian} == set(range(1, 14)), "months armenian: not every month")
check(any(not n["name"].isascii() for n in armenian), "months armenian: no Armenian script")

for failure in failures:
    print("FAILED:", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
