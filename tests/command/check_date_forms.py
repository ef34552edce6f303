#!/usr/bin/python3
"""check_date_forms.py KOVRA DATES_CSV: the date forms of Roman Egypt and of
the Almagest through the built program, one-shot and batch.

- Every published date of calendar/data/roman_published_dates.csv, written
  as the papyri date it ("year N of RULER"), gives the editors' Julian day in
  the Alexandrian year, in every form of a regnal year.
- Every other form is read as the form it stands for (the same day numbers),
  or is refused with its message, one-shot and as a batch line alike."""
import csv
import json
import subprocess
import sys

kovra, dates_csv = sys.argv[1], sys.argv[2]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(args, stdin=None):
    done = subprocess.run([kovra] + args, input=(stdin or "").encode(), capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def julian_day_number(year, month, day):
    """The day number of a Julian date, its year astronomical (first principles)."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - 32083


def days_of(calendar, words):
    """The day numbers a convert line names, one-shot and as a batch line;
    the error's text where it is refused."""
    status, out, err = run(["convert", f"--calendar={calendar}", "--format=json"] + words.split())
    one_shot = [d["julianDayNumber"] for d in json.loads(out)["dates"]] if status == 0 else err
    _, out, err = run(["convert", "--batch", f"--calendar={calendar}", "--format=json"], words + "\n")
    record = json.loads(out.splitlines()[0])
    batch = [d["julianDayNumber"] for d in record["dates"]] if "dates" in record else record["error"]
    if isinstance(one_shot, list) or isinstance(batch, list):
        check(one_shot == batch, f"{calendar} {words!r}: one-shot {one_shot} but batch {batch}")
    return batch


# --- the published dates, in every form of a regnal year ---------------------------
FORMS = ["year {n} of {r}", "{n} {r}", "{r} {n}", "{r} year {n}", "{o} year of {r}", "year {o} of {r}"]


def ordinal(n):
    suffix = "th" if 10 <= n % 100 <= 20 else {1: "st", 2: "nd", 3: "rd"}.get(n % 10, "th")
    return f"{n}{suffix}"


with open(dates_csv, newline="", encoding="utf-8") as f:
    rows = list(csv.DictReader(f))
check(len(rows) >= 20, f"{len(rows)} published dates")
for row in rows:
    iso = row["julian"].split(" / ")[0]
    sign = -1 if iso.startswith("-") else 1
    year, month, day = iso.lstrip("-").split("-")
    wanted = [julian_day_number(sign * int(year), int(month), int(day))]
    n = int(row["regnalYear"])
    for form in FORMS:
        regnal = form.format(n=n, o=ordinal(n), r=row["ruler"])
        got = days_of("alexandrian", f"{row['month']} {row['day']} {regnal}")
        check(got == wanted, f"{row['document']}: {row['month']} {row['day']} {regnal!r} gives {got}, not {wanted}")

# --- every other form: (calendar, line, the line it reads as, or the start of its error) -----
SAME = [
    # An emperor by an alias; "Caligula" and "Octavian" name rows of their own.
    ("alexandrian", "Phaophi 12 year 3 of Hadrianus", "Phaophi 12 year 3 of Hadrian"),
    ("alexandrian", "Thoth 5 year 6 of Octavian", "Thoth 5 year 6 of Augustus"),
    ("alexandrian", "Thoth 5 Caligula 2", "Thoth 5 Gaius (Caligula) 2"),
    # Phaophi 12 of Hadrian's year 3 is 9 October A.D. 118 (Julian).
    ("alexandrian", "Phaophi 12 year 3 of Hadrian", [julian_day_number(118, 10, 9)]),
    # The wandering year keeps the Canon's count: 4 September A.D. 118.
    ("egyptian", "Phaophi 12 year 3 of Hadrian", [julian_day_number(118, 9, 4)]),
    # The Almagest's ordinals and the era before the number.
    ("egyptian", "Thoth 1 1st year of Mardokempad", "Thoth 1 27 NE"),
    ("egyptian", "Thoth 1 year 1st of Mardokempad", "Thoth 1 27 NE"),
    ("egyptian", "Thoth 1 Mardokempad year 1st", "Thoth 1 27 NE"),
    ("egyptian", "Thoth 1 2nd year of Mardokempad", "Thoth 1 28 NE"),
    ("egyptian", "Thoth 1 A.D. 139", "Thoth 1 139 A.D."),
    ("egyptian", "II Peret 15 AD 139", "II Peret 15 139 A.D."),
    ("egyptian", "Thoth 1 B.C. 4218", "Thoth 1 4218 B.C."),
    # The night between two days: the evening's day and the morning's.
    ("egyptian", "Thoth 29/30 139", [julian_day_number(139, 8, 17), julian_day_number(139, 8, 18)]),
    ("egyptian", "29/30 Thoth 139", "Thoth 29/30 139"),
    ("alexandrian", "Epag. 5/6 3 A.M.", [1826124, 1826125]),
    # A Gregorian year of the date: Coptic Christmas, 29 Koiak, on 7 January
    # 2025; the Egyptian date of Gregorian 1 January 2024 also on 31 December.
    ("alexandrian", "Koiak 29 2025 Gregorian", [julian_day_number(2024, 12, 25)]),
    ("alexandrian", "Koiak 29 2025Gregorian", "Koiak 29 2025 Gregorian"),
    ("alexandrian", "Koiak 29 Gregorian 2025", "Koiak 29 2025 Gregorian"),
    ("coptic", "Koiak 29 2025 Gregorian", "Koiak 29 2025 Gregorian"),
    ("egyptian", "Thoth 1 2024 Gregorian", "Thoth 1 2024"),
    # Month names as users type them.
    ("egyptian", "Θώθ 1 139", "Thoth 1 139"),
    ("egyptian", "ΘΩΘ 1 139", "Thoth 1 139"),
    ("egyptian", "1 Παϋνί 139", "Payni 1 139"),
    ("egyptian", "Tut 1 139", "Thoth 1 139"),
    ("egyptian", "Ṭūbah 1 139", "Tybi 1 139"),
    ("egyptian", "Ba'unah 1 139", "Payni 1 139"),
    ("egyptian", "Nasi 1 139", "epagomenal 1 139"),
    ("armenian", "k'aloc' 1 1470 Armenian", "Gaghots 1 1470 Armenian"),
]
for calendar, line, meant in SAME:
    wanted = meant if isinstance(meant, list) else days_of(calendar if calendar != "coptic" else "alexandrian", meant)
    got = days_of(calendar, line)
    check(isinstance(got, list) and got == wanted, f"{calendar} {line!r} gives {got}, not {wanted}")

# Gregorian 1 January and 31 December 2024 bear the same Egyptian date.
_, out, _ = run(["egyptian", "--gregorian", "--format=json", "2024", "1", "1"])
first = json.loads(out)["egyptian"]
got = days_of("egyptian", f"{first['month']} {first['day']} 2024 Gregorian")
jan1 = julian_day_number(2023, 12, 19)  # Gregorian 1 January 2024 is Julian 19 December 2023
check(got == [jan1, jan1 + 365], f"the date of Gregorian January 1, 2024 in 2024 Gregorian: {got}")

REFUSED = [
    ("alexandrian", "Phaophi 12 year 3 of Antoninus",
     "'Antoninus' names 3 emperors of Roman Egypt: Antoninus Pius (years 1 to 24), Marcus Aurelius (years 1 to 20)"),
    ("alexandrian", "Phaophi 12 year 30 of Hadrian",
     "year '30' of Hadrian lies outside Hadrian's years 1 to 22 in the documents of Roman Egypt"),
    ("alexandrian", "Thoth 1 year 1 of Hadrian",
     "1 Thoth of 'year 1 of Hadrian' falls before Julian August 11, 117 A.D., the first day of Hadrian's count"),
    ("alexandrian", "Thoth 1 year 2 of Florian", "Florian has no count of regnal years"),
    ("alexandrian", "Epag. 6 year 2 of Augustus", "year 'year 2 of Augustus' has no sixth added day"),
    ("alexandrian", "Thoth 1 year 9 of Ptolemy III", "the Canon of Kings counts Egyptian years"),
    ("egyptian", "Thoth 30/31 139", "night '30/31' is not a night between two days of I Akhet (Thoth)"),
    ("egyptian", "Thoth 28/30 139", "night '28/30' is not a night between two days"),
    ("egyptian", "Thoth 1 0 Gregorian", "year '0 Gregorian' is no year"),
    ("egyptian", "Thoth 1 2201 Gregorian", "year 2201 Gregorian lies outside the days from"),
]
for calendar, line, error in REFUSED:
    got = days_of(calendar, line)
    check(isinstance(got, str) and got.startswith(error), f"{calendar} {line!r}: {got!r}, not {error!r}")
    status, _, err = run(["convert", f"--calendar={calendar}"] + line.split())
    check(status != 0 and error in err, f"{calendar} {line!r} one-shot: status {status}, {err!r}")

# egyptian's dates: the era before the number, month abbreviations with a point.
for words, meant in (("A.D. 139 Sept. 5", "139 9 5"), ("139 Feb. 5", "139 2 5"), ("B.C. 747 Feb. 26", "747 BC 2 26"),
                     ("139 sept 5", "139 9 5")):
    for kind in ("--julian", "--gregorian"):
        got = run(["egyptian", kind] + words.split())
        want = run(["egyptian", kind] + meant.split())
        check(got[0] == 0 and got[1] == want[1], f"egyptian {kind} {words!r}: {got}")
        batch = run(["egyptian", kind, "--batch"], words + "\n")
        check(batch[1] == want[1], f"egyptian {kind} --batch {words!r}: {batch}")

if failures:
    print(f"{len(failures)} failed:")
    print("\n".join(failures[:40]))
    sys.exit(1)
print("every date form reads as the form it stands for")
