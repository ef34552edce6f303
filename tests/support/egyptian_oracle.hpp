// An independent reckoning of Egyptian civil dates, for checking the calendar
// engine and the whole program against. It works from first principles only:
//
//  - 1 Thoth (month 1, day 1) of Egyptian year 1 is Julian Day Number 1448638,
//    Julian February 26, 747 B.C. (astronomical year -746);
//  - every Egyptian civil year has 365 days: twelve months of 30 days, then
//    the five epagomenal days (month 13);
//  - in a given Julian year the Egyptian date falls on the first day of that
//    year that bears it (a date that falls on both January 1 and December 31
//    of a leap year gives January 1);
//  - calendar dates of a day number come from published algorithms: Meeus'
//    breakdown for the Julian calendar (Astronomical Algorithms, ch. 7) and
//    Fliegel and Van Flandern's for the proleptic Gregorian calendar.
//
// Years are astronomical (1 B.C. is 0, 2 B.C. is -1). Plain integers only,
// valid for day numbers from 0 to well past 10^8.
#pragma once

#include <cmath>
#include <cstdint>

namespace kovra::oracle {

struct CalendarDate {
    std::int64_t year = 0;  // astronomical
    int month = 0;          // 1..12
    int day = 0;            // 1..31
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct EgyptianDate {
    std::int64_t dayNumber = 0;  // Julian Day Number
    CalendarDate julian;
    CalendarDate gregorian;
};

inline constexpr std::int64_t firstThothDayNumber = 1448638;  // 1 Thoth, Egyptian year 1
inline constexpr std::int64_t egyptianYearDays = 365;

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// Julian January 1 of an astronomical year: January 1, 1 A.D. is day 1721424,
// and every year before it that is divisible by 4 had 366 days.
constexpr std::int64_t julianJanuaryFirst(std::int64_t year) {
    return 1721424 + 365 * (year - 1) + floorDiv(year - 1, 4);
}

// Meeus, for the Julian calendar (A = Z), in exact integer arithmetic:
// 365.25 and 30.6001 scaled to 36525/100 and 306001/10000.
constexpr CalendarDate julianFromDayNumber(std::int64_t dayNumber) {
    const std::int64_t b = dayNumber + 1524;
    const std::int64_t c = floorDiv(100 * b - 12210, 36525);
    const std::int64_t d = floorDiv(36525 * c, 100);
    const std::int64_t e = floorDiv(10000 * (b - d), 306001);
    const int day = static_cast<int>(b - d - floorDiv(306001 * e, 10000));
    const int month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    return {month > 2 ? c - 4716 : c - 4715, month, day};
}

// Fliegel and Van Flandern, "A Machine Algorithm for Processing Calendar
// Dates", Communications of the ACM 11 (1968), p. 657: the proleptic
// Gregorian date of a day number, by a route of its own (not the March-based
// cycles of the calendar's code). The algorithm is made for day numbers of at
// least 0; earlier ones are moved on by whole 400-year cycles first.
constexpr CalendarDate gregorianFromDayNumber(std::int64_t dayNumber) {
    constexpr std::int64_t cyclesAhead = 1000;  // 400 000 years
    std::int64_t l = dayNumber + cyclesAhead * 146097 + 68569;
    const std::int64_t n = floorDiv(4 * l, 146097);
    l = l - floorDiv(146097 * n + 3, 4);
    std::int64_t i = floorDiv(4000 * (l + 1), 1461001);
    l = l - floorDiv(1461 * i, 4) + 31;
    std::int64_t j = floorDiv(80 * l, 2447);
    const int day = static_cast<int>(l - floorDiv(2447 * j, 80));
    l = floorDiv(j, 11);
    j = j + 2 - 12 * l;
    i = 100 * (n - 49) + i + l;
    return {i - 400 * cyclesAhead, static_cast<int>(j), day};
}

// Egyptian month 1..13 and day 1..30 (1..5 in month 13), in the Julian year
// `astronomicalYear`.
constexpr EgyptianDate egyptianDateIn(int month, int day, std::int64_t astronomicalYear) {
    const std::int64_t dayOfEgyptianYear = (month - 1) * 30 + (day - 1);  // 0..364
    const std::int64_t januaryFirst = julianJanuaryFirst(astronomicalYear);
    const std::int64_t daysAfterJanuaryFirst =
        floorMod(firstThothDayNumber + dayOfEgyptianYear - januaryFirst, egyptianYearDays);
    const std::int64_t dayNumber = januaryFirst + daysAfterJanuaryFirst;
    return {dayNumber, julianFromDayNumber(dayNumber), gregorianFromDayNumber(dayNumber)};
}

// Years far beyond the day numbers that 64 bits hold. Every finite float is
// below 2^128, so a whole one is held exactly by a 128-bit unsigned integer;
// 1,460 Julian years are 1,461 Egyptian years (533,265 days), so the Julian
// date of an Egyptian date depends only on the year modulo 1460.
__extension__ typedef unsigned __int128 Whole128;

// The whole number a float of at least 0 stores, exactly.
inline Whole128 wholeValueOf(float whole) {
    if (whole < 0x1p63f) return static_cast<Whole128>(static_cast<std::uint64_t>(whole));
    int exponent = 0;
    const float fraction = std::frexp(whole, &exponent);  // whole = fraction * 2^exponent
    return static_cast<Whole128>(static_cast<std::uint64_t>(std::ldexp(fraction, 24))) << (exponent - 24);
}

inline constexpr std::int64_t julianCycleYears = 1460;
static_assert(julianCycleYears * 365 + julianCycleYears / 4 == 1461 * egyptianYearDays);

// The Julian month and day on which the Egyptian date falls in the year that
// a year index of any size names (index = astronomical year + 4412).
inline CalendarDate julianDateInYearOfIndex(int month, int day, Whole128 yearIndex) {
    const auto inCycle = static_cast<std::int64_t>(yearIndex % julianCycleYears);
    const std::int64_t year = floorMod(inCycle - 4412, julianCycleYears);
    const CalendarDate date = egyptianDateIn(month, day, year).julian;
    return {0, date.month, date.day};
}

}  // namespace kovra::oracle
