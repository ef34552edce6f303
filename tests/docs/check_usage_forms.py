"""The usage lines of every --help against the manual page, form by form.

Usage: check_usage_forms.py KOVRA PAGE

  - each usage form (a line of "Usage:") has a line of the page's SYNOPSIS
    that names every option and operand the form takes, [OPTION]... read as
    the command's options that no form chooses between;
  - each way of giving a form, one alternative of its parentheses at a time
    ("egyptian --iso DATE", "egyptian --jdn --batch"), has an entry in the
    page's list of commands;
  - the summary of each command in the top-level --help names every form of
    date that its usage lines take.
Exit status: 0 when all hold, 1 otherwise.
"""
import os
import re
import subprocess
import sys

COMMANDS = ["convert", "egyptian", "reigns", "thoth", "months"]
# The option that chooses a form of date, and the words that name the form.
DATE_FORM_WORDS = {"--julian": "Julian", "--gregorian": "Gregorian",
                   "--jdn": "Julian Day Number", "--iso": "ISO"}
OPTION = re.compile(r"--[a-z]+|-[a-zA-Z]\b")
OPERAND = re.compile(r"(?<![=\w-])[A-Z]+(?![\w=])")

failures = []


def fail(message):
    failures.append(message)
    print("FAILED: " + message)


def run(*args):
    environment = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="2000")
    return subprocess.run(args, capture_output=True, text=True, env=environment, check=True).stdout


def usage_lines(help_text):
    """The lines of the Usage: block, "Usage:" left off."""
    lines, inside = [], False
    for line in help_text.splitlines():
        if line.startswith("Usage: "):
            inside = True
            line = line[len("Usage:"):]
        elif not (inside and line.startswith("       kovra")):
            inside = False
        if inside:
            lines.append(line.strip())
    return lines


def options_section(help_text):
    """The options that a help's Options: list names."""
    words, inside = set(), False
    for line in help_text.splitlines():
        if line == "Options:":
            inside = True
        elif inside and not line.startswith("  "):
            inside = False
        elif inside:
            head = line.split("  ")[1] if line.startswith("  -") else ""
            words.update(OPTION.findall(head))
    return words


class Form:
    """One usage line: its command, its alternatives (each a list of
    options and operands, one of which is given), the options and operands
    it always takes, and those it may take."""

    def __init__(self, line):
        self.line = line
        words = line.split()[1:]  # "kovra" left off
        self.command = words[0] if words and words[0] in COMMANDS else ""
        rest = " ".join(words[1:] if self.command else words)
        self.alternatives = []
        group = re.search(r"\(([^)]*)\)", rest)
        if group:
            self.alternatives = [part.split() for part in group.group(1).split("|")]
            rest = rest[:group.start()] + rest[group.end():]
        elif "|" in rest and "[" not in rest:
            self.alternatives = [part.split() for part in rest.split("|")]
            rest = ""
        self.optional = " ".join(re.findall(r"\[([^]]*)\]", rest))
        self.always = re.sub(r"\[[^]]*\](\.\.\.)?", " ", rest)

    def words(self, options_of_command, chosen):
        """Every option and operand the form names, [OPTION]... expanded."""
        options = set(OPTION.findall(self.always + " " + self.optional))
        if "OPTION" in self.optional:
            options |= options_of_command - chosen - {"--batch", "--help", "-h", "--version", "-V"}
        operands = set(OPERAND.findall(self.always)) - {"OPTION"}
        for alternative in self.alternatives:
            options |= set(OPTION.findall(" ".join(alternative)))
            operands |= set(OPERAND.findall(" ".join(alternative)))
        return options, operands

    def ways(self):
        """Each alternative with the options and operands always taken:
        the words that an entry of the list of commands names."""
        always = OPTION.findall(self.always) + OPERAND.findall(self.always)
        return [[word for word in alternative if OPTION.fullmatch(word) or OPERAND.fullmatch(word)] + always
                for alternative in (self.alternatives or [[]])]


