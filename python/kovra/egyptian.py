"""Dates of the Egyptian civil (wandering) year, in years of the era of Nabonassar: to and from the Julian Day Number."""

from ._calendars import functions as _functions

to_jdn, from_jdn = _functions("egyptian", __name__)

__all__ = ["to_jdn", "from_jdn"]
