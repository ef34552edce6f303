// The month names of the two calendars, and the lookup by month number.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "common/real.hpp"

namespace kovra {

// Entries 1..13 of the Egyptian civil year; 13 stands for the epagomenal days.
inline constexpr std::array<std::string_view, 13> egyptianMonthName = {
    "I Akhet (Thoth)",      "II Akhet (Phaophi)",    "III Akhet (Hathyr)", "IV Akhet (Choaik)",
    "I Peret (Tybi)",       "II Peret (Mecheir)",    "III Peret (Phamenoth)",
    "IV Peret (Pharmouthi)", "I Shemu (Pachons)",    "II Shemu (Payni)",   "III Shemu (Epeiph)",
    "IV Shemu (Mesore)",    "The 5 Epagomenal Days",
};

// Entries 1..12; the Gregorian month is named from the same table.
inline constexpr std::array<std::string_view, 12> julianMonthName = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

// The name of row `number` (counted from 1) when the number is exactly one of
// the table's row numbers; the empty text for any other value (a fraction,
// 0, a number past the table), so no earlier name can survive into a result.
std::string_view monthNameOfReal(Real number, std::span<const std::string_view> table);

}  // namespace kovra
