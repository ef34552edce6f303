"""The calendar submodules' functions, made once for each calendar."""

import numpy as np

from . import _kovra

_DESCRIPTIONS = {
    "egyptian": "the Egyptian civil (wandering) year, in years of the era of Nabonassar",
    "alexandrian": "the Alexandrian (Coptic) year, in years of the era of Diocletian (Anno Martyrum)",
    "armenian": "the Armenian year, in years of the Armenian era",
    "ethiopian": "the Ethiopian year, in years of the Incarnation (Amete Mihret)",
    "julian": "the Julian calendar, in astronomical years (0 is 1 B.C.)",
    "gregorian": "the proleptic Gregorian calendar, in astronomical years (0 is 1 B.C.)",
}


def _is_scalar(value) -> bool:
    return np.ndim(value) == 0


def _integers(value, name):
    array = np.asarray(value)
    if array.dtype.kind not in "iu":
        raise TypeError(f"{name} must be whole numbers, not {array.dtype}")
    return array.astype(np.int64, copy=False)


def functions(calendar: str, module: str):
    """to_jdn and from_jdn of one calendar, named and documented for its submodule."""
    description = _DESCRIPTIONS[calendar]

    def to_jdn(year, month, day):
        if _is_scalar(year) and _is_scalar(month) and _is_scalar(day):
            return _kovra.to_jdn(calendar, int(_integers(year, "year")), int(_integers(month, "month")),
                                 int(_integers(day, "day")))
        years, months, days = np.broadcast_arrays(_integers(year, "year"), _integers(month, "month"),
                                                  _integers(day, "day"))
        shape = years.shape
        out = _kovra.to_jdn_array(calendar, np.ascontiguousarray(years).ravel(),
                                  np.ascontiguousarray(months).ravel(), np.ascontiguousarray(days).ravel())
        return out.reshape(shape)

    def from_jdn(jdn):
        if _is_scalar(jdn):
            return _kovra.from_jdn(calendar, int(_integers(jdn, "jdn")))
        numbers = _integers(jdn, "jdn")
        years, months, days = _kovra.from_jdn_array(calendar, np.ascontiguousarray(numbers).ravel())
        return years.reshape(numbers.shape), months.reshape(numbers.shape), days.reshape(numbers.shape)

    to_jdn.__doc__ = f"""The Julian Day Number of a date of {description}.

    to_jdn(year, month, day) -> int, for whole numbers; for NumPy arrays (or
    anything np.asarray takes, broadcast together) an int64 array of their
    shape, converted in one loop in C++ without the GIL. Month 13 is the
    added days where the calendar has them.

    Raises kovra.DateError (kind "no-such-day" or "out-of-range", naming the
    first such element) for a date that is no day of its year or lies
    outside the accepted days, 1 January 4299 B.C. to 31 December A.D. 2199
    (Julian); TypeError for numbers that are not whole.
    """
    from_jdn.__doc__ = f"""The date in {description} of a Julian Day Number.

    from_jdn(jdn) -> (year, month, day) for a whole number; for an array, a
    tuple of three int64 arrays of its shape. The day number is the whole
    day's (JDN 1772028 is 20 July A.D. 139, Julian), not a fractional Julian
    Date from noon.

    Raises kovra.DateError (kind "out-of-range") for a day outside the
    accepted days (kovra.FIRST_DAY to kovra.LAST_DAY).
    """
    for function in (to_jdn, from_jdn):
        function.__module__ = module
        function.__qualname__ = function.__name__
    return to_jdn, from_jdn
