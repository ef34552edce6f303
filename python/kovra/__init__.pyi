"""KOVRA: dates of the ancient Egyptian civil calendar and its neighbours."""

from collections.abc import Iterable, Iterator, KeysView
from typing import Any, Literal

import pandas as pd

from . import alexandrian as alexandrian
from . import armenian as armenian
from . import coptic as coptic
from . import egyptian as egyptian
from . import ethiopian as ethiopian
from . import gregorian as gregorian
from . import julian as julian

__version__: str
FIRST_DAY: int
LAST_DAY: int

__all__ = [
    "DateError", "Record", "read", "read_line", "convert", "egyptian_date", "convert_many", "reigns", "emperors",
    "thoth", "months", "egyptian", "alexandrian", "coptic", "armenian", "ethiopian", "julian", "gregorian",
    "FIRST_DAY", "LAST_DAY",
]

class DateError(ValueError):
    kind: Literal["unreadable", "out-of-range", "no-such-day"]
    field: str
    words: str
    def __init__(self, message: str, kind: str = ..., field: str = ..., words: str = ...) -> None: ...

class Record:
    # The fields are the JSON's keys, different from record to record.
    def __init__(self, fields: dict[str, Any]) -> None: ...
    def __getattr__(self, key: str) -> Any: ...
    def __getitem__(self, key: str) -> Any: ...
    def __contains__(self, key: object) -> bool: ...
    def __iter__(self) -> Iterator[str]: ...
    def keys(self) -> KeysView[str]: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    def to_dict(self) -> dict[str, Any]: ...

# The words of a date: texts, or numbers written as the command reads them.
_Words = str | int

def read(month: _Words, day: _Words | None, year: _Words, calendar: str = ...) -> Record: ...
def read_line(line: str, calendar: str = ...) -> Record: ...
def convert(month: _Words, day: _Words | None, year: _Words, calendar: str = ...) -> list[Record]: ...
def egyptian_date(
    year: _Words | None = ...,
    month: _Words | None = ...,
    day: _Words | None = ...,
    *,
    given: str = ...,
    jdn: int | None = ...,
    iso: str | None = ...,
    calendar: str = ...,
) -> Record: ...
def reigns() -> list[Record]: ...
def emperors() -> list[Record]: ...
def thoth(from_: int, to: int) -> list[Record]: ...
def months(calendar: str = ...) -> list[Record]: ...
def convert_many(
    lines: str | Iterable[object] | None = ...,
    *,
    month: Iterable[object] | None = ...,
    day: Iterable[object] | None = ...,
    year: Iterable[object] | None = ...,
    calendar: str = ...,
) -> pd.DataFrame: ...
