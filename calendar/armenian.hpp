// The Armenian calendar: the wandering year of 365 days (twelve months of 30
// days and the five added days, Aweleacʿ), without the later reform's sixth
// day. 1 Navasard of year 1 is Julian 11 July A.D. 552, JDN 1922868
// (calendar/data/sources.md#the-armenian-months).
#pragma once

#include <cstdint>

#include "calendar/julian.hpp"
#include "calendar/julian_day_number.hpp"
#include "calendar/wandering_year.hpp"

namespace kovra::calendar {

inline constexpr DayNumber firstNavasardOfArmenianEra = dayNumberOf(JulianDate{552, 7, 11});

struct ArmenianDate {
    std::int64_t year = 0;  // of the Armenian era; 0, -1, ... before year 1
    int month = 0;          // [1, 13], 13 for the added days
    int day = 0;            // [1, 30], [1, 5] in month 13
    friend bool operator==(const ArmenianDate&, const ArmenianDate&) = default;
};

constexpr bool isValid(const ArmenianDate& date) { return isValidWandering({date.year, date.month, date.day}); }

constexpr DayNumber dayNumberOf(const ArmenianDate& date) {
    return wanderingDayNumber(firstNavasardOfArmenianEra, {date.year, date.month, date.day});
}

constexpr ArmenianDate armenianDateOf(DayNumber dayNumber) {
    const WanderingDate date = wanderingDateOf(firstNavasardOfArmenianEra, dayNumber);
    return {date.year, date.month, date.day};
}

}  // namespace kovra::calendar
