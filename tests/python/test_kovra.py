"""The Python module against the kovra command's own output, against
python3-convertdate, and against itself (round trips over every day)."""

import csv
import io
import json
import os
import random
import subprocess
import sys

import numpy as np
import pandas as pd
import pytest

import kovra

KOVRA = os.environ["KOVRA_BINARY"]


def command(*args, stdin=None):
    run = subprocess.run([KOVRA, *args], input=stdin, capture_output=True, text=True, check=False)
    return run.stdout


def command_json(*args):
    return [json.loads(line) for line in command(*args, "--format=json").splitlines()]


def records_of_answer(answer):
    """The command's convert object as the module's records: its members but
    "dates", then each date's."""
    shared = {key: value for key, value in answer.items() if key != "dates"}
    return [{**shared, **day} for day in answer["dates"]]


CONVERT_CASES = [  # month, day, year, calendar
    ("Tybi", "17", "year 9 of Ptolemy III", "egyptian"),
    ("Thoth", "1", "139 AD", "egyptian"),
    ("Mecheir", "16", "140 AD", "egyptian"),  # falls on 1 January and 31 December
    ("17 Tybi", "", "510 NE", "egyptian"),
    ("Epag. 3", "", "238 BC", "egyptian"),
    ("Tybi", "5", "1740 A.M.", "alexandrian"),
    ("Thoth", "1", "284 AD", "coptic"),
    ("Navasard", "1", "1470 Armenian", "armenian"),
    ("Meskerem", "1", "2017 Amete Mihret", "ethiopian"),
]


@pytest.mark.parametrize("month,day,year,calendar", CONVERT_CASES)
def test_convert_gives_the_commands_json_records(month, day, year, calendar):
    words = [month, day, year] if day else [month, year]
    name = "alexandrian" if calendar == "coptic" else calendar
    (answer,) = command_json("convert", f"--calendar={name}", *words)
    got = [record.to_dict() for record in kovra.convert(month, day or None, year, calendar=calendar)]
    assert got == records_of_answer(answer)


def test_a_date_on_1_january_of_a_leap_year_is_two_records():
    days = kovra.convert("Mecheir", 16, "140 AD")
    assert [(d.julian.month, d.julian.day) for d in days] == [(1, 1), (12, 31)]
    assert days[1].julianDayNumber - days[0].julianDayNumber == 365


@pytest.mark.parametrize("call,args", [
    (dict(year="139 AD", month=7, day=20), ("--julian", "139", "7", "20")),
    (dict(year=2000, month="Jan", day=1, given="gregorian"), ("--gregorian", "2000", "Jan", "1")),
    (dict(jdn=1772028, calendar="alexandrian"), ("--calendar=alexandrian", "--jdn", "1772028")),
    (dict(iso="-0746-02-18", calendar="armenian"), ("--calendar=armenian", "--iso", "-0746-02-18")),
])
def test_egyptian_date_gives_the_commands_json_record(call, args):
    (expected,) = command_json("egyptian", *args)
    assert kovra.egyptian_date(**call).to_dict() == expected


def test_the_tables_are_the_commands_listings():
    assert [r.to_dict() for r in kovra.reigns()] == command_json("reigns")
    assert [r.to_dict() for r in kovra.thoth(-746, -699)] == command_json("thoth", "--from", "747 BC", "--to", "700 BC")
    for calendar in ("egyptian", "armenian", "ethiopian"):
        assert [r.to_dict() for r in kovra.months(calendar)] == command_json("months", f"--calendar={calendar}")
    hadrian = next(e for e in kovra.emperors() if e.name == "Hadrian")
    assert hadrian.firstYear == 1 and kovra.julian.from_jdn(hadrian.firstDay)[0] == 117


def test_read_gives_the_question():
    q = kovra.read("Tybi", 17, "year 9 of Ptolemy III")
    assert (q.calendar, q.month, q.day, q.year, q.era) == ("egyptian", 5, 17, 510, "Nabonassar")
    assert kovra.read_line("17 Tybi year 9 of Ptolemy III") == q
    assert kovra.read("Tybi", 5, "1740 A.M.", calendar="coptic").era == "Diocletian"


