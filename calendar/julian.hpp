// The Julian calendar, proleptic before its introduction and also for the
// years 45 B.C. to A.D. 8, whose leap years were at first misplaced in
// practice. Years are astronomical: 1 B.C. is 0, 2 B.C. is -1.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/julian_day_number.hpp"

namespace kovra::calendar {

struct JulianDate {
    std::int64_t year = 0;  // astronomical
    int month = 0;          // [1, 12]
    int day = 0;            // [1, 31]
    friend bool operator==(const JulianDate&, const JulianDate&) = default;
};

// The months of a common year, shared with the Gregorian calendar.
inline constexpr std::array<int, 12> commonMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The years are reckoned from March 1, so that the leap day ends them and the
// days before March-based month m (March = 0) follow (153 m + 2) / 5.
constexpr int daysBeforeMarchMonth(int marchMonth) { return (153 * marchMonth + 2) / 5; }  // [0, 337]
constexpr int marchMonthOf(int month) { return month > 2 ? month - 3 : month + 9; }        // [0, 11]
constexpr int monthOfMarchMonth(int marchMonth) { return marchMonth < 10 ? marchMonth + 3 : marchMonth - 9; }  // [1, 12]

constexpr bool isJulianLeapYear(std::int64_t year) { return floorMod(year, 4) == 0; }

constexpr int julianMonthLength(std::int64_t year, int month) {  // [28, 31]; month in [1, 12]
    return month == 2 && isJulianLeapYear(year) ? 29 : commonMonthLengths[static_cast<std::size_t>(month - 1)];
}

constexpr bool isValid(const JulianDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= julianMonthLength(date.year, date.month);
}

// Days from March 1 of the March-based year 0 (1 B.C.) to the date; exact
// for years within ±2.5 × 10^16, where 365 × year fits in 64 bits.
constexpr std::int64_t julianDaysFromMarchOfYearZero(const JulianDate& date) {
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);  // March-based
    return 365 * year + floorDiv(year, 4) + daysBeforeMarchMonth(marchMonthOf(date.month)) + date.day - 1;
}

// Day 0 of the Julian Day Number is 1 January 4713 B.C. (Julian), so March 1,
// 1 B.C. is day 1721118.
inline constexpr DayNumber julianMarchEpoch = -julianDaysFromMarchOfYearZero(JulianDate{-4712, 1, 1});

// Exact for years within ±2.5 × 10^16.
constexpr DayNumber dayNumberOf(const JulianDate& date) {
    return julianMarchEpoch + julianDaysFromMarchOfYearZero(date);
}

// The date of day [0, 1460] of a 4-year cycle that begins on March 1 of a
// year before a leap year, its year counted from the cycle's first (0 to 4:
// January and February belong to the year after the March they follow).
constexpr JulianDate dateInJulianCycle(int dayOfCycle) {
    const int yearOfCycle = (dayOfCycle - dayOfCycle / 1460) / 365;  // [0, 3]
    const int dayOfYear = dayOfCycle - 365 * yearOfCycle;            // [0, 365]
    const int marchMonth = (5 * dayOfYear + 2) / 153;                // [0, 11]
    const int month = monthOfMarchMonth(marchMonth);                 // [1, 12]
    return {yearOfCycle + (month <= 2 ? 1 : 0), month, dayOfYear - daysBeforeMarchMonth(marchMonth) + 1};
}

// The dates of every day of the cycle, year << 9 | month << 5 | day, made
// from the arithmetic above when the program is compiled: for the dates of
// a whole array of days a look-up costs a third of the arithmetic's three
// divisions (2.7 against 8.5 ns a date, BENCHMARKS.md).
inline constexpr std::array<std::uint16_t, 1461> julianCycleDates = [] {
    std::array<std::uint16_t, 1461> dates{};
    for (int day = 0; day < 1461; ++day) {
        const JulianDate date = dateInJulianCycle(day);
        dates[static_cast<std::size_t>(day)] = static_cast<std::uint16_t>(date.year << 9 | date.month << 5 | date.day);
    }
    return dates;
}();

// Exact for day numbers within ±9 × 10^18 (the 64-bit range less the epoch).
constexpr JulianDate julianDateOf(DayNumber dayNumber) {
    const DayNumber days = dayNumber - julianMarchEpoch;  // from March 1, 1 B.C.
    const std::int64_t cycle = floorDiv(days, 1461);      // 4-year cycles
    const unsigned date = julianCycleDates[static_cast<std::size_t>(days - cycle * 1461)];
    return {cycle * 4 + (date >> 9), static_cast<int>(date >> 5 & 15), static_cast<int>(date & 31)};
}

}  // namespace kovra::calendar
