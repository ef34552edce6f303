// The wandering year of 365 days, twelve months of 30 days and five added
// days (month 13), with no leap day: the Egyptian civil year and, with
// another epoch and other names, the Armenian year. A calendar of this form
// is its epoch, the day number of day 1 of month 1 of its year 1; years
// before its year 1 are counted on backwards as 0, -1, ...
#pragma once

#include <cstdint>

#include "calendar/julian_day_number.hpp"

namespace kovra::calendar {

inline constexpr int wanderingYearDays = 365;
inline constexpr int monthDays = 30;
inline constexpr int addedMonth = 13;  // the five (in the Alexandrian year at times six) added days

struct WanderingDate {
    std::int64_t year = 0;
    int month = 0;  // [1, 13]
    int day = 0;    // [1, 30], [1, 5] in month 13
    friend bool operator==(const WanderingDate&, const WanderingDate&) = default;
};

constexpr int wanderingMonthLength(int month) { return month == addedMonth ? 5 : monthDays; }  // [5, 30]

constexpr bool isValidWandering(const WanderingDate& date) {
    return date.month >= 1 && date.month <= addedMonth && date.day >= 1 && date.day <= wanderingMonthLength(date.month);
}

// Exact for years within ±2.5 × 10^16, where 365 × year fits in 64 bits.
constexpr DayNumber wanderingDayNumber(DayNumber epoch, const WanderingDate& date) {
    return epoch + (date.year - 1) * wanderingYearDays + (date.month - 1) * monthDays + (date.day - 1);
}

// Days within this many years of an epoch (the accepted days and far beyond)
// are dated in unsigned 32-bit arithmetic, counted from the first day of
// the window: a cheaper division than the 64-bit floor division, and one a
// loop over a column of days, told that they lie there, makes several at a
// time.
inline constexpr std::int64_t wanderingNearYears = 4'000'000;
inline constexpr DayNumber wanderingNearDays = wanderingNearYears * wanderingYearDays;  // < 2^31

constexpr WanderingDate wanderingDateOf(DayNumber epoch, DayNumber dayNumber) {
    const DayNumber days = dayNumber - epoch;
    if (days >= -wanderingNearDays && days < wanderingNearDays) {
        const auto fromFirst = static_cast<std::uint32_t>(days + wanderingNearDays);  // [0, 2^32)
        const std::uint32_t yearsBefore = fromFirst / wanderingYearDays;
        const std::uint32_t dayOfYear = fromFirst - yearsBefore * wanderingYearDays;  // [0, 364]
        return {static_cast<std::int64_t>(yearsBefore) - wanderingNearYears + 1, static_cast<int>(dayOfYear / monthDays) + 1,
                static_cast<int>(dayOfYear % monthDays) + 1};
    }
    const std::int64_t yearsBefore = floorDiv(days, wanderingYearDays);
    const int dayOfYear = static_cast<int>(days - yearsBefore * wanderingYearDays);  // [0, 364]
    return {yearsBefore + 1, dayOfYear / monthDays + 1, dayOfYear % monthDays + 1};  // [1, 13], [1, 30]
}

}  // namespace kovra::calendar
