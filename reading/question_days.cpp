#include "reading/question_days.hpp"

#include "reading/year_reader.hpp"

namespace kovra::command {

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
