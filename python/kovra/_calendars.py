"""The calendar submodules' functions, made once for each calendar."""

import numpy as np

from . import _kovra

# For each calendar: its name in a sentence, how its years are counted, and
# the months and days of its dates.
_CALENDARS = {
    "egyptian": ("the Egyptian civil (wandering) year", "years of the era of Nabonassar",
                 "1 to 12, or 13 for the five added (epagomenal) days", "1 to 30; 1 to 5 in month 13"),
    "alexandrian": ("the Alexandrian (Coptic) year", "years of the era of Diocletian (Anno Martyrum)",
                    "1 to 12, or 13 for the added (epagomenal) days", "1 to 30; 1 to 5 in month 13, 6 in a leap year"),
    "armenian": ("the Armenian year", "years of the Armenian era",
                 "1 to 12, or 13 for the five added (epagomenal) days", "1 to 30; 1 to 5 in month 13"),
    "ethiopian": ("the Ethiopian year", "years of the Incarnation (Amete Mihret)",
                  "1 to 12, or 13 for the added (epagomenal) days", "1 to 30; 1 to 5 in month 13, 6 in a leap year"),
    "julian": ("the Julian calendar", "astronomical years (0 is 1 B.C., -1 is 2 B.C.)", "1 to 12",
               "1 to the month's last"),
    "gregorian": ("the proleptic Gregorian calendar", "astronomical years (0 is 1 B.C., -1 is 2 B.C.)", "1 to 12",
                  "1 to the month's last"),
}

# The day of the examples: 20 July A.D. 139 (Julian), 1 Thoth of the Egyptian year 887.
_EXAMPLE_DAY = 1772028


def _is_scalar(value) -> bool:
    return np.ndim(value) == 0


def _integers(value, name):
    array = np.asarray(value)
    if array.dtype.kind not in "iu":
        raise TypeError(f"{name} must be whole numbers, not {array.dtype}")
    return array.astype(np.int64, copy=False)


def functions(calendar: str, module: str):
    """to_jdn and from_jdn of one calendar, named and documented for its submodule."""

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

    name, year_text, month_text, day_text = _CALENDARS[calendar]
    example = _kovra.from_jdn(calendar, _EXAMPLE_DAY)
    to_jdn.__doc__ = f"""The Julian Day Number of a date of {name}.

    Parameters
    ----------
    year : int or array of ints
        The year, in {year_text}.
    month : int or array of ints
        The month, {month_text}.
    day : int or array of ints
        The day, {day_text}.

    Returns
    -------
    int or numpy.ndarray
        The day number: an int for three whole numbers; for NumPy arrays (or
        anything numpy.asarray takes, broadcast together) an int64 array of
        their broadcast shape, converted in one loop in C++ without the GIL.

    Raises
    ------
    kovra.DateError
        Kind "no-such-day" for a date that is no day of its year,
        "out-of-range" for one outside the accepted days (kovra.FIRST_DAY to
        kovra.LAST_DAY: 1 January 4299 B.C. to 31 December A.D. 2199, Julian);
        for arrays the message names the first such element.
    TypeError
        For numbers that are not whole.

    Example
    -------
    >>> {module}.to_jdn{example}
    {_EXAMPLE_DAY}
    """
    from_jdn.__doc__ = f"""The date of a Julian Day Number in {name}.

    Parameters
    ----------
    jdn : int or array of ints
        The Julian Day Number: the whole day's (JDN {_EXAMPLE_DAY} is 20 July
        A.D. 139, Julian), not a fractional Julian Date counted from noon.

    Returns
    -------
    (year, month, day)
        Three ints for a whole number, three int64 arrays of its shape for
        an array; year, month and day as to_jdn takes them.

    Raises
    ------
    kovra.DateError
        Kind "out-of-range" for a day outside the accepted days
        (kovra.FIRST_DAY to kovra.LAST_DAY); for an array the message names
        the first such element.
    TypeError
        For numbers that are not whole.

    Example
    -------
    >>> {module}.from_jdn({_EXAMPLE_DAY})
    {example}
    """
    for function in (to_jdn, from_jdn):
        function.__module__ = module
        function.__qualname__ = function.__name__
    return to_jdn, from_jdn
