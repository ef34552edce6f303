"""Dates of the Julian calendar, in astronomical years: to and from the Julian Day Number."""

from ._calendars import functions as _functions

to_jdn, from_jdn = _functions("julian", __name__)

__all__ = ["to_jdn", "from_jdn"]
