#include "calendar/day_number.hpp"

#include "calendar/gregorian.hpp"
#include "calendar/julian.hpp"

namespace kovra {

bool isLeapYear(CalendarKind kind, std::int64_t year) {
    return kind == CalendarKind::Julian ? calendar::isJulianLeapYear(year) : calendar::isGregorianLeapYear(year);
}

int daysInMonth(CalendarKind kind, std::int64_t year, int month) {
    if (month < 1 || month > 12) return 0;
    return kind == CalendarKind::Julian ? calendar::julianMonthLength(year, month)
                                        : calendar::gregorianMonthLength(year, month);
}

DayNumber dayNumberOf(CalendarKind kind, const CalendarDay& date) {
    return kind == CalendarKind::Julian ? calendar::dayNumberOf(calendar::JulianDate{date.year, date.month, date.day})
                                        : calendar::dayNumberOf(calendar::GregorianDate{date.year, date.month, date.day});
}

CalendarDay calendarDayOf(CalendarKind kind, DayNumber dayNumber) {
    if (kind == CalendarKind::Julian) {
        const calendar::JulianDate date = calendar::julianDateOf(dayNumber);
        return {date.year, date.month, date.day};
    }
    const calendar::GregorianDate date = calendar::gregorianDateOf(dayNumber);
    return {date.year, date.month, date.day};
}

EgyptianDay egyptianDayOf(DayNumber dayNumber) {
    const calendar::EgyptianDate date = calendar::egyptianDateOf(dayNumber);
    return {date.year, date.month, date.day};
}

DayNumber dayNumberOf(const EgyptianDay& date) {
    return calendar::dayNumberOf(calendar::EgyptianDate{date.year, date.month, date.day});
}

}  // namespace kovra