ERROR_CASES = [  # arguments of convert, kind, field, words
    (("Tybi", 40, "139 AD"), "out-of-range", "day", "40"),
    (("Tybo", 1, "139 AD"), "unreadable", "month", "Tybo"),
    (("Tybi", 1, "5000 BC"), "out-of-range", "year", "5000 BC"),
    (("Tybi", 1, "year 50 of Ptolemy III"), "out-of-range", "year", "year 50 of Ptolemy III"),
    (("Epag.", 6, "1740 A.M.", "alexandrian"), "no-such-day", "year", "1740 A.M."),
    (("Thoth", 1, "1740 Nabonassar", "alexandrian"), "unreadable", "era", "1740 Nabonassar"),
    # The year's words name no reign, or a reign in another calendar; a night that is none.
    (("Tybi", 17, "year 9 of Ptolemy XX"), "unreadable", "year", "year 9 of Ptolemy XX"),
    (("Tybi", 17, "9 Ptolemy III", "alexandrian"), "unreadable", "year", "9 Ptolemy III"),
    (("Tybi", "40/41", "139"), "unreadable", "day", "40/41"),
    # Before the emperor's count began; a sixth added day the Julian year lacks.
    (("Mesore", 17, "year 1 of Hadrian", "alexandrian"), "out-of-range", "year", "year 1 of Hadrian"),
    (("Epag.", 6, "2025 Gregorian", "alexandrian"), "no-such-day", "date", ""),
]


@pytest.mark.parametrize("args,kind,field,words", ERROR_CASES)
def test_errors_carry_kind_field_words_and_the_commands_message(args, kind, field, words):
    with pytest.raises(kovra.DateError) as caught:
        kovra.convert(*args[:3], calendar=args[3] if len(args) > 3 else "egyptian")
    error = caught.value
    assert isinstance(error, ValueError)
    assert (error.kind, error.field, error.words) == (kind, field, words)
    calendar = args[3] if len(args) > 3 else "egyptian"
    stderr = subprocess.run([KOVRA, "convert", f"--calendar={calendar}", *map(str, args[:3])],
                            capture_output=True, text=True, check=False).stderr
    assert str(error) in stderr


def test_calendar_functions_raise_date_errors():
    with pytest.raises(kovra.DateError) as caught:
        kovra.alexandrian.to_jdn(1740, 13, 6)  # a sixth added day only before a Julian leap year
    assert caught.value.kind == "no-such-day"
    with pytest.raises(kovra.DateError) as caught:
        kovra.egyptian.from_jdn(np.array([kovra.FIRST_DAY, kovra.FIRST_DAY - 1]))
    assert caught.value.kind == "out-of-range" and "element 1" in str(caught.value)
    with pytest.raises(kovra.DateError) as caught:
        kovra.egyptian_date(iso="2000-02-30")
    assert (caught.value.kind, caught.value.field, caught.value.words) == ("no-such-day", "date", "2000-02-30")
    with pytest.raises(TypeError):
        kovra.julian.to_jdn(139.5, 7, 20)


ALL_DAYS = np.arange(kovra.FIRST_DAY, kovra.LAST_DAY + 1, dtype=np.int64)
CALENDARS = ["egyptian", "alexandrian", "coptic", "armenian", "ethiopian", "julian", "gregorian"]


@pytest.mark.parametrize("name", CALENDARS)
def test_every_day_round_trips_and_keeps_its_shape(name):
    module = getattr(kovra, name)
    days = ALL_DAYS.reshape(-1, 7) if ALL_DAYS.size % 7 == 0 else ALL_DAYS
    years, months, mdays = module.from_jdn(days)
    assert years.shape == days.shape
    assert np.array_equal(module.to_jdn(years, months, mdays), days)
    # Consecutive days: the day of the month advances by one or starts again at 1.
    flat_days = mdays.ravel()
    assert np.all((flat_days[1:] == flat_days[:-1] + 1) | (flat_days[1:] == 1))
    assert module.from_jdn(1772028) == tuple(int(c.ravel()[1772028 - kovra.FIRST_DAY]) for c in (years, months, mdays))


@pytest.mark.parametrize("name,other", [("julian", "julian"), ("gregorian", "gregorian"),
                                        ("alexandrian", "coptic"), ("armenian", "armenian")])
def test_every_day_agrees_with_convertdate(name, other):
    module = pytest.importorskip(f"convertdate.{other}")
    days = ALL_DAYS
    if other in ("armenian", "coptic"):  # convertdate's years before the era's first are not the calendar's
        days = days[days >= getattr(kovra, name).to_jdn(1, 1, 1)]
    years, months, mdays = getattr(kovra, name).from_jdn(days)
    if other == "coptic":
        # Its from_jd gives month 0 for the last added day of each year: its
        # to_jd (the midnight that begins the day) is the oracle here.
        theirs = [module.to_jd(y, m, d) + 0.5 for y, m, d in zip(years.tolist(), months.tolist(), mdays.tolist())]
        assert np.array_equal(np.array(theirs, dtype=np.int64), days)
        return
    theirs = np.array([module.from_jd(float(day)) for day in days.tolist()], dtype=np.int64)
    assert np.array_equal(years, theirs[:, 0])
    assert np.array_equal(months, theirs[:, 1])
    assert np.array_equal(mdays, theirs[:, 2])


