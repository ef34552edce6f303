#include "calendar/years.hpp"


namespace kovra::calendar {

DayNumber firstDayOf(EraYear year) {
    if (year.era == Era::BC || year.era == Era::AD) return dayNumberOf(JulianDate{astronomicalYearOf(year), 1, 1});
    const CalendarId calendar = calendarOfEra(year.era);
    return *dayNumberInCalendar(calendar, *ownYearOf(calendar, year), 1, 1);
}

DaysOfDate daysOfDate(CalendarId calendar, EraYear year, int month, int day) {
    DaysOfDate result;
    if (year.era != Era::BC && year.era != Era::AD) {
        const std::optional<std::int64_t> own = ownYearOf(calendar, year);
        if (!own) return result;
        if (const auto found = dayNumberInCalendar(calendar, *own, month, day)) result.days[result.count++] = *found;
        return result;
    }
    // A Julian year holds at most 366 days, a calendar year at least 365: the
    // year of its January 1 and the next are all that can bear the date.
    const std::int64_t julianYear = astronomicalYearOf(year);
    const DayNumber first = dayNumberOf(JulianDate{julianYear, 1, 1});
    const DayNumber last = dayNumberOf(JulianDate{julianYear, 12, 31});
    const std::int64_t own = dateInCalendar(calendar, first).year;
    for (std::int64_t y = own; y <= own + 1; ++y) {
        const auto found = dayNumberInCalendar(calendar, y, month, day);
        if (found && *found >= first && *found <= last) result.days[result.count++] = *found;
    }
    return result;
}

}  // namespace kovra::calendar
