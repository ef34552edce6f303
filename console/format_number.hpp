// The screen text of a number: sign position, at most seven significant
// digits in plain or exponent form, and one trailing blank.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/real.hpp"

namespace kovra {

// A number's text in place, without a string: at most "-1.234567E+38 ".
struct NumberText {
    std::array<char, 14> bytes;  // the first `size` are set
    std::size_t size = 0;
    std::string_view view() const { return {bytes.data(), size}; }
};

// The text that formatNumber gives, for the console's print path.
NumberText numberTextOf(Real value);

// Examples: 0 -> " 0 ", -0.25 -> "-.25 ", 12345678 -> " 1.234568E+7 ",
// 0.00000001 -> " 1E-8 ". An infinity or NaN has no text: "".
std::string formatNumber(Real value);

// The same text by the decimal digits of the exact value, the route every
// value but a whole number below 10^7 in magnitude takes (those take their
// integer digits). Both give the same text for every finite value.
std::string formatNumberByDigits(Real value);

}  // namespace kovra
