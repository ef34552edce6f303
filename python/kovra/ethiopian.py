"""Dates of the Ethiopian year, in years of the Incarnation (Amete Mihret): to and from the Julian Day Number."""

from ._calendars import functions as _functions

to_jdn, from_jdn = _functions("ethiopian", __name__)

__all__ = ["to_jdn", "from_jdn"]
