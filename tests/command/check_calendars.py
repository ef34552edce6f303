"""Every calendar the program names, through both commands, in every format,
one date at a time and in a batch: the calendars come from the program
itself (its refusal of an unknown calendar lists them all), so that a
calendar added to the table comes under this check unchanged.

    check_calendars.py KOVRA
"""
import csv
import io
import json
import re
import subprocess
import sys

kovra = sys.argv[1]


def run(args, stdin=""):
    done = subprocess.run([kovra, *args], input=stdin, capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


_, _, refusal = run(["convert", "--calendar=none", "1", "1", "1000"])
listed = re.search(r"is not (.*?);", refusal).group(1)
calendars = re.split(r", | or ", listed)
assert len(calendars) >= 3 and calendars[0] == "egyptian", refusal

failures = []
for calendar in calendars:
    for command, words, line in (
        ("convert", ["1", "1", "1000"], "1 1 1000\n"),
        ("egyptian", ["--jdn", "2086308"], "2086308\n"),
    ):
        base = [command, f"--calendar={calendar}"]
        for fmt in ("text", "csv", "json"):
            status, one, err = run([*base, f"--format={fmt}", *words])
            args = [*base, f"--format={fmt}", "--batch"] if command == "convert" else \
                [command, "--jdn", f"--calendar={calendar}", f"--format={fmt}", "--batch"]
            bstatus, batch, berr = run(args, line)
            where = f"{calendar} {command} {fmt}"
            if status != 0 or bstatus != 0 or not one:
                failures.append(f"{where}: status {status}/{bstatus}: {err}{berr}")
                continue
            if fmt == "csv":
                # A batch's rows begin with the line's number and end with its error.
                for text, first in ((one, 0), (batch, 1)):
                    rows = list(csv.reader(io.StringIO(text)))
                    widths = {len(row) for row in rows}
                    if len(widths) != 1 or not rows[0][first].startswith(calendar):
                        failures.append(f"{where}: CSV header and rows of widths {widths}: {rows[0][:2]}")
            if fmt == "json":
                for text in (one, batch):
                    record = json.loads(text.splitlines()[0])
                    if calendar not in record:
                        failures.append(f"{where}: no object '{calendar}' in {text[:80]}")
            if fmt == "text" and calendar.capitalize() + " year" not in one:
                failures.append(f"{where}: no '{calendar.capitalize()} year' in {one[:80]}")
            if command == "egyptian" and fmt == "text" and one != batch:
                failures.append(f"{where}: batch {batch!r} is not the one-shot answer {one!r}")
    status, months, _ = run(["months", f"--calendar={calendar}"])
    if status != 0 or not months.startswith("1 "):
        failures.append(f"{calendar}: months lists {months[:40]!r}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
