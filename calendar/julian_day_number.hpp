// The pivot of every calendar: the Julian Day Number, a whole count of days,
// and what follows from the count alone, the weekday. Each calendar converts
// to and from this number and never to another calendar directly.
//
// Floor division throughout, so that the calendars run on through year 0
// into negative years and before day number 0.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kovra::calendar {

using DayNumber = std::int64_t;

// With b > 0 the remainder is negative exactly where the quotient was
// rounded up; taken off without a branch, which half the days of the
// accepted range (those before an era's epoch) would mispredict.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    return a / b - static_cast<std::int64_t>(a % b < 0);
}
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }  // [0, b)

// 0 (Sunday) .. 6 (Saturday); day number 0 was a Monday.
constexpr int weekdayOf(DayNumber dayNumber) { return static_cast<int>(floorMod(dayNumber + 1, 7)); }  // [0, 6]

// Indexed by weekdayOf.
inline constexpr std::array<std::string_view, 7> weekdayName = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

}  // namespace kovra::calendar
