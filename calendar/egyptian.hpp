// The Egyptian civil calendar, the wandering year of 365 days, with its years
// counted in the era of Nabonassar. 1 Thoth of Nabonassar year 1 is Julian
// 26 February 747 B.C., JDN 1448638 (calendar/data/sources.md#the-epochs,
// after the Almagest's era).
#pragma once

#include <cstdint>

#include "calendar/julian.hpp"
#include "calendar/julian_day_number.hpp"
#include "calendar/wandering_year.hpp"

namespace kovra::calendar {

inline constexpr DayNumber firstThothOfNabonassar = dayNumberOf(JulianDate{-746, 2, 26});

struct EgyptianDate {
    std::int64_t year = 0;  // Nabonassar; 0, -1, ... before year 1
    int month = 0;          // [1, 13]: the three seasons' twelve months, then the five added days
    int day = 0;            // [1, 30], [1, 5] in month 13
    friend bool operator==(const EgyptianDate&, const EgyptianDate&) = default;
};

constexpr bool isValid(const EgyptianDate& date) { return isValidWandering({date.year, date.month, date.day}); }

constexpr DayNumber dayNumberOf(const EgyptianDate& date) {
    return wanderingDayNumber(firstThothOfNabonassar, {date.year, date.month, date.day});
}

constexpr EgyptianDate egyptianDateOf(DayNumber dayNumber) {
    const WanderingDate date = wanderingDateOf(firstThothOfNabonassar, dayNumber);
    return {date.year, date.month, date.day};
}

}  // namespace kovra::calendar
