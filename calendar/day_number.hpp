// Day numbers: the Julian Day Number of a Julian or proleptic Gregorian
// calendar date and back, the weekday, and the Egyptian civil date with its
// year in the era of Nabonassar. Whole numbers only, no rounding anywhere.
//
// Years are astronomical here: 1 B.C. is 0, 2 B.C. is -1. The formulas hold
// for every day number from -10^12 to 10^12 (floor division throughout), far
// beyond the years the program accepts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kovra {

using DayNumber = std::int64_t;

// A date of the Julian or the proleptic Gregorian calendar.
struct CalendarDay {
    std::int64_t year = 0;  // astronomical
    int month = 0;          // 1..12
    int day = 0;            // 1..31
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

// A date of the Egyptian civil calendar in the era of Nabonassar. Years before
// the era's first are counted on backwards as 0, -1, -2, ...
struct EgyptianDay {
    std::int64_t year = 0;
    int month = 0;  // 1..12, 13 for the epagomenal days
    int day = 0;    // 1..30, 1..5 in month 13
    friend bool operator==(const EgyptianDay&, const EgyptianDay&) = default;
};

enum class CalendarKind { Julian, Gregorian };

// 1 Thoth of Egyptian year 1: Julian February 26, 747 B.C.
inline constexpr DayNumber firstThothOfNabonassar = 1448638;
inline constexpr int egyptianYearLength = 365;

// Indexed by weekdayOf: 0 is Sunday.
inline constexpr std::array<std::string_view, 7> weekdayName = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

bool isLeapYear(CalendarKind kind, std::int64_t year);
// 28..31; 0 for a month outside 1..12.
int daysInMonth(CalendarKind kind, std::int64_t year, int month);

// The month and day must form a real date of that calendar.
DayNumber dayNumberOf(CalendarKind kind, const CalendarDay& date);
CalendarDay calendarDayOf(CalendarKind kind, DayNumber dayNumber);

// 0 (Sunday) .. 6 (Saturday).
int weekdayOf(DayNumber dayNumber);

EgyptianDay egyptianDayOf(DayNumber dayNumber);
// The month and day must form a real Egyptian date.
DayNumber dayNumberOf(const EgyptianDay& date);

}  // namespace kovra
