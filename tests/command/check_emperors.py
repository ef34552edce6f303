"""The emperors' regnal years of the documents through the real binary, in
every format: each published equation of calendar/data/roman_published_dates.csv
(a document's regnal year, month and day, and its editors' Julian date), read
from the Julian date, carries the document's month, day and emperor's year;
and Phaophi 12 of Hadrian's year 3 is 9 October A.D. 118. Augustus's first
years are wandering years, so their dates are the Egyptian calendar's."""

import csv
import io
import json
import pathlib
import subprocess
import sys

kovra = sys.argv[1]
root = pathlib.Path(__file__).resolve().parents[2]
failures = []


def run(args):
    done = subprocess.run([kovra] + args, capture_output=True, timeout=60)
    if done.returncode != 0:
        failures.append(f"{args}: status {done.returncode}: {done.stderr.decode()}")
    return done.stdout.decode("utf-8")


def check(condition, message):
    if not condition:
        failures.append(message)


def month_numbers(calendar):
    listed = json.loads("[" + ",".join(run(["months", f"--calendar={calendar}", "--format=json"]).splitlines()) + "]")
    return {row["name"].casefold(): row["month"] for row in listed}


def check_day(calendar, julian, month, day, ruler, year, where):
    """The day of a Julian date (year, month, day) in every format: its month and day, and the ruler's year."""
    date = ["--", *map(str, julian)]
    args = ["egyptian", "--julian", f"--calendar={calendar}"]
    own = json.loads(run(args + ["--format=json"] + date))[calendar]
    check((own["month"], own["day"]) == (month, day), f"{where}: JSON {calendar} date {own['month']} {own['day']}")
    check({"name": ruler, "year": year} in own["emperors"], f"{where}: JSON emperors {own['emperors']}")
    rows = list(csv.DictReader(io.StringIO(run(args + ["--format=csv"] + date), newline="")))
    check(len(rows) == 1, f"{where}: CSV rows {rows}")
    row = rows[0] if rows else {}
    check((row.get(f"{calendar}Month"), row.get(f"{calendar}Day")) == (str(month), str(day)), f"{where}: CSV date {row}")
    pairs = [(row.get(f"emperor{k}Name"), row.get(f"emperor{k}Year")) for k in range(1, 6)]
    check((ruler, str(year)) in pairs, f"{where}: CSV emperors {pairs}")
    text = run(args + date)
    check(f"day {day} = Julian" in text and f"{ruler} year {year}" in text.split("documents' count: ")[-1],
          f"{where}: text {text!r}")


# Each equation of the documents.
names = {calendar: month_numbers(calendar) for calendar in ("egyptian", "alexandrian")}
with open(root / "calendar/data/roman_published_dates.csv", newline="", encoding="utf-8") as published:
    for entry in csv.DictReader(published):
        iso = entry["julian"].split(" / ")[0]
        year, month, day = (int(part) for part in iso.lstrip("-").split("-"))
        julian = (f"-{year}" if iso.startswith("-") else str(year), month, day)  # an astronomical year
        wandering = entry["ruler"] == "Augustus" and int(entry["regnalYear"]) <= 4
        calendar = "egyptian" if wandering else "alexandrian"
        check_day(calendar, julian, names[calendar][entry["month"].casefold()], int(entry["day"]), entry["ruler"],
                  int(entry["regnalYear"]), f"{entry['document']} ({entry['julian']})")

# Phaophi 12 of Hadrian's year 3: 9 October A.D. 118, in every format.
check_day("alexandrian", ("118", 10, 9), 2, 12, "Hadrian", 3, "Phaophi 12 of Hadrian 3")
answer = json.loads(run(["convert", "--calendar=alexandrian", "--format=json", "Phaophi", "12", "118"]))
check([(d["julian"]["month"], d["julian"]["day"], d["emperors"]) for d in answer["dates"]]
      == [(10, 9, [{"name": "Hadrian", "year": 3}])], f"convert Phaophi 12 118: {answer['dates']}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
