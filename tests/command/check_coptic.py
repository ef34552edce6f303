"""The Coptic year through the real binary, against python3-convertdate:
29 Koiak (the Coptic Christmas) and 1 Thout (the Nayrouz) of every Gregorian
year 1900-2100, asked in the Coptic year that convertdate finds them in,
with --calendar=coptic in every format, and back from their day numbers;
the first days that thoth --calendar=coptic lists. The text under the alias
gives the Coptic title and names, under alexandrian the Greek ones; JSON
and CSV are the Alexandrian calendar's under both names."""

import csv
import io
import json
import subprocess
import sys

from convertdate import coptic, gregorian

kovra = sys.argv[1]
failures = []

GREEK = {1: "Thoth", 4: "Choiak"}
COPTIC = {1: "Thout", 4: "Koiak"}


def run(args, stdin=""):
    done = subprocess.run([kovra] + args, input=stdin.encode(), capture_output=True, timeout=60)
    if done.returncode != 0:
        failures.append(f"{args}: status {done.returncode}: {done.stderr.decode()[:200]}")
    return done.stdout.decode("utf-8")


def day_number(jd):  # convertdate's Julian Date at noon's start: x.5
    return int(jd + 0.5)


# (Gregorian year, Coptic year, month, day, day number) for each date in each year.
cases = []
for year in range(1900, 2101):
    first = gregorian.to_jd(year, 1, 1)
    last = gregorian.to_jd(year, 12, 31)
    own = coptic.from_jd(first)[0]
    for month, day in ((4, 29), (1, 1)):
        for y in (own, own + 1):
            jd = coptic.to_jd(y, month, day)
            if first <= jd <= last:
                cases.append((year, y, month, day, day_number(jd)))
if len(cases) < 2 * 201:
    failures.append(f"only {len(cases)} dates found in the years 1900-2100")

lines = "".join(f"{COPTIC[m]} {d} {y} A.M.\n" for _, y, m, d, _ in cases)
expected = [jdn for *_, jdn in cases]

text = run(["convert", "--batch", "--calendar=coptic"], lines).splitlines()
for (gyear, y, m, d, jdn), line in zip(cases, text):
    if not line.startswith(f"Coptic year {y}, {COPTIC[m]}, day {d} = ") or f"JDN {jdn})" not in line:
        failures.append(f"{COPTIC[m]} {d} {y} A.M. (Gregorian {gyear}): {line!r}, expected JDN {jdn}")
if len(text) != len(cases):
    failures.append(f"text: {len(text)} lines for {len(cases)} dates")

rows = list(csv.DictReader(io.StringIO(run(["convert", "--batch", "--calendar=coptic", "--format=csv"], lines))))
if [int(row["julianDayNumber"]) for row in rows] != expected:
    failures.append("csv: the day numbers differ from convertdate's")
if [row["alexandrianCopticName"] for row in rows] != [COPTIC[m] for _, _, m, _, _ in cases]:
    failures.append("csv: the Coptic names differ")

as_coptic = run(["convert", "--batch", "--calendar=coptic", "--format=json"], lines)
as_alexandrian = run(["convert", "--batch", "--calendar=alexandrian", "--format=json"], lines)
if as_coptic != as_alexandrian:
    failures.append("json: coptic and alexandrian answer differently")
objects = [json.loads(line) for line in as_coptic.splitlines()]
if [o["dates"][0]["julianDayNumber"] for o in objects] != expected:
    failures.append("json: the day numbers differ from convertdate's")
for o, (gyear, *_rest) in zip(objects, cases):
    if o["dates"][0]["gregorian"]["year"] != gyear:
        failures.append(f"json: {o['alexandrian']} falls in {o['dates'][0]['gregorian']['year']}, not {gyear}")

# The Greek names stay for the Alexandrian calendar, named by its own name.
greek = run(["convert", "--batch", "--calendar=alexandrian"], lines).splitlines()
for (_, y, m, d, _), line in zip(cases, greek):
    if not line.startswith(f"Alexandrian year {y}, {GREEK[m]}, day {d} = "):
        failures.append(f"alexandrian: {line!r}")

# Back from the day numbers.
back = run(["egyptian", "--batch", "--jdn", "--calendar=coptic"], "".join(f"{jdn}\n" for jdn in expected))
for (_, y, m, d, jdn), line in zip(cases, back.splitlines()):
    if not line.startswith(f"Coptic year {y}, {COPTIC[m]}, day {d} = "):
        failures.append(f"egyptian --jdn {jdn}: {line!r}")

# thoth --calendar=coptic: each first day, the Nayrouz.
listed = list(csv.DictReader(io.StringIO(run(["thoth", "--calendar=coptic", "--from", "1900", "--to", "2100",
                                              "--format=csv"]))))
for row in listed:
    if int(row["julianDayNumber"]) != day_number(coptic.to_jd(int(row["alexandrianYear"]), 1, 1)):
        failures.append(f"thoth: {row}")
if len(listed) != 201:
    failures.append(f"thoth: {len(listed)} first days in the Julian years 1900-2100")
thoth_text = run(["thoth", "--calendar=coptic", "--from", "2025", "--to", "2025"])
if not thoth_text.startswith("Coptic year 1742: 1 Thout = Julian August 29, 2025 A.D."):
    failures.append(f"thoth text: {thoth_text!r}")

for failure in failures[:20]:
    print("FAILED:", failure)
print(f"{len(cases)} dates, {len(failures)} failures")
sys.exit(1 if failures else 0)
