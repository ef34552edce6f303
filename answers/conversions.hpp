// The two questions answered: a date of the Egyptian, Alexandrian or
// Armenian year to the day(s) it falls on, and a day to its date in one of
// them. Each day comes with all its names: its date in the asked calendar
// and in the Egyptian civil year, the Julian and Gregorian dates, the day
// number and the weekday.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "calendar/calendars.hpp"
#include "calendar/emperors.hpp"
#include "reading/questions.hpp"

namespace kovra::command {

// A date of the asked calendar, its year counted in that calendar's own era.
using calendar::CalendarDate;

// The reign of the Canon that holds a day's Egyptian year: its place in the
// Canon's table and the year of the reign; none outside the Canon's span.
struct ReignOfDay {
    std::int16_t index = -1;  // [0, 907) in calendar::canonOfKingsRows, -1 for none
    std::int64_t year = 0;    // [1, ...)
    bool present() const { return index >= 0; }
};

// The most counts of the emperors that one day carries: in April A.D. 193
// (Commodus's count run to its year's end, Pertinax, Didius Julianus,
// Pescennius Niger, Septimius Severus). The answers' tests check every day
// of the table against it.
inline constexpr std::size_t kMostEmperorsOfDay = 5;

// The emperors' regnal years a day carries as the documents of Roman Egypt
// count them, in the Alexandrian year (calendar/emperors.hpp), in the table's
// order: not the Canon's reign, whose years are wandering years.
struct EmperorsOfDay {
    struct Count {
        std::uint8_t index = 0;  // [0, 66) in calendar::romanEmperors
        std::int16_t year = 0;   // [1, 60)
    };
    std::array<Count, kMostEmperorsOfDay> counts{};
    std::uint8_t count = 0;  // [0, kMostEmperorsOfDay]
    bool empty() const { return count == 0; }
    const calendar::Emperor& emperor(std::size_t k) const { return calendar::romanEmperors[counts[k].index]; }
};
EmperorsOfDay emperorsOfDay(calendar::DayNumber day);

// A day's part in a night between two days ("Thoth 29/30"): the evening's
// day, or the morning's, the next; none outside a night's answer.
enum class NightPart : std::uint8_t { None, Evening, Morning };

// Everything a writer writes of a day, complete: the writers only format.
struct DayRecord {
    calendar::CalendarId calendar = calendar::CalendarId::Egyptian;
    CalendarDate date;                 // in `calendar`
    calendar::EgyptianDate egyptian;   // the civil year's date, in the era of Nabonassar
    calendar::JulianDate julian;       // astronomical year
    calendar::GregorianDate gregorian; // astronomical year
    calendar::DayNumber dayNumber = 0;
    int weekday = 0;                   // 0 = Sunday
    std::optional<std::int64_t> philipYear;  // from the era's first year on
    ReignOfDay reign;
    EmperorsOfDay emperors;
    int addedDayName = 0;  // the day's name in the calendar's addedDayNames, counted from 1; 0 for none
    bool proleptic = false;  // before the calendar's rule began (calendar::CalendarInfo::prolepticBefore)
    NightPart night = NightPart::None;
};

// One day, or two: a date of a wandering year that falls on January 1 of a
// Julian leap year comes round again on December 31 of the same year, 365
// days later (in the Alexandrian year only 5 Tybi does); so in a Gregorian
// year ("2025 Gregorian", question.gregorianYear) on its January 1 and
// December 31. None: a sixth added day that the asked year lacks, or the
// Alexandrian 5 Tybi in the Julian year before a leap year (its 5 Tybi fall
// on the December 31 before and the January 1 after). A night
// (question.night) gives each day as the evening, followed by the next day
// as the morning.
// A Roman emperor's regnal year read in the Canon's count, in the wandering
// year: the documents of Roman Egypt count his years in the Alexandrian
// year, and the same year, month and day in their count fall on `day`.
struct DocumentsDate {
    const calendar::Emperor* emperor = nullptr;  // none: no Roman emperor's Canon year was asked
    int year = 0;                                // the regnal year asked
    bool found = false;                          // the documents' year has the date
    DayRecord day;                               // in the Alexandrian calendar, where found
    bool present() const { return emperor != nullptr; }
};

// The days of a night: each evening the date falls on, followed by its
// morning; two nights where the date falls twice in a year.
inline constexpr std::size_t kMostDaysOfAnswer = 4;

struct ConvertAnswer {
    DateQuestion question;
    std::array<DayRecord, kMostDaysOfAnswer> days{};
    std::size_t dayCount = 0;
    DocumentsDate documents;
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
