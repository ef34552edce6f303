// The proleptic Gregorian calendar. Years are astronomical: 1 B.C. is 0.
#pragma once

#include <cstdint>

#include "calendar/julian.hpp"
#include "calendar/julian_day_number.hpp"

namespace kovra::calendar {

struct GregorianDate {
    std::int64_t year = 0;  // astronomical
    int month = 0;          // [1, 12]
    int day = 0;            // [1, 31]
    friend bool operator==(const GregorianDate&, const GregorianDate&) = default;
};

constexpr bool isGregorianLeapYear(std::int64_t year) {
    return floorMod(year, 4) == 0 && (floorMod(year, 100) != 0 || floorMod(year, 400) == 0);
}

constexpr int gregorianMonthLength(std::int64_t year, int month) {  // [28, 31]; month in [1, 12]
    return month == 2 && isGregorianLeapYear(year) ? 29 : commonMonthLengths[static_cast<std::size_t>(month - 1)];
}

constexpr bool isValid(const GregorianDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= gregorianMonthLength(date.year, date.month);
}

// March 1 of the March-based year 0 (1 B.C.) is Julian 3 March 1 B.C., day
// number 1721120.
inline constexpr DayNumber gregorianMarchEpoch = dayNumberOf(JulianDate{0, 3, 3});

// Exact for years within ±2.5 × 10^16, where 365 × year fits in 64 bits.
constexpr DayNumber dayNumberOf(const GregorianDate& date) {
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);  // March-based
    return gregorianMarchEpoch + 365 * year + floorDiv(year, 4) - floorDiv(year, 100) + floorDiv(year, 400) +
           daysBeforeMarchMonth(marchMonthOf(date.month)) + date.day - 1;
}

// Exact for day numbers within ±9 × 10^18 (the 64-bit range less the epoch).
constexpr GregorianDate gregorianDateOf(DayNumber dayNumber) {
    const DayNumber days = dayNumber - gregorianMarchEpoch;  // from March 1, 1 B.C.
    const std::int64_t cycle = floorDiv(days, 146097);       // 400-year cycles
    const std::int64_t dayOfCycle = days - cycle * 146097;   // [0, 146096]
    const std::int64_t yearOfCycle =                         // [0, 399]
        (dayOfCycle - dayOfCycle / 1460 + dayOfCycle / 36524 - dayOfCycle / 146096) / 365;
    const int dayOfYear =                                    // [0, 365]
        static_cast<int>(dayOfCycle - (365 * yearOfCycle + yearOfCycle / 4 - yearOfCycle / 100));
    const int marchMonth = (5 * dayOfYear + 2) / 153;        // [0, 11]
    const int month = monthOfMarchMonth(marchMonth);         // [1, 12]
    return {cycle * 400 + yearOfCycle + (month <= 2 ? 1 : 0), month, dayOfYear - daysBeforeMarchMonth(marchMonth) + 1};
}

}  // namespace kovra::calendar
