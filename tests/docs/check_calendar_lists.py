"""Every list of calendars in the documents and helps names them all.

Usage: check_calendar_lists.py KOVRA FILE...

The program's own list of the calendars of dates (its message for an
unknown --calendar, made from the table of calendars) is the reference.
Wherever README.md, the manual page or a --help lists three or more of them,
by name or by title ("egyptian|alexandrian|armenian", "the Egyptian,
Alexandrian or Armenian calendar"), the list must name every one, but for
the default where a list names the others (an alias such as "coptic" may
stand among them): a list that was written by hand before a calendar was
added is found here.
Exit status: 0 when all hold, 1 otherwise.
"""
import os
import re
import subprocess
import sys

kovra, files = sys.argv[1], sys.argv[2:]
environment = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="2000")


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, env=environment).stdout + \
        subprocess.run(args, capture_output=True, text=True, env=environment).stderr


message = run(kovra, "convert", "--calendar=none", "1", "1", "1")
listed = re.search(r"is not (.*); see", message)
if not listed:
    sys.exit("FAILED: no list of calendars in the message " + repr(message))
calendars = re.split(r", | or ", listed.group(1))
if len(calendars) < 4:
    sys.exit("FAILED: the message lists too few calendars: " + repr(calendars))

# The aliases --calendar takes: the other words of its option's lines that
# months takes as a calendar.
option = re.search(r"\n  --calendar=NAME(.*?)\n  -", run(kovra, "--help"), re.S).group(1)
aliases = sorted({word for word in re.findall(r"\b[a-z]+\b", option)
                  if word not in calendars and
                  subprocess.run([kovra, "months", "--calendar=" + word], capture_output=True).returncode == 0})

texts = {}
for path in files:
    if path.endswith(".1"):
        text = subprocess.run(["man", "-l", path], capture_output=True, text=True, env=environment).stdout
        texts[path] = re.sub(r".\x08", "", text)
    else:
        with open(path, encoding="utf-8") as f:
            texts[path] = f.read()
texts["kovra --help"] = run(kovra, "--help")
for command in ["convert", "egyptian", "reigns", "thoth", "months"]:
    texts["kovra %s --help" % command] = run(kovra, command, "--help")

# A run of calendar names parted by commas, "or", "and", "|" or "/" (and
# the line breaks and markup between them).
name = "(?:%s)" % "|".join(calendars + aliases)
separator = r"(?:[`*]*\s*(?:,|\||/|\bor\b|\band\b|,\s*or\b|,\s*and\b)\s*[`*]*(?:--calendar=)?)"
run_of_names = re.compile(r"\b%s\b(?:%s\b%s\b)+" % (name, separator, name), re.IGNORECASE)

failures = 0
for where, text in texts.items():
    for match in run_of_names.finditer(text):
        named = {word.lower() for word in re.findall(name, match.group(0), re.IGNORECASE)} - set(aliases)
        if len(named) >= 3 and not named >= set(calendars[1:]):
            line = text.count("\n", 0, match.start()) + 1
            print("FAILED: %s line %d lists %s, not %s" % (where, line, sorted(named), calendars))
            failures += 1
print("the lists of %d texts checked against %s, aliases %s" % (len(texts), calendars, aliases) if not failures else
      "%d failures" % failures)
sys.exit(1 if failures else 0)