def test_convert_many_is_the_commands_batch_csv():
    lines = ["Tybi 17 139", "# a comment", "not a date", "6 16 140", "17 Tybi year 9 of Ptolemy III", ""]
    frame = kovra.convert_many(lines)
    batch = command("convert", "--batch", "--format=csv", stdin="\n".join(lines) + "\n")
    rows = list(csv.reader(io.StringIO(batch, newline="")))
    assert list(frame.columns) == rows[0]
    assert len(frame) == len(rows) - 1 == 5  # two rows for the date on 1 January and 31 December
    for (_, row), expected in zip(frame.iterrows(), rows[1:]):
        assert ["" if pd.isna(value) else str(value) for value in row] == expected
    bad = frame[frame.error.notna()]
    assert list(bad.line) == [3] and bad.julianDayNumber.isna().all()


def test_convert_many_takes_columns_and_other_calendars():
    frame = kovra.convert_many(month=["Thoth", "Tybi"], day=[1, 5], year=["284 AD", "1740 A.M."], calendar="alexandrian")
    assert list(frame.alexandrianYear) == [1, 1740]
    assert frame.columns[1] == "alexandrianYear"


def frame_read_from_csv(text):
    """The batch's CSV as pandas reads it, each column of whole numbers made
    Int64 where some rows have none and a column no row fills None: the data
    frame convert_many gives."""
    frame = pd.read_csv(io.StringIO(text), keep_default_na=False, na_values=[""])
    for column in frame.columns:
        series = frame[column]
        filled = series.dropna()
        if series.dtype.kind == "f" and len(filled) > 0 and filled.mod(1).eq(0).all():
            frame[column] = series.astype(pd.Int64Dtype())
        elif series.dtype.kind == "f":
            frame[column] = series.astype(object).where(series.notna(), None)
    return frame


def assert_same_frames(frame, expected):
    pd.testing.assert_frame_equal(frame, expected, check_exact=True)
    for column in frame.columns:  # NaN and None alike to pandas, not to the user
        assert list(map(type, frame[column])) == list(map(type, expected[column])), column
    assert frame._mgr.is_consolidated()  # as a frame read is: no copy of it to come


# Of each calendar: its months' names and numbers, days within and beyond a
# month, nights; years of its eras, Julian years (one where a date falls on 1
# January and 31 December), regnal years of the Canon (of a Roman emperor,
# with the documents' note), years outside the accepted ones, words that
# are none.
MONTHS = {calendar: [record.name for record in kovra.months(calendar)] + ["1", "13", "14", "Tybi"]
          for calendar in ("egyptian", "alexandrian", "armenian", "ethiopian")}
DAYS = ["1", "5", "16", "17", "30", "31", "0", "6", "29/30", "1/2", "x"]
YEARS = {
    "egyptian": ["139 AD", "140 AD", "238 BC", "510 NE", "year 9 of Ptolemy III", "year 3 of Hadrian",
                 "year 20 of Augustus", "747 BC", "4299 BC", "2200 AD", "-237", "1 Philip", "year 40 of Nobody"],
    "alexandrian": ["1740 A.M.", "284 AD", "139 AD", "year 3 of Hadrian", "1 A.M.", "238 BC", "9999 A.M."],
    "armenian": ["1470 Armenian", "552 AD", "553 AD", "1 Armenian", "2199 AD", "0 Armenian"],
    "ethiopian": ["2017 Amete Mihret", "7517 Amete Alem", "2015 Amete Mihret", "8 AD", "1 BC", "99999 Amete Mihret"],
}
ODD_LINES = ["", "   ", "# a comment, Tybi 17 139", "not a date", "Tybi 17", "x" * 1001, "Tybi\x1b 17 139",
             "Tybi 17 139\r", "17 Tybi year 9 of Ptolemy III", "Tybi, 17, 139 AD", "\t6 16 140"]


