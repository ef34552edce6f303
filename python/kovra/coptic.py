"""The Coptic calendar: the Alexandrian year (kovra.alexandrian) under its other name."""

from ._calendars import functions as _functions

to_jdn, from_jdn = _functions("alexandrian", __name__)

__all__ = ["to_jdn", "from_jdn"]
