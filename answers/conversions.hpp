// The two questions answered: a date of the Egyptian, Alexandrian or
// Armenian year to the day(s) it falls on, and a day to its date in one of
// them. Each day comes with all its names: its date in the asked calendar
// and in the Egyptian civil year, the Julian and Gregorian dates, the day
// number and the weekday.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "calendar/calendars.hpp"
#include "reading/questions.hpp"

namespace kovra::command {

// A date of the asked calendar, its year counted in that calendar's era
// (Nabonassar, Diocletian or Armenian).
struct CalendarDate {
    std::int64_t year = 0;
    int month = 0;  // [1, 13]
    int day = 0;    // [1, 30]; [1, 6] in month 13
};

struct DayRecord {
    calendar::CalendarId calendar = calendar::CalendarId::Egyptian;
    CalendarDate date;                 // in `calendar`
    calendar::EgyptianDate egyptian;   // the civil year's date, in the era of Nabonassar
    calendar::JulianDate julian;       // astronomical year
    calendar::GregorianDate gregorian; // astronomical year
    calendar::DayNumber dayNumber = 0;
    int weekday = 0;                   // 0 = Sunday
};

// One day, or two: a date of a wandering year that falls on January 1 of a
// Julian leap year comes round again on December 31 of the same year, 365
// days later (in the Alexandrian year only 5 Tybi does). None: a sixth added
// day that the asked year lacks, or the Alexandrian 5 Tybi in the Julian
// year before a leap year (its 5 Tybi fall on the December 31 before and
// the January 1 after).
struct ConvertAnswer {
    DateQuestion question;
    std::array<DayRecord, 2> days{};
    std::size_t dayCount = 0;
    std::span<const DayRecord> dates() const { return {days.data(), dayCount}; }
};

// An Egyptian date in a Julian year goes through the dialogue's own engine,
// so that the dates are the dialogue's; every other question through the
// calendar family.
ConvertAnswer answerDate(const DateQuestion& question);
// The same answers, an Egyptian date in a Julian year by the day-number
// arithmetic too: the batch's, for its millions of lines. The two agree on
// every date of every accepted year, as the conversion tests show. The
// answer is one the batch keeps from line to line: made anew for each line,
// its two days would be cleared each time, which costs more than finding them.
void answerDateByDayNumbers(const DateQuestion& question, ConvertAnswer& answer);
DayRecord answerDay(const DayQuestion& question);

// The record of a day number in a calendar, from the day-number arithmetic alone.
DayRecord dayRecordOf(calendar::CalendarId calendar, calendar::DayNumber dayNumber);

}  // namespace kovra::command
