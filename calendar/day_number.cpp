#include "calendar/day_number.hpp"

namespace kovra {

namespace {

// Floor division and its remainder: the calendars run on through year 0 into
// negative years, where truncating division would count the wrong way.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// Both calendars are reckoned in years that begin on March 1, so that the leap
// day ends the year and the month lengths from March on follow the closed form
// (153 * m + 2) / 5 for the days before month m (March = 0).
constexpr int daysBeforeMarchMonth(int marchMonth) { return (153 * marchMonth + 2) / 5; }  // [0, 337]

// Day number of March 1 before day 1 of the March-based year 0 (1 March, 1 B.C.):
// Julian 1721118, Gregorian 1721120.
constexpr DayNumber julianMarchEpoch = 1721117;
constexpr DayNumber gregorianMarchEpoch = 1721119;

}  // namespace

bool isLeapYear(CalendarKind kind, std::int64_t year) {
    if (floorMod(year, 4) != 0) return false;
    if (kind == CalendarKind::Julian) return true;
    return floorMod(year, 100) != 0 || floorMod(year, 400) == 0;
}

int daysInMonth(CalendarKind kind, std::int64_t year, int month) {
    static constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && isLeapYear(kind, year)) return 29;
    return lengths[static_cast<std::size_t>(month - 1)];
}

DayNumber dayNumberOf(CalendarKind kind, const CalendarDay& date) {
    const bool janFeb = date.month <= 2;
    const std::int64_t year = date.year - (janFeb ? 1 : 0);   // March-based year
    const int marchMonth = date.month + (janFeb ? 9 : -3);     // [0, 11]
    DayNumber days = 365 * year + floorDiv(year, 4) + daysBeforeMarchMonth(marchMonth) + date.day;
    if (kind == CalendarKind::Julian) return julianMarchEpoch + days;
    days += -floorDiv(year, 100) + floorDiv(year, 400);
    return gregorianMarchEpoch + days;
}

CalendarDay calendarDayOf(CalendarKind kind, DayNumber dayNumber) {
    // Days since March 1 of year 0, split into cycles of 4 years (Julian) or
    // 400 years (Gregorian), then years, then March-based months.
    std::int64_t year = 0;
    std::int64_t dayOfYear = 0;  // [0, 365]
    if (kind == CalendarKind::Julian) {
        const DayNumber days = dayNumber - julianMarchEpoch - 1;
        const std::int64_t cycle = floorDiv(days, 1461);
        const std::int64_t dayOfCycle = days - cycle * 1461;                   // [0, 1460]
        const std::int64_t yearOfCycle = (dayOfCycle - dayOfCycle / 1460) / 365;  // [0, 3]
        year = cycle * 4 + yearOfCycle;
        dayOfYear = dayOfCycle - 365 * yearOfCycle;
    } else {
        const DayNumber days = dayNumber - gregorianMarchEpoch - 1;
        const std::int64_t cycle = floorDiv(days, 146097);
        const std::int64_t dayOfCycle = days - cycle * 146097;  // [0, 146096]
        const std::int64_t yearOfCycle =                          // [0, 399]
            (dayOfCycle - dayOfCycle / 1460 + dayOfCycle / 36524 - dayOfCycle / 146096) / 365;
        year = cycle * 400 + yearOfCycle;
        dayOfYear = dayOfCycle - (365 * yearOfCycle + yearOfCycle / 4 - yearOfCycle / 100);
    }
    const int marchMonth = static_cast<int>((5 * dayOfYear + 2) / 153);  // [0, 11]
    const int day = static_cast<int>(dayOfYear) - daysBeforeMarchMonth(marchMonth) + 1;
    const int month = marchMonth < 10 ? marchMonth + 3 : marchMonth - 9;
    return {year + (month <= 2 ? 1 : 0), month, day};
}

int weekdayOf(DayNumber dayNumber) {
    // Day number 0 was a Monday.
    return static_cast<int>(floorMod(dayNumber + 1, 7));
}

EgyptianDay egyptianDayOf(DayNumber dayNumber) {
    const DayNumber days = dayNumber - firstThothOfNabonassar;
    const std::int64_t yearsBefore = floorDiv(days, egyptianYearLength);
    const int dayOfYear = static_cast<int>(days - yearsBefore * egyptianYearLength);  // [0, 364]
    return {yearsBefore + 1, dayOfYear / 30 + 1, dayOfYear % 30 + 1};
}

DayNumber dayNumberOf(const EgyptianDay& date) {
    return firstThothOfNabonassar + (date.year - 1) * egyptianYearLength + (date.month - 1) * 30 +
           (date.day - 1);
}

}  // namespace kovra
