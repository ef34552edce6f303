#include "reading/question_days.hpp"

#include "calendar/emperors.hpp"
#include "calendar/gregorian.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {

QuestionDays daysOf(const DateQuestion& question) {
    QuestionDays result;
    if (question.emperor != nullptr) {
        const calendar::RegnalDay found =
            calendar::dayOfRegnalDate(*question.emperor, question.emperorYear, question.month, question.day);
        if (found.error == calendar::RegnalDateError::none) result.days[result.count++] = found.day;
        return result;
    }
    if (!question.gregorianYear) {
        return calendar::daysOfDate(question.calendar, question.year, question.month, question.day);
    }
    // A Gregorian year holds at most 366 days: the years of the calendar
    // that hold its January 1 and the next are all that can bear the date.
    const std::int64_t year = calendar::astronomicalYearOf(question.year);
    const calendar::DayNumber first = calendar::dayNumberOf(calendar::GregorianDate{year, 1, 1});
    const calendar::DayNumber last = calendar::dayNumberOf(calendar::GregorianDate{year, 12, 31});
    const std::int64_t own = calendar::dateInCalendar(question.calendar, first).year;
    for (std::int64_t y = own; y <= own + 1; ++y) {
        const auto found = calendar::dayNumberInCalendar(question.calendar, y, question.month, question.day);
        if (found && *found >= first && *found <= last) result.days[result.count++] = *found;
    }
    return result;
}

std::string dateText(calendar::CalendarId kind, calendar::DayNumber dayNumber) {
    const calendar::CalendarInfo& info = calendar::calendarInfo(kind);
    const calendar::CalendarDate date = info.dateOf(dayNumber);
    return std::string(info.title) + " " + std::string(info.nameColumns[0].names[static_cast<std::size_t>(date.month - 1)]) +
           " " + std::to_string(date.day) + ", " + yearText(calendar::eraYearOfAstronomical(date.year));
}

std::string acceptedDaysText(calendar::CalendarId kind) {
    return dateText(kind, calendar::firstAcceptedDay) + " to " + dateText(kind, calendar::lastAcceptedDay);
}

}  // namespace kovra::command
