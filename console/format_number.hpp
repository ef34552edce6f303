// The screen text of a number: sign position, at most seven significant
// digits in plain or exponent form, and one trailing blank.
#pragma once

#include <string>

#include "common/real.hpp"

namespace kovra {

// `value` must be finite. Examples: 0 -> " 0 ", -0.25 -> "-.25 ",
// 12345678 -> " 1.234568E+7 ", 0.00000001 -> " 1E-8 ".
std::string formatNumber(Real value);

}  // namespace kovra