def has_words(line, words):
    return all(re.search(r"(?<![\w-])" + re.escape(word) + r"(?![\w-])", line) for word in words)


def rendered_section(page_text, name):
    lines, inside = [], False
    for line in page_text.splitlines():
        if re.fullmatch(r"[A-Z][A-Z0-9 ]*", line):
            inside = line == name
        elif inside and line.strip():
            lines.append(line.strip())
    return lines


def entries_of_commands(page_path):
    """The tags (.TP and .TQ lines) of the page's COMMANDS, as plain words."""
    tags, inside, tag_next = [], False, False
    with open(page_path, encoding="utf-8") as page:
        for line in page:
            line = line.rstrip("\n")
            if line.startswith(".SH "):
                inside = line == ".SH COMMANDS"
            elif inside and line in (".TP", ".TQ"):
                tag_next = True
            elif inside and tag_next:
                tag_next = False
                text = re.sub(r"^\.[A-Z]+ ", "", line)
                text = re.sub(r"\\f[BIRP]", "", text).replace("\\-", "-").replace('"', "")
                tags.append(text)
    return tags


def main():
    kovra, page = sys.argv[1], sys.argv[2]
    top_help = run(kovra, "--help")
    helps = {command: run(kovra, command, "--help") for command in COMMANDS}
    page_text = re.sub(r".\x08", "", run("man", "-l", page))
    synopsis = rendered_section(page_text, "SYNOPSIS")
    entries = entries_of_commands(page)
    if not synopsis or not entries:
        fail("no SYNOPSIS or no entries in COMMANDS found in the page")

    forms = []
    for line in usage_lines(top_help) + [line for text in helps.values() for line in usage_lines(text)]:
        if line not in [form.line for form in forms]:
            forms.append(Form(line))
    if len(forms) < len(COMMANDS):
        fail("too few usage lines found in --help: %d" % len(forms))

    for form in forms:
        options_of_command = options_section(helps[form.command]) if form.command else set()
        chosen = {word for other in forms if other.command == form.command
                  for alternative in other.alternatives for word in alternative if OPTION.fullmatch(word)}
        options, operands = form.words(options_of_command, chosen)
        head = "kovra " + form.command if form.command else "kovra"
        batch = "--batch" in options
        lines = [line for line in synopsis if (line == head or line.startswith(head + " "))
                 and has_words(line, ["--batch"]) == batch]
        if not any(has_words(line, sorted(options | operands)) for line in lines):
            missing = min((sorted(word for word in options | operands if not has_words(line, [word]))
                           for line in lines), key=len, default=sorted(options | operands))
            fail("SYNOPSIS has no line for '%s': missing %s" % (form.line, " ".join(missing)))
        if not form.command:
            continue
        for way in form.ways():
            if not any(entry.startswith(head) and has_words(entry, way)
                       and has_words(entry, ["--batch"]) == ("--batch" in way) for entry in entries):
                fail("COMMANDS has no entry for '%s'" % " ".join([head] + way))

    summaries, current = {}, None
    for line in top_help.splitlines():
        match = re.match(r"  ([a-z]+)  +(.*)", line)
        if match and match.group(1) in COMMANDS:
            current = match.group(1)
            summaries[current] = match.group(2)
        elif current and line.startswith("            "):
            summaries[current] += " " + line.strip()
        else:
            current = None
    date_forms = sorted({(form.command, word) for form in forms if form.command
                         for alternative in form.alternatives for word in alternative if word in DATE_FORM_WORDS})
    for command, word in date_forms:
        if DATE_FORM_WORDS[word] not in summaries.get(command, ""):
            fail("the --help summary of %s does not name the %s input (%s)" % (command, DATE_FORM_WORDS[word], word))

    print("%d failures" % len(failures))
    return 1 if failures else 0


sys.exit(main())
