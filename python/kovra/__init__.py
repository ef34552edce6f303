"""KOVRA: dates of the ancient Egyptian civil calendar and its neighbours.

The Egyptian civil (wandering) year, the Alexandrian (Coptic), Armenian and
Ethiopian years, the Julian and proleptic Gregorian calendars; the Canon of
Kings and the regnal years of the emperors of Roman Egypt; the forms in which
sources write dates. The same library as the kovra command: the same answers,
the same records, the same messages.

    >>> import kovra
    >>> kovra.convert("Tybi", 17, "year 9 of Ptolemy III")[0].julian.year
    238
    >>> kovra.egyptian.from_jdn(1772028)
    (887, 1, 1)

Submodules egyptian, alexandrian (and coptic), armenian, ethiopian, julian,
gregorian: to_jdn(year, month, day) and from_jdn(jdn), on whole numbers or
NumPy arrays. Errors raise kovra.DateError, a ValueError.
"""

import csv as _csv
import io as _io

from . import _kovra
from ._errors import DateError
from ._records import Record
from . import alexandrian, armenian, coptic, egyptian, ethiopian, gregorian, julian

# Shown and pickled under the package, where users name them.
DateError.__module__ = Record.__module__ = __name__

__version__ = _kovra.version
FIRST_DAY = _kovra.first_day
LAST_DAY = _kovra.last_day

__all__ = [
    "DateError", "Record", "read", "read_line", "convert", "egyptian_date", "convert_many", "reigns", "emperors",
    "thoth", "months", "egyptian", "alexandrian", "coptic", "armenian", "ethiopian", "julian", "gregorian",
    "FIRST_DAY", "LAST_DAY",
]


def _text(value) -> str:
    return value if isinstance(value, str) else str(value)


def read(month, day, year, calendar: str = "egyptian") -> Record:
    """Read a date as `kovra convert MONTH DAY YEAR` reads it, without answering.

    month: a name ("Tybi", "Pharmouthi"), a number, or the season notation
    ("I Peret"); day: a number; or month a day named whole ("17 Tybi",
    "Epag. 3") and day None or "". year: a Julian year ("238 BC", "-237"),
    a year of an era ("510 NE", "1740 A.M."), a regnal year of the Canon of
    Kings ("year 9 of Ptolemy III"). calendar: egyptian, alexandrian (or
    coptic), armenian or ethiopian.

    Returns a Record with calendar, month, day, year and era (the year's
    number in its era: "A.D.", "B.C.", "Nabonassar", ...). Raises DateError.
    """
    return Record(_kovra.read(_text(month), "" if day is None else _text(day), _text(year), calendar))


def read_line(line: str, calendar: str = "egyptian") -> Record:
    """Read one line as `kovra convert --batch` reads it, without answering.

    line: a date in any form read() takes, month, day and year in one text
    ("17 Tybi year 9 of Ptolemy III", "Tybi 17 139"). calendar as for read().
    Returns the same Record as read(). Raises DateError.
    """
    return Record(_kovra.read_line(line, calendar))


def convert(month, day, year, calendar: str = "egyptian") -> list[Record]:
    """The days on which a date falls, as `kovra convert --format=json` gives them.

    month, day, year, calendar: as for read().

    Returns a list of Records, one a day: a date of the wandering year on
    1 January of a Julian leap year comes again on 31 December, and the list
    has two. Each Record holds the answer's keys (the asked date under its
    calendar's key, "year") and the day's: julian, gregorian,
    julianDayNumber, weekday, egyptianYear, nabonassarYear, philipYear,
    reign, and the calendar's own where it has them.

    Raises DateError, kind "no-such-day" where no day of the year bears the date.
    """
    return [Record(d) for d in _kovra.convert(_text(month), "" if day is None else _text(day), _text(year), calendar)]


def egyptian_date(year=None, month=None, day=None, *, given: str = "julian", jdn=None, iso=None,
                  calendar: str = "egyptian") -> Record:
    """The date of a day in the Egyptian (or another) calendar, as `kovra egyptian --format=json`.

    The day as a Julian or Gregorian date (given="julian" or "gregorian";
    year "139 AD", "-746" or 139, month a number or name, day a number), as a
    Julian Day Number (jdn=1772028) or as an ISO 8601 date (iso="0139-07-19").
    calendar: the calendar whose date is given back (egyptian, alexandrian,
    armenian, ethiopian). Returns one Record. Raises DateError.
    """
    if jdn is not None:
        return Record(_kovra.egyptian_date_of_jdn(int(jdn), calendar))
    if iso is not None:
        return Record(_kovra.egyptian_date_of_iso(iso, calendar))
    if year is None or month is None or day is None:
        raise TypeError("egyptian_date needs year, month and day, or jdn=, or iso=")
    return Record(_kovra.egyptian_date(given, _text(year), _text(month), _text(day), calendar))


def reigns() -> list[Record]:
    """The reigns of the Canon of Kings, in order, as `kovra reigns --format=json`.

    Returns a list of Records, one a reign, with the fields of the command's
    JSON objects.
    """
    return [Record(r) for r in _kovra.reigns()]


