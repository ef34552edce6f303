// The names that the commands use today for day numbers, kept as thin
// forwards to the calendar family (julian_day_number.hpp, julian.hpp,
// gregorian.hpp, egyptian.hpp) until their callers move to it.
//
// Years are astronomical here: 1 B.C. is 0, 2 B.C. is -1.
#pragma once

#include <cstdint>

#include "calendar/egyptian.hpp"
#include "calendar/julian_day_number.hpp"
#include "calendar/wandering_year.hpp"

namespace kovra {

using DayNumber = calendar::DayNumber;

// A date of the Julian or the proleptic Gregorian calendar.
struct CalendarDay {
    std::int64_t year = 0;  // astronomical
    int month = 0;          // 1..12
    int day = 0;            // 1..31
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

// A date of the Egyptian civil calendar in the era of Nabonassar.
struct EgyptianDay {
    std::int64_t year = 0;
    int month = 0;  // 1..12, 13 for the epagomenal days
    int day = 0;    // 1..30, 1..5 in month 13
    friend bool operator==(const EgyptianDay&, const EgyptianDay&) = default;
};

enum class CalendarKind { Julian, Gregorian };

using calendar::firstThothOfNabonassar;
inline constexpr int egyptianYearLength = calendar::wanderingYearDays;
using calendar::weekdayName;
using calendar::weekdayOf;

bool isLeapYear(CalendarKind kind, std::int64_t year);
// 28..31; 0 for a month outside 1..12.
int daysInMonth(CalendarKind kind, std::int64_t year, int month);

// The month and day must form a real date of that calendar.
DayNumber dayNumberOf(CalendarKind kind, const CalendarDay& date);
CalendarDay calendarDayOf(CalendarKind kind, DayNumber dayNumber);

EgyptianDay egyptianDayOf(DayNumber dayNumber);
// The month and day must form a real Egyptian date.
DayNumber dayNumberOf(const EgyptianDay& date);

}  // namespace kovra
