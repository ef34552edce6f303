#!/usr/bin/env python3
"""check_formats.py KOVRA: the JSON and CSV that kovra writes, read back by
Python's json and csv modules: every object has exactly the documented keys
with values of the documented types, JSON Lines give one object per input
line, and CSV rows have as many fields as the header, with CR LF line ends."""
import csv
import io
import json
import subprocess
import sys

from columns import flatten

kovra = sys.argv[1]
failures = []


def run(args, stdin=""):
    done = subprocess.run([kovra] + args, input=stdin.encode(), capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("ascii")


def check(condition, message):
    if not condition:
        failures.append(message)


class Nullable:
    """A value of the kind, or null."""

    def __init__(self, kind):
        self.kind = kind


class ListOf:
    """A list of up to `most` values of the shape."""

    def __init__(self, shape, most):
        self.shape, self.most = shape, most


CALENDAR_DATE = {"year": int, "era": str, "month": int, "day": int, "monthName": str, "astronomicalYear": int}
GREGORIAN_DATE = dict(CALENDAR_DATE, iso=str)
REIGN = Nullable({"name": str, "year": int})
EMPERORS = ListOf({"name": str, "year": int}, 5)
ERAS = {"nabonassarYear": int, "philipYear": Nullable(int), "reign": REIGN, "emperors": EMPERORS}
EGYPTIAN_NAMES = {"monthName": str, "season": Nullable(str), "greekName": str, "dayName": Nullable(str)}


def check_shape(value, shape, where):
    check(isinstance(value, dict), f"{where}: not an object")
    if not isinstance(value, dict):
        return
    check(list(value) == list(shape), f"{where}: keys {list(value)}, expected {list(shape)}")
    for key, kind in shape.items():
        if key not in value:
            continue
        if isinstance(kind, Nullable):
            if value[key] is None:
                continue
            kind = kind.kind
        if isinstance(kind, dict):
            check_shape(value[key], kind, f"{where}.{key}")
        elif isinstance(kind, ListOf):
            items = value[key] if isinstance(value[key], list) else []
            check(isinstance(value[key], list) and len(items) <= kind.most, f"{where}.{key}: a list of at most {kind.most}")
            for i, item in enumerate(items):
                check_shape(item, kind.shape, f"{where}.{key}[{i}]")
        elif isinstance(kind, list):
            check(isinstance(value[key], list) and len(value[key]) in (1, 2), f"{where}.{key}: one or two dates")
            for i, item in enumerate(value[key] if isinstance(value[key], list) else []):
                check_shape(item, kind[0], f"{where}.{key}[{i}]")
        else:
            check(type(value[key]) is kind, f"{where}.{key}: {value[key]!r} is not {kind.__name__}")
    if "era" in value:
        check(value["era"] in ("A.D.", "B.C."), f"{where}.era: {value['era']!r}")


DAY = {"julian": CALENDAR_DATE, "gregorian": GREGORIAN_DATE, "julianDayNumber": int, "weekday": str}
CONVERT = {
    "egyptian": dict({"month": int, "day": int}, **EGYPTIAN_NAMES),
    "year": {"number": int, "era": str},
    "dates": [dict(DAY, egyptianYear=int, **ERAS)],
}
EGYPTIAN = dict(DAY, egyptian=dict({"year": int, "month": int, "day": int}, **EGYPTIAN_NAMES, **ERAS))
ERROR = {"line": int, "error": str}

# One-shot JSON.
for args, shape in [
    (["convert", "1", "1", "139", "--format=json"], CONVERT),
    (["convert", "6", "16", "140", "--format=json"], CONVERT),
    (["egyptian", "--julian", "139", "7", "20", "--format=json"], EGYPTIAN),
    (["egyptian", "--gregorian", "4300BC", "11", "28", "--format=json"], EGYPTIAN),
]:
    status, out = run(args)
    check(status == 0, f"{args}: status {status}")
    check(out.endswith("\n") and out.count("\n") == 1, f"{args}: not one line")
    check_shape(json.loads(out), shape, " ".join(args))

sample = json.loads(run(["convert", "Thoth", "1", "139AD", "--format=json"])[1])
check(sample["dates"][0]["julianDayNumber"] == 1772028 and sample["dates"][0]["weekday"] == "Sunday"
      and sample["dates"][0]["egyptianYear"] == 887, "1 Thoth 887: JDN, weekday, Egyptian year")

# JSON Lines in batch: one object per input line that is neither blank nor a
# comment, bad lines included, even with bytes that are no text at all on
# the input.
lines = ["1 1 139", "14 1 1", "", "6 16 140", " # a comment", "x\x01\"\\y", "Thoth 1 4300BC", "\xff\xfe 1 1",
         "13 5 1BC", '"Thoth", 1 139']
stdin = "\n".join(lines) + "\n"
answered = [line for line in lines if line.strip(" \t") and not line.strip(" \t").startswith("#")]
done = subprocess.run([kovra, "convert", "--batch", "--format=json"], input=stdin.encode("latin-1"),
                      capture_output=True, timeout=60)
check(done.returncode == 7, f"batch status {done.returncode}")
objects = [json.loads(line) for line in done.stdout.decode("utf-8").splitlines()]
check(len(objects) == len(answered), f"{len(objects)} objects for {len(answered)} lines")
for number, obj in enumerate(objects, 1):
    check_shape(obj, ERROR if "error" in obj else CONVERT, f"batch line {number}")
check([("error" in obj) for obj in objects] == [False, True, False, True, True, True, False, True],
      "which batch lines failed")

status, out = run(["egyptian", "--gregorian", "--batch", "--format=json"], "2000 1 1\n2000 2 30\n")
objects = [json.loads(line) for line in out.splitlines()]
check(len(objects) == 2, "egyptian batch: two objects")
check_shape(objects[0], EGYPTIAN, "egyptian batch line 1")
check_shape(objects[1], ERROR, "egyptian batch line 2")

# CSV, by the csv module's RFC 4180 dialect.
for args, stdin, rows in [
    (["convert", "6", "16", "140", "--format=csv"], "", 2),
    (["egyptian", "--julian", "139", "7", "20", "--format=csv"], "", 1),
    (["convert", "--batch", "--format=csv"], stdin, len(answered) + 1),
]:
    raw = subprocess.run([kovra] + args, input=stdin.encode("latin-1"), capture_output=True, timeout=60).stdout
    text = raw.decode("ascii")
    check(text.count("\r\n") == text.count("\n"), f"{args}: a line end that is not CR LF")
    table = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    check(len(table) == rows + 1, f"{args}: {len(table) - 1} rows, expected {rows}")
    check(all(len(row) == len(table[0]) for row in table), f"{args}: rows of different lengths")
    if "--batch" in args:
        check(table[0][0] == "line" and table[0][-1] == "error", f"{args}: header {table[0]}")
        # A quote and a comma in an error survive the quoting.
        check(table[-1][-1].startswith("month '\"Thoth\",' is not"), f"{args}: the last error: {table[-1]}")
        check(table[2][-1].startswith("month '14'"), f"{args}: the error of line 2: {table[2]}")


# Every field in every format: each column of the CSV (the record's
# description, flattened) is a key of the JSON with the same value, and
# every JSON key a column; the text line carries the values people read.


def egyptian_columns(obj):
    """The egyptian command's object as columns: its eras and reign stand beside the dates in CSV."""
    obj = dict(obj)
    own = dict(obj.pop("egyptian"))
    lifted = {key: own.pop(key) for key in ("nabonassarYear", "philipYear", "reign", "emperors")}
    return dict(flatten(obj), **flatten({"egyptian": own}), **flatten(lifted))


def convert_columns(obj, i):
    head = flatten({"egyptian": obj["egyptian"]})
    entry = dict(obj["dates"][i])
    entry.pop("egyptianYear")
    # The documents' note of a Canon year of an emperor: its sentence and the documents' day.
    documents = obj.get("documents") or {}
    day = (documents.get("date") or {}).get("julianDayNumber")
    night = entry.pop("night", "")
    return dict(head, egyptianYear=str(obj["dates"][i]["egyptianYear"]), **flatten(entry), night=night,
                documentsNote=documents.get("note", ""), documentsJulianDayNumber="" if day is None else str(day))


for date in [["139", "7", "20"], ["193", "4", "9"], ["271", "8", "30"], ["238BC", "3", "7"], ["747BC", "2", "26"], ["140", "12", "30"], ["800BC", "1", "1"]]:
    obj = json.loads(run(["egyptian", "--julian", "--format=json"] + date)[1])
    rows = list(csv.DictReader(io.StringIO(run(["egyptian", "--julian", "--format=csv"] + date)[1], newline="")))
    check(len(rows) == 1 and rows[0] == egyptian_columns(obj), f"egyptian {date}: CSV and JSON differ: {rows} {obj}")
    line = run(["egyptian", "--julian"] + date)[1]
    reign = obj["egyptian"]["reign"]
    read = [obj["egyptian"]["year"], obj["julianDayNumber"], obj["gregorian"]["iso"], obj["weekday"],
            obj["egyptian"]["monthName"], obj["egyptian"]["philipYear"], obj["egyptian"]["dayName"],
            reign and reign["name"], reign and f'{reign["name"]} year {reign["year"]}']
    for value in read + [f'{e["name"]} year {e["year"]}' for e in obj["egyptian"]["emperors"]]:
        check(value is None or str(value) in line, f"egyptian {date}: {value!r} not in the text {line!r}")
for date in [["6", "16", "140"], ["5", "17", "238BC"], ["13", "3", "139"], ["8", "14", "193"], ["1", "1", "271"]]:
    obj = json.loads(run(["convert", "--format=json"] + date)[1])
    rows = list(csv.DictReader(io.StringIO(run(["convert", "--format=csv"] + date)[1], newline="")))
    check(len(rows) == len(obj["dates"]), f"convert {date}: {len(rows)} rows")
    for i, row in enumerate(rows):
        check(row == convert_columns(obj, i), f"convert {date}: row {i} differs from the JSON: {row} {obj}")

for failure in failures:
    print("FAILED:", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
