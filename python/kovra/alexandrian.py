"""Dates of the Alexandrian (Coptic) year, in years of the era of Diocletian: to and from the Julian Day Number."""

from ._calendars import functions as _functions

to_jdn, from_jdn = _functions("alexandrian", __name__)

__all__ = ["to_jdn", "from_jdn"]
