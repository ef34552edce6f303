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

kovra = sys.argv[1]
failures = []


def run(args, stdin=""):
    done = subprocess.run([kovra] + args, input=stdin.encode(), capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("ascii")


def check(condition, message):
    if not condition:
        failures.append(message)


CALENDAR_DATE = {"year": int, "era": str, "month": int, "day": int, "monthName": str}


def check_shape(value, shape, where):
    check(isinstance(value, dict), f"{where}: not an object")
    if not isinstance(value, dict):
        return
    check(list(value) == list(shape), f"{where}: keys {list(value)}, expected {list(shape)}")
    for key, kind in shape.items():
        if key not in value:
            continue
        if isinstance(kind, dict):
            check_shape(value[key], kind, f"{where}.{key}")
        elif isinstance(kind, list):
            check(isinstance(value[key], list) and len(value[key]) in (1, 2), f"{where}.{key}: one or two dates")
            for i, item in enumerate(value[key] if isinstance(value[key], list) else []):
                check_shape(item, kind[0], f"{where}.{key}[{i}]")
        else:
            check(type(value[key]) is kind, f"{where}.{key}: {value[key]!r} is not {kind.__name__}")
    if "era" in value:
        check(value["era"] in ("A.D.", "B.C."), f"{where}.era: {value['era']!r}")


DAY = {"julian": CALENDAR_DATE, "gregorian": CALENDAR_DATE, "julianDayNumber": int, "weekday": str}
CONVERT = {
    "egyptian": {"month": int, "day": int, "monthName": str},
    "year": {"number": int, "era": str},
    "dates": [dict(DAY, egyptianYear=int)],
}
EGYPTIAN = dict(DAY, egyptian={"year": int, "month": int, "day": int, "monthName": str})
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

for failure in failures:
    print("FAILED:", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
