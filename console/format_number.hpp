// The screen text of a number: sign position, at most seven significant
// digits in plain or exponent form, and one trailing blank.
#pragma once

#include <string>

#include "common/real.hpp"

namespace kovra {

// Examples: 0 -> " 0 ", -0.25 -> "-.25 ", 12345678 -> " 1.234568E+7 ",
// 0.00000001 -> " 1E-8 ". An infinity or NaN has no text: "".
std::string formatNumber(Real value);

// The same text by the decimal digits of the exact value, the route every
// value but a whole number below 10^7 in magnitude takes (those take their
// integer digits). Both give the same text for every finite value.
std::string formatNumberByDigits(Real value);

}  // namespace kovra
