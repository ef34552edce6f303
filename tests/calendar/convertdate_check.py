"""Compares the calendar table (calendar_table's output) with python3-convertdate,
a second, independent implementation of the Julian, Coptic (Alexandrian) and
Armenian calendars.

convertdate counts Julian years astronomically, as the table does, and takes
Julian Dates: the day number N begins at JD N - 0.5. Its Armenian calendar
starts with its year 0 (JD 1922501.5); earlier lines are compared for the
Julian and Alexandrian dates only.

Usage: convertdate_check.py COMMAND... (the command that prints the table)
"""
import subprocess
import sys

from convertdate import armenian, coptic, julian

ARMENIAN_FIRST_DAY = 1922868 - 365


def main():
    table = subprocess.run(sys.argv[1:], stdout=subprocess.PIPE, check=True, text=True).stdout
    lines = table.splitlines()
    if len(lines) < 1000:
        sys.exit("the table has only %d lines" % len(lines))
    mismatches = 0
    previous = None
    for line in lines:
        fields = line.split(" ")
        day = int(fields[0])
        if previous is not None and day <= previous:
            sys.exit("day numbers out of order at %d" % day)
        previous = day
        jd = day - 0.5
        expected = "%d %d %d %d %d %d %d" % (day, *julian.from_jd(jd), *coptic.from_jd(jd))
        got = " ".join(fields[:7])
        if day >= ARMENIAN_FIRST_DAY:
            expected += " %d %d %d" % armenian.from_jd(jd)
            got = line
        if got != expected:
            mismatches += 1
            print("day %d: KOVRA %s, convertdate %s" % (day, got, expected))
            if mismatches >= 10:
                break
    if mismatches:
        sys.exit(1)
    print("%d days agree with convertdate, from JDN %s to %d" % (len(lines), lines[0].split(" ")[0], previous))


main()