def seeded_lines(calendar, count=300):
    rng = random.Random(f"convert_many {calendar}")
    lines = [f"{rng.choice(MONTHS[calendar])} {rng.choice(DAYS)} {rng.choice(YEARS[calendar])}" for _ in range(count)]
    for line in ODD_LINES:
        lines.insert(rng.randrange(len(lines) + 1), line)
    return lines


@pytest.mark.parametrize("calendar", ["egyptian", "alexandrian", "armenian", "ethiopian"])
def test_convert_many_is_the_frame_read_from_the_commands_csv(calendar):
    lines = seeded_lines(calendar)
    frame = kovra.convert_many(lines, calendar=calendar)
    batch = command("convert", "--batch", "--format=csv", f"--calendar={calendar}", stdin="\n".join(lines) + "\n")
    expected = frame_read_from_csv(batch)
    assert_same_frames(frame, expected)
    # The table holds good and bad lines, and every kind of column filled and empty.
    assert 0.2 < frame.error.isna().mean() < 0.9
    assert {"int64", "Int64", "object"} <= {str(dtype) for dtype in frame.dtypes}
    if calendar == "egyptian":
        assert frame.night.notna().any() and frame.documentsNote.notna().any() and frame.line.duplicated().any()


def test_convert_many_over_many_blocks_of_rows():
    lines = seeded_lines("alexandrian", 10000)  # rows enough for two of the library's blocks (8192 rows)
    frame = kovra.convert_many(lines, calendar="alexandrian")
    batch = command("convert", "--batch", "--format=csv", "--calendar=alexandrian", stdin="\n".join(lines) + "\n")
    assert_same_frames(frame, frame_read_from_csv(batch))


@pytest.mark.parametrize("lines", [
    ["Tybi 17 139"],  # every column filled or none: int64, no Int64
    ["Tybi 17 139", "Thoth 1 1740 A.M."],  # a flag with a row that has none
    ["# nothing but a comment", ""],  # no row
    ["not a date"],  # no day: every column but line and error None
])
def test_convert_many_frames_of_few_rows(lines):
    for calendar in ("egyptian", "alexandrian"):
        frame = kovra.convert_many(lines, calendar=calendar)
        batch = command("convert", "--batch", "--format=csv", f"--calendar={calendar}", stdin="\n".join(lines) + "\n")
        assert_same_frames(frame, frame_read_from_csv(batch))


def test_convert_many_frame_without_pandas_internals(monkeypatch):
    """Where pandas keeps its blocks otherwise, the frame is made of its columns."""
    lines = seeded_lines("egyptian", 60)
    expected = kovra.convert_many(lines)

    def otherwise(*args):
        raise ImportError("no such internals")

    monkeypatch.setattr(kovra, "_frame_of_blocks", otherwise)
    pd.testing.assert_frame_equal(kovra.convert_many(lines), expected, check_exact=True)


class Written:
    def __str__(self):
        return "Tybi 17 139"


def test_convert_many_takes_any_iterable_of_lines_and_each_as_its_text():
    expected = kovra.convert_many(["Tybi 17 139", "Tybi 17 139", "not a date"])
    for lines in (iter(["Tybi 17 139", "Tybi 17 139", "not a date"]), ("Tybi 17 139", Written(), "not a date"),
                  "Tybi 17 139\nTybi 17 139\nnot a date\n"):
        pd.testing.assert_frame_equal(kovra.convert_many(lines), expected, check_exact=True)


def test_convert_many_without_pandas_is_the_csvs_dicts(monkeypatch):
    lines = seeded_lines("alexandrian", 40)
    batch = command("convert", "--batch", "--format=csv", "--calendar=alexandrian", stdin="\n".join(lines) + "\n")
    monkeypatch.setitem(sys.modules, "pandas", None)  # import pandas raises ImportError
    assert kovra.convert_many(lines, calendar="alexandrian") == list(csv.DictReader(io.StringIO(batch, newline="")))


def test_convert_many_takes_a_text_no_utf8_holds_as_a_bad_line():
    frame = kovra.convert_many(["Tybi 17 139", "Tybi \udc80 139", "Tybi 17 \ud800 139"])
    assert list(frame.line) == [1, 2, 3]
    assert frame.error.isna().tolist() == [True, False, False]
    assert list(frame.error[1:].str.startswith("day ")) == [True, False]


def test_help_reads_well():
    assert "Julian Day Number" in kovra.egyptian.to_jdn.__doc__
    assert kovra.egyptian.to_jdn.__module__ == "kovra.egyptian"
    assert kovra.convert.__doc__ and kovra.DateError.__doc__
