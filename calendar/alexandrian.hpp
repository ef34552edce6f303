// The Alexandrian (Coptic) fixed year: the twelve months of 30 days and five
// added days of the civil year, and a sixth added day in every year whose
// number in the era of Diocletian (Anno Martyrum) leaves 3 when divided by 4,
// so that 1 Thoth stays on Julian 29 August (30 August in the Julian year
// before a Julian leap year). 1 Thoth of 1 AM is Julian 29 August A.D. 284,
// JDN 1825030 (calendar/data/sources.md#the-alexandrian-year).
//
// The rule is run backwards before the reform: historians date the first
// sixth day to 22 B.C. (or place the reform in 26/25 B.C.); the first day on
// which the fixed and the wandering year differ is 29 August 22 B.C., JDN
// 1713628, the first sixth added day (the same section). Earlier dates are
// proleptic.
#pragma once

#include <cstdint>

#include "calendar/julian.hpp"
#include "calendar/julian_day_number.hpp"
#include "calendar/wandering_year.hpp"

namespace kovra::calendar {

inline constexpr DayNumber firstThothOfDiocletian = dayNumberOf(JulianDate{284, 8, 29});
inline constexpr DayNumber firstSixthAddedDay = dayNumberOf(JulianDate{-21, 8, 29});

struct AlexandrianDate {
    std::int64_t year = 0;  // Anno Martyrum; 0, -1, ... before 1 AM
    int month = 0;          // [1, 13], 13 for the added days
    int day = 0;            // [1, 30], [1, 6] in month 13
    friend bool operator==(const AlexandrianDate&, const AlexandrianDate&) = default;
};

constexpr bool hasSixthAddedDay(std::int64_t year) { return floorMod(year, 4) == 3; }

constexpr int alexandrianMonthLength(std::int64_t year, int month) {  // [5, 30]; month in [1, 13]
    return month == addedMonth ? (hasSixthAddedDay(year) ? 6 : 5) : monthDays;
}

constexpr bool isValid(const AlexandrianDate& date) {
    return date.month >= 1 && date.month <= addedMonth && date.day >= 1 &&
           date.day <= alexandrianMonthLength(date.year, date.month);
}

// The years before `year` with a sixth day number floor(year / 4). Exact for
// years within ±2.5 × 10^16, where 365 × year fits in 64 bits.
constexpr DayNumber dayNumberOf(const AlexandrianDate& date) {
    return firstThothOfDiocletian + 365 * (date.year - 1) + floorDiv(date.year, 4) + (date.month - 1) * monthDays +
           (date.day - 1);
}

// Exact for day numbers within ±2 × 10^18, where 4 × the days fit in 64 bits.
constexpr AlexandrianDate alexandrianDateOf(DayNumber dayNumber) {
    // Reingold and Dershowitz's coptic-from-fixed: 1461 days a 4-year cycle.
    const std::int64_t year = floorDiv(4 * (dayNumber - firstThothOfDiocletian) + 1463, 1461);
    const DayNumber dayOfYear = dayNumber - dayNumberOf(AlexandrianDate{year, 1, 1});  // [0, 365]
    const int month = static_cast<int>(dayOfYear / monthDays) + 1;                      // [1, 13]
    return {year, month, static_cast<int>(dayOfYear - (month - 1) * monthDays) + 1};   // [1, 30]
}

// Whether the day lies before the first sixth added day, where the fixed year
// is the rule run backwards (the `proleptic` mark of a result).
constexpr bool isBeforeAlexandrianReform(DayNumber dayNumber) { return dayNumber < firstSixthAddedDay; }

}  // namespace kovra::calendar
