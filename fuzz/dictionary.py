#!/usr/bin/python3
"""The libFuzzer dictionary of the command line's grammar (fuzz/kovra.dict):
the commands, options and their values, the era words, "year" and "of", the
forms of numbers, years and ISO dates, and every name the program reads: the
month names of every calendar and script as `kovra months` lists them (and
the Armenian script in capitals), the added days' names, the Julian months
and their abbreviations, and the reigns' names and aliases as `kovra reigns`
lists them.

    fuzz/dictionary.py KOVRA > fuzz/kovra.dict    write it anew
    fuzz/dictionary.py KOVRA --check DICT         fail when DICT is not what it would write
"""
import csv
import io
import subprocess
import sys

# The grammar's own words, beyond the names the listings give.
COMMANDS = ["convert", "egyptian", "reigns", "thoth", "months"]
OPTIONS = ["--batch", "--calendar=", "--calendar", "--format=", "--format", "--julian", "--gregorian",
           "--jdn", "--iso", "--from", "--from=", "--to", "--to=", "--help", "--version", "-h", "-V", "--",
           "--cal=", "--form=", "--greg", "--jul"]
VALUES = ["text", "csv", "json", "egyptian", "alexandrian", "armenian", "alex", "arm", "egy"]
ERAS = ["AD", "A.D.", "CE", "C.E.", "BC", "B.C.", "BCE", "B.C.E.", "bc.", "NE", "N.E.", "Nabonassar", "Philip",
        "AM", "A.M.", "Anno Martyrum", "Diocletian", "Armenian"]
YEAR_WORDS = ["year", "of", "year 9 of ", "Year"]
# The added days named whole (calendar/names.cpp), which `kovra months` does not list.
ADDED_DAYS = ["Birth of Osiris", "Birth of Horus the Elder", "Birth of Horus", "Birth of Haroeris",
              "Birth of Arueris", "Birth of Seth", "Birth of Typhon", "Birth of Isis", "Birth of Nephthys",
              "Sixth Epagomenal Day", "Epag. ", "epagomenal "]
JULIAN_MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                 "October", "November", "December"]
NUMBERS = ["0", "1", "01", "5", "6", "12", "13", "29", "30", "31", "139", "0139", "887", "424", "1740", "1470",
           "4299", "4300", "2199", "2200", "-746", "+139", "-0", "+0", "-4298", "+2200", "4299BC", "139AD",
           "887NE", "1772028", "151403", "2524593", "99999999999", "1e3", "-", "+", ".", ",",
           "2000-01-01", "-0746-02-18", "+02199-12-31", "-4299-11-28", "0000-02-29", "-02-29", "-12-31",
           "\u2212"]
SEPARATORS = ["\x00", "\n", "\r\n", "\r", "\t", " ", "  ", "# "]


def listing(kovra, *args):
    out = subprocess.run([kovra, *args, "--format=csv"], check=True, capture_output=True, env={"LC_ALL": "C.UTF-8"})
    return list(csv.DictReader(io.StringIO(out.stdout.decode("utf-8"))))


def words(kovra):
    names = []
    for calendar in ["egyptian", "alexandrian", "armenian"]:
        names += [row["name"] for row in listing(kovra, "months", "--calendar=" + calendar)]
    names += [name.upper() for name in names if not name.isascii()]
    for reign in listing(kovra, "reigns"):
        names += [reign["name"], reign["greekName"]] + reign["aliases"].split(";")
    months = JULIAN_MONTHS + [month[:3] for month in JULIAN_MONTHS]
    all_words = (COMMANDS + OPTIONS + VALUES + ERAS + YEAR_WORDS + ADDED_DAYS + months + NUMBERS + SEPARATORS
                 + names)
    seen = set()
    return [w for w in all_words if w and not (w in seen or seen.add(w))]


def quoted(word):
    out = []
    for byte in word.encode("utf-8"):
        if 0x20 <= byte < 0x7F and byte not in b'"\\':
            out.append(chr(byte))
        else:
            out.append("\\x%02X" % byte)
    return '"' + "".join(out) + '"'


def dictionary(kovra):
    # libFuzzer keeps entries of at most 64 bytes.
    entries = [quoted(w) for w in words(kovra) if len(w.encode("utf-8")) <= 64]
    return ("# The command line's words, for fuzz_command, fuzz_readers and fuzz_usual_line.\n"
            "# Written by fuzz/dictionary.py from the program's listings; do not edit.\n"
            + "".join(e + "\n" for e in entries))


def main():
    text = dictionary(sys.argv[1])
    if len(sys.argv) == 4 and sys.argv[2] == "--check":
        with open(sys.argv[3], encoding="utf-8") as f:
            kept = f.read()
        if kept != text:
            missing = sorted(set(text.splitlines()) - set(kept.splitlines()))
            extra = sorted(set(kept.splitlines()) - set(text.splitlines()))
            print("%s is not the dictionary of the program's names and words; write it anew with\n"
                  "  fuzz/dictionary.py build/kovra > fuzz/kovra.dict" % sys.argv[3])
            print("missing: %s\nnot wanted: %s" % (missing, extra))
            return 1
        return 0
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
