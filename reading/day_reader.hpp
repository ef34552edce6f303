// The DAY of a date, and a day named whole in the place of MONTH DAY.
#pragma once

#include <string_view>

#include "calendar/calendars.hpp"
#include "reading/reading.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {

// A day of the month of that calendar (Egyptian, Alexandrian or Armenian):
// 1..30; in month 13 1..5, 1..6 in the Alexandrian year (whether its year has
// the sixth is the question's to check). month in [1, 13].
Reading<int> readDayOf(calendar::CalendarId calendar, std::string_view text, int month);
// DAY as above, or the night between two days of the month, "29/30": the
// evening's day, and `night` set. The morning's day is the next of the
// same month.
struct NightReading {
    Reading<int> day;
    bool night = false;
};
NightReading readNightOrDayOf(calendar::CalendarId calendar, std::string_view text, int month);
// Whether a word has the form of a day or a night: digits, or digits, "/"
// and digits.
bool isDayShaped(std::string_view word);
// The same for the Egyptian year.
Reading<int> readEgyptianDay(std::string_view text, int month);
// A day of the month in the Julian or Gregorian calendar (`kind`) and a B.C.
// or A.D. year (February 29 only in its leap years). month in [1, 12].
Reading<int> readCalendarDay(std::string_view text, calendar::CalendarId kind, calendar::EraYear year, int month);

struct MonthDay {
    int month = 0;  // [1, 13]
    int day = 0;    // [1, 30]
    friend bool operator==(const MonthDay&, const MonthDay&) = default;
};

// A day named whole: MONTH DAY ("II Peret 15", "Epag. 3", "epagomenal 3",
// "Thoth 1", "Thoth 29/30" for a night), DAY MONTH ("17 Tybi"), or an added day's name ("Birth of Seth";
// the Alexandrian "Sixth Epagomenal Day"). The month is named, not
// numbered ("14 1" is none); where both orders read, the month comes first.
struct WholeDayReading {
    Reading<MonthDay> day;
    bool night = false;  // MONTH DAY/DAY: the night from `day` to the next
};
WholeDayReading readWholeDay(calendar::CalendarId calendar, std::string_view text);
// Whether a text names a day, well or not: a day read, or one whose fault
// (formOf in reading/faults.hpp) is in a day named by its month and a
// number ("II Peret 31"), so that what is wrong is the day, as its message says.
inline bool namesADay(const WholeDayReading& day) {
    return day.day.value.has_value() || formOf(day.day.fault) == FaultForm::namedDay;
}

}  // namespace kovra::command
