// The questions of the two commands (reading/questions.hpp) from the texts
// of their fields: convert's MONTH DAY YEAR or a day named whole and YEAR,
// egyptian's YEAR MONTH DAY of a Julian or Gregorian date, a day number, or
// an ISO 8601 date. Each field is read and checked; the first error wins,
// in the order of the fields.
#pragma once

#include <string_view>

#include "calendar/calendars.hpp"
#include "reading/questions.hpp"
#include "reading/reading.hpp"

namespace kovra::command {

// A date of that calendar (Egyptian, Alexandrian or Armenian) in a YEAR
// (reading/year_reader.hpp). The question names at least one day, and every
// day it names lies within the accepted days.
Reading<DateQuestion> readDateQuestion(calendar::CalendarId calendar, std::string_view month, std::string_view day,
                                       std::string_view year);
// The same with a day named whole in the place of MONTH DAY (reading/day_reader.hpp).
Reading<DateQuestion> readWholeDayQuestion(calendar::CalendarId calendar, std::string_view wholeDay,
                                           std::string_view year);

// A Julian or Gregorian date (`kind`), YEAR as for a Julian year (with its era or its
// sign); the day must be one of the accepted days (in the Gregorian calendar
// November 28, 4300 B.C. to January 14, 2200 A.D.).
Reading<DayQuestion> readCalendarDayQuestion(calendar::CalendarId calendar, calendar::CalendarId kind,
                                             std::string_view year,
                                             std::string_view month, std::string_view day);
// A Julian Day Number of an accepted day: digits only.
Reading<DayQuestion> readDayNumberQuestion(calendar::CalendarId calendar, std::string_view text);
// A proleptic Gregorian date as ISO 8601 writes it, YYYY-MM-DD, its year
// astronomical (0000 is 1 B.C.) and, outside 0000 to 9999, with a sign and
// at least four digits ("-0746-02-18"); a year of four digits may carry a
// sign too.
Reading<DayQuestion> readIsoDayQuestion(calendar::CalendarId calendar, std::string_view text);

// "-0746-02-18": the ISO 8601 form of a proleptic Gregorian date.
std::string isoDateText(std::int64_t astronomicalYear, int month, int day);

}  // namespace kovra::command
