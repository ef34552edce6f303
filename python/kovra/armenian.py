"""Dates of the Armenian year, in years of the Armenian era: to and from the Julian Day Number."""

from ._calendars import functions as _functions

to_jdn, from_jdn = _functions("armenian", __name__)

__all__ = ["to_jdn", "from_jdn"]
