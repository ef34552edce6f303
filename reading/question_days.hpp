// The days a date question names, from the table of calendars
// (calendar/years.hpp daysOfDate): for a year of the calendar's own era one
// day, or none where that year lacks the day; for a Julian year every day of
// that Julian year that bears the date.
#pragma once

#include <string>

#include "calendar/years.hpp"
#include "reading/questions.hpp"

namespace kovra::command {

using QuestionDays = calendar::DaysOfDate;

// question.month and question.day form a date of the calendar's months;
// question.year is a Julian year, a Gregorian one or one of the calendar's
// eras. An emperor's regnal date names its one day, or none where his count
// lacks it (calendar::dayOfRegnalDate says why). The evening's days of a
// night.
QuestionDays daysOf(const DateQuestion& question);

// "Julian January 1, 4299 B.C.": the day in the Julian or Gregorian calendar (`kind`).
std::string dateText(calendar::CalendarId kind, calendar::DayNumber dayNumber);

// "Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D.": the
// accepted days (calendar::firstAcceptedDay, lastAcceptedDay) in the Julian
// or Gregorian calendar.
std::string acceptedDaysText(calendar::CalendarId kind);

}  // namespace kovra::command
