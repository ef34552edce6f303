"""Dates of the Julian calendar, in astronomical years: to and from the Julian Day Number."""

from collections.abc import Sequence
from typing import Any, overload

import numpy as np
import numpy.typing as npt

__all__ = ["to_jdn", "from_jdn"]

# A whole number, and an array of them: what the functions take. Three whole
# numbers give an int, any array among them an array of the broadcast shape.
_Integer = int | np.integer[Any]
_Integers = npt.NDArray[np.integer[Any]] | Sequence[int] | Sequence[Sequence[int]]
_Days = npt.NDArray[np.int64]

@overload
def to_jdn(year: _Integer, month: _Integer, day: _Integer) -> int: ...
@overload
def to_jdn(year: _Integers, month: _Integer | _Integers, day: _Integer | _Integers) -> _Days: ...
@overload
def to_jdn(year: _Integer | _Integers, month: _Integers, day: _Integer | _Integers) -> _Days: ...
@overload
def to_jdn(year: _Integer | _Integers, month: _Integer | _Integers, day: _Integers) -> _Days: ...
@overload
def from_jdn(jdn: _Integer) -> tuple[int, int, int]: ...
@overload
def from_jdn(jdn: _Integers) -> tuple[_Days, _Days, _Days]: ...
