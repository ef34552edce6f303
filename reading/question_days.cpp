#include "reading/question_days.hpp"

#include "calendar/calendars.hpp"

namespace kovra::command {

namespace {

using calendar::CalendarId;
using calendar::DayNumber;
using calendar::Era;

std::int64_t yearOfDay(CalendarId id, DayNumber dayNumber) {
    switch (id) {
        case CalendarId::Alexandrian: return calendar::alexandrianDateOf(dayNumber).year;
        case CalendarId::Armenian: return calendar::armenianDateOf(dayNumber).year;
        default: return calendar::egyptianDateOf(dayNumber).year;
    }
}

}  // namespace

DayNumber firstAcceptedDay() {
    return calendar::dayNumberOf(calendar::JulianDate{calendar::firstAcceptedAstronomicalYear, 1, 1});
}
DayNumber lastAcceptedDay() {
    return calendar::dayNumberOf(calendar::JulianDate{calendar::lastAcceptedAstronomicalYear, 12, 31});
}

QuestionDays daysOf(const DateQuestion& question) {
    QuestionDays result;
    const calendar::EraYear year = question.year;
    if (year.era != Era::BC && year.era != Era::AD) {
        const std::int64_t own = year.era == Era::Philip ? calendar::nabonassarYearOfPhilip(year.number) : year.number;
        if (const auto day = calendar::dayNumberInCalendar(question.calendar, own, question.month, question.day)) {
            result.days[result.count++] = *day;
        }
        return result;
    }
    // A Julian year holds at most 366 days, a calendar year at least 365: the
    // year of its January 1 and the next are all that can bear the date.
    const std::int64_t julianYear = calendar::astronomicalYearOf(year);
    const DayNumber first = calendar::dayNumberOf(calendar::JulianDate{julianYear, 1, 1});
    const DayNumber last = calendar::dayNumberOf(calendar::JulianDate{julianYear, 12, 31});
    const std::int64_t own = yearOfDay(question.calendar, first);
    for (std::int64_t y = own; y <= own + 1; ++y) {
        const auto day = calendar::dayNumberInCalendar(question.calendar, y, question.month, question.day);
        if (day && *day >= first && *day <= last) result.days[result.count++] = *day;
    }
    return result;
}

}  // namespace kovra::command