def emperors() -> list[Record]:
    """The emperors of Roman Egypt whose regnal years date documents, in order.

    Returns a list of Records, one an emperor, with the fields order, name,
    aliases, ambiguousNames, firstYear (0 without an established count),
    firstDay (the JDN his first year begins), lastYear, wanderingYears,
    countOf, parallelWith, uncertain.
    """
    return [Record(r) for r in _kovra.emperors()]


def thoth(from_: int, to: int) -> list[Record]:
    """1 Thoth, the Egyptian New Year, in each of the Julian years from_ to to.

    from_, to: the first and the last Julian year, both counted, as
    astronomical years (-746 is 747 B.C.) within -4298 to 2199.

    Returns a list of Records, one for each Egyptian year that begins in
    those years, as `kovra thoth --format=json`: nabonassarYear, julian,
    gregorian, julianDayNumber. Raises DateError (kind "out-of-range").
    """
    return [Record(r) for r in _kovra.thoth(int(from_), int(to))]


def months(calendar: str = "egyptian") -> list[Record]:
    """Every month name that dates of the calendar are read with.

    calendar: egyptian, alexandrian (or coptic), armenian or ethiopian.
    Returns a list of Records of month (its number) and name, as
    `kovra months --format=json`.
    """
    return [Record(r) for r in _kovra.months(calendar)]


def _frame_of(rows, names, blocks):
    """The data frame of the library's blocks (kovra._kovra.convert_many_blocks)
    as pandas reads the batch's CSV, each column made whole numbers where it
    holds them: consolidated as pandas keeps a frame read, without a copy."""
    import pandas as pd

    columns = pd.Index(names, dtype=object)
    index = pd.RangeIndex(rows) if rows else pd.Index([], dtype=object)
    arrays = [(pd.arrays.IntegerArray(*values) if kind == "Int64" else values, places) for kind, values, places in blocks]
    try:
        return _frame_of_blocks(arrays, columns, index)
    except (ImportError, AttributeError, TypeError, ValueError, DeprecationWarning):  # internals otherwise
        series = {}
        for values, places in arrays:
            for row, place in enumerate(places):
                column = values if values.ndim == 1 else values[row]
                series[place] = pd.Series(column, index=index, dtype=column.dtype, copy=False)
        return pd.DataFrame({names[place]: series[place] for place in range(len(names))}, index=index, columns=columns)


def _frame_of_blocks(arrays, columns, index):
    # pandas' own way for libraries that hand it finished blocks (its
    # internals' api); where a pandas warns of it, _frame_of takes the columns.
    import warnings

    import pandas as pd
    from pandas.core.internals import BlockManager
    from pandas.core.internals.api import make_block

    with warnings.catch_warnings():
        warnings.simplefilter("error", DeprecationWarning)
        made = [make_block(values, placement=list(places), ndim=2) for values, places in arrays if len(places) > 0]
        manager = BlockManager(made, [columns, index])
        from_manager = getattr(pd.DataFrame, "_from_mgr", None)
        return from_manager(manager, manager.axes) if from_manager is not None else pd.DataFrame(manager)


def convert_many(lines=None, *, month=None, day=None, year=None, calendar: str = "egyptian"):
    """Convert many dates at once, as `kovra convert --batch --format=csv` does.

    lines: an iterable of lines (or one text of lines), each a date in any
    form convert reads; or month=, day=, year=: three columns of equal
    length (lists, NumPy arrays, pandas Series), a line made of each row.

    Returns a pandas DataFrame with the CSV's columns: line (the line's
    number, from 1), the asked calendar's date, the Julian and Gregorian
    dates, julianDayNumber, weekday, the eras, the reign, and error. One row
    for each day of each answer (two for a date on both 1 January and 31
    December); a bad line is a row with its error and the other columns
    empty (<NA>), never an exception. Blank lines and comments ("#...")
    give no row. The columns are those pandas.read_csv gives the CSV, each
    made whole numbers where it holds them: int64, or Int64 where some rows
    have none; texts as objects (NaN where a row has none); a column no row
    fills None throughout. Without pandas, a list of dicts of the same
    columns (texts).
    """
    if lines is None:
        if month is None or day is None or year is None:
            raise TypeError("convert_many needs lines, or month=, day= and year=")
        columns = [list(map(_text, c)) for c in (month, day, year)]
        if len({len(c) for c in columns}) != 1:
            raise ValueError("month, day and year are of different lengths")
        lines = [" ".join(row) for row in zip(*columns)]
    elif isinstance(lines, str):
        lines = lines.splitlines()
    elif not isinstance(lines, list):
        lines = list(lines)  # each made a text, str(line), in the library's module
    try:
        import pandas  # noqa: F401
    except ImportError:
        return list(_csv.DictReader(_io.StringIO(_kovra.convert_many_csv(lines, calendar), newline="")))
    return _frame_of(*_kovra.convert_many_blocks(lines, calendar))
