"""The sources that the code and the documents cite are in the source tree.

Usage: check_sources.py SOURCE_DIR

  - every path that a comment of the code, README.md, the manual page or
    another document names exists in the source tree (relative to its top
    or to the citing file's folder or one above it), and every #anchor
    after a Markdown file is one of its headings (a folder with its slash
    is checked where it starts at the top of the tree); left aside are the
    build's folders (build*), the installed tree (usr/), placeholders in
    capitals (P/bin/kovra) and what npm installs (node_modules);
  - every short source name of calendar/data/canon_of_kings.csv, and every
    one in brackets in calendar/data/sources.md, is listed under its
    Sources;
  - wherever the documents date Censorinus's 1 Thoth of A.D. 139, they give
    both the manuscripts' a.d. XII Kal. Aug. and the emended XIII.
Exit status: 0 when all hold, 1 otherwise.
"""
import csv
import glob
import os
import re
import sys

LEFT_OUT_FOLDERS = {".git", "node_modules", "corpus"}
# Files whose comments are read, by how a comment starts in them.
HASH_COMMENTS = (".py", ".sh", ".bash", ".cmake", ".txt", ".yml", ".yaml")
SLASH_COMMENTS = (".cpp", ".hpp", ".h", ".c", ".js", ".mjs", ".css")
WHOLE_TEXT = (".md", ".1")  # documents: every line
# A relative path: folders, then a file with an extension (or a folder with
# its slash), not inside a URL, an absolute path or a variable.
PATH = re.compile(r"(?<![\w./:~$@{<>\\%=+*-])((?:[\w.+-]+/)+(?:[\w+-][\w.*+-]*\.[\w*]+)?)(#[\w-]+)?")
SOURCES = "calendar/data/sources.md"
REIGNS = "calendar/data/canon_of_kings.csv"

failures = []
checked = []


def fail(message):
    failures.append(message)
    print("FAILED: " + message)


def comment_lines(path, text):
    """(line number, the comment part of the line) for each line."""
    extension = os.path.splitext(path)[1]
    if extension == ".1":
        text = re.sub(r"\\\(\w\w|\\[&e]", " ", text).replace("\\-", "-")
    for number, line in enumerate(text.splitlines(), 1):
        if extension in WHOLE_TEXT:
            start = 0
        elif extension in HASH_COMMENTS or os.path.basename(path) == "CMakeLists.txt":
            start = line.find("#")
        elif extension == ".html":
            start = line.find("<!--")
        elif extension in SLASH_COMMENTS:
            start = line.find("//")
            if start < 0 and line.lstrip().startswith(("/*", "* ")):
                start = 0
        else:
            continue
        if start >= 0:
            yield number, line[start:]


def slug(heading):
    """The anchor a Markdown heading gets: GitHub's rule."""
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def anchors(path):
    with open(path, encoding="utf-8") as document:
        return {slug(line.lstrip("#")) for line in document if line.startswith("#")}


def outside_the_tree(cited):
    first = cited.split("/")[0]
    return (first.startswith("build") or first == "usr" or first.isupper()
            or "node_modules" in cited.split("/"))


def check_paths(root):
    top = set(os.listdir(root))
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if f not in LEFT_OUT_FOLDERS and not f.startswith("build"))
        for name in sorted(files):
            path = os.path.join(folder, name)
            try:
                with open(path, encoding="utf-8") as source:
                    text = source.read()
            except (UnicodeDecodeError, OSError):
                continue
            bases = [root]
            up = folder
            while os.path.commonpath([root, up]) == root:
                bases.append(up)
                if up == root:
                    break
                up = os.path.dirname(up)
            for number, comment in comment_lines(path, text):
                for match in PATH.finditer(comment):
                    cited, anchor = match.group(1), match.group(2)
                    if cited.startswith("...") or outside_the_tree(cited):
                        continue
                    # A folder alone is checked only where it is one of the tree's.
                    if cited.endswith("/") and cited.split("/")[0] not in top:
                        continue
                    where = "%s:%d" % (os.path.relpath(path, root), number)
                    checked.append(cited)
                    found = [hit for base in bases for hit in glob.glob(os.path.join(base, cited))]
                    if not found:
                        fail("%s cites %s, which is not in the source tree" % (where, cited))
                    elif anchor and found[0].endswith(".md") and anchor[1:] not in anchors(found[0]):
                        fail("%s cites %s%s, which is no heading there" % (where, cited, anchor))


def listed_sources(root):
    """The short names in the first column of the tables under Sources."""
    names, inside = set(), False
    if not os.path.exists(os.path.join(root, SOURCES)):
        return names
    with open(os.path.join(root, SOURCES), encoding="utf-8") as document:
        for line in document:
            if line.startswith("## "):
                inside = line.strip() == "## Sources"
            elif inside and line.startswith("| ") and not line.startswith(("| short name", "|---")):
                names.update(name.strip() for name in line.split("|")[1].split(","))
    return names


def check_source_names(root):
    names = listed_sources(root)
    if not names:
        fail("%s lists no sources" % SOURCES)
        return
    with open(os.path.join(root, REIGNS), newline="", encoding="utf-8") as table:
        for row in csv.DictReader(table):
            for cited in row["sources"].split(";"):
                bare = re.sub(r"\([^)]*\)$", "", cited.strip())
                if cited.strip() not in names and bare not in names:
                    fail("%s: %s cites %s, which %s does not list" % (REIGNS, row["common_name"], cited, SOURCES))
    with open(os.path.join(root, SOURCES), encoding="utf-8") as document:
        for number, line in enumerate(document, 1):
            for group in re.findall(r"\[([^]]+)\](?!\()", line):
                for cited in group.split(";")[0].split(","):
                    cited = cited.strip()
                    if cited and not cited.startswith("checked") and cited not in names:
                        fail("%s:%d cites [%s], which its Sources do not list" % (SOURCES, number, cited))


def blocks(text):
    """Paragraphs, list items and table rows, each on one line."""
    block = []
    for line in text.splitlines() + [""]:
        if not line.strip() or line.startswith(("- ", "| ", "#", ".SH", ".SS", ".PP", ".TP")):
            if block:
                yield re.sub(r"\\&|\s+", " ", " ".join(block))
            block = []
        if line.strip():
            block.append(line)


def check_censorinus(root):
    for document in ("README.md", "doc/kovra.1", SOURCES):
        if not os.path.exists(os.path.join(root, document)):
            continue
        with open(os.path.join(root, document), encoding="utf-8") as source:
            for block in blocks(source.read()):
                if "Censorinus" in block and "139" in block and not ("XII Kal" in block and "XIII Kal" in block):
                    fail("%s dates Censorinus's A.D. 139 without both a.d. XII and XIII Kal. Aug.: %s"
                         % (document, block[:120]))


def main():
    root = os.path.abspath(sys.argv[1])
    check_paths(root)
    check_source_names(root)
    check_censorinus(root)
    if len(checked) < 20:
        fail("only %d cited paths found: is %s the source tree?" % (len(checked), root))
    print("%d cited paths, %d failures" % (len(checked), len(failures)))
    return 1 if failures else 0


sys.exit(main())
