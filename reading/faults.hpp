// The faults of a date's text as data: what kind of fault, and the words and
// numbers it concerns. messageOf makes the one English sentence of each, as
// the command and the page show it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calendar/calendars.hpp"
#include "calendar/emperor.hpp"
#include "calendar/reign.hpp"
#include "calendar/years.hpp"

namespace kovra::command {

enum class FaultKind : std::uint8_t {
    none,
    // The words of a line: none, too few or too many for a date.
    noDate,               // —
    convertWordCount,     // count: the words
    convertWordsTooMany,  // count: the words; extra: those beyond a month, a day and a year
    egyptianWordCount,    // count: the words
    dayNumberWordCount,   // count: the words of a batch line of day numbers
    isoDateWordCount,     // count: the words of a batch line of ISO dates
    // MONTH and DAY.
    notAMonthOf,          // text; calendar
    notAWesternMonth,     // text
    notADayOf,            // text; calendar, month; count: its last day
    notANightOf,          // text; calendar, month; count: its last day
    notAWesternDay,       // text; calendar (Julian or Gregorian), year, month; count: its last day
    sixthDayNotInYear,    // text; calendar: one whose year has five added days
    notAWholeDay,         // text; calendar
    // YEAR: a regnal year of a Roman emperor, a Gregorian year.
    emperorsShared,       // text: the name; emperors: those it names
    notAnEmperor,         // text: the name; emperors: the nearest
    notAnEmperorNorYear,  // as notAnEmperor, of words beside a number that need not be a year: a month
    emperorYearOutside,   // text: the year's number; emperor
    emperorUncounted,     // emperor
    beforeAccession,      // text: the year; calendar, month, extra: the day; emperor
    noSixthInWanderingRegnalYear,  // text: the year
    noSixthInRegnalYear,  // text: the year
    gregorianYearOutside, // text: the year's number, without its leading zeros
    // YEAR: a Julian year.
    notAYear,             // text
    yearZero,             // text
    signAndEra,           // text: a signed year and an era's word ("-746 BC")
    signAndWords,         // text: a signed year and words that are no era's ("-5 foo"), said as signAndEra
    secondEra,            // text; other: the second era's word
    notAJulianEra,        // text: the word
    yearOutside,          // year: A.D. or B.C.
    // A year of more than 9 digits, read no further. text: its digits without
    // their leading zeros; other: its sign as a message shows it ("-", "+"),
    // or where it has none, era: its era (B.C. or A.D.).
    yearTextOutside,      // text, other, era
    // YEAR: a year of an era, a regnal year of the Canon.
    canonInAnotherCalendar,  // calendar
    reignsShared,         // text: the name; reigns: those it names
    reignYearOutside,     // text: the year's number; reign
    eraOfAnotherCalendar, // text: the era's word; calendar: the date's; era
    eraYearZero,          // text: the year
    eraYearOutside,       // text: the number, without its leading zeros; era
    notAnEraOf,           // text: the name; calendar
    notAReign,            // text: the name; reigns: the nearest
    // As notAnEraOf and notAReign, of words beside a number that need not be
    // a year: they come near no ruler ("139 extra"), or are a month ("Tybi 139").
    notAnEraOfNorYear,
    notAReignNorYear,
    // The days a question names.
    dateBeforeJanuaryFirst,  // calendar, month, extra: the day; year: the Julian year
    noSixthInEraYear,     // text: the year
    noSixthInJulianYear,  // year: the Julian year
    dateOutsideAcceptedDays,  // text: the year
    // egyptian's day: a Julian or Gregorian date, a day number, an ISO date.
    westernYearTextOutside,  // text, other, era: as yearTextOutside; calendar: Julian or Gregorian
    westernYearOutside,   // year; calendar: Julian or Gregorian
    westernDateOutside,   // calendar: Julian or Gregorian; extra: the day number
    notADayNumber,        // text
    dayNumberOutside,     // text: the digits, without their leading zeros; other: "-" for a minus, else none
    notAnIsoDate,         // text
    isoDateOutside,       // text
    isoNoDay,             // text; month; count: the month's days that year
};

// What the words of a failed reading still have the form of, whatever is
// wrong with their value, as the grouping of a line's words asks it: a year
// (out of range, past its reign, a name of several reigns, another
// calendar's era), which it may take as the line's year; a day named by its
// month and a number, whose day is what is wrong; or neither.
enum class FaultForm : std::uint8_t { none, year, namedDay };

// Every kind has its form here: a kind left out fails to compile, whatever
// the build's warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr FaultForm formOf(FaultKind kind) {
    switch (kind) {
    case FaultKind::emperorsShared:
    case FaultKind::notAnEmperor:
    case FaultKind::emperorYearOutside:
    case FaultKind::emperorUncounted:
    case FaultKind::gregorianYearOutside:
    case FaultKind::yearZero:
    case FaultKind::signAndEra:
    case FaultKind::yearOutside:
    case FaultKind::yearTextOutside:
    case FaultKind::canonInAnotherCalendar:
    case FaultKind::reignsShared:
    case FaultKind::reignYearOutside:
    case FaultKind::eraOfAnotherCalendar:
    case FaultKind::eraYearZero:
    case FaultKind::eraYearOutside:
    case FaultKind::notAnEraOf:
    case FaultKind::notAReign: return FaultForm::year;
    case FaultKind::notADayOf:
    case FaultKind::notANightOf:
    case FaultKind::sixthDayNotInYear: return FaultForm::namedDay;
    case FaultKind::notAYear:
    case FaultKind::signAndWords:
    case FaultKind::secondEra:
    case FaultKind::notAJulianEra:
    case FaultKind::notAnEmperorNorYear:
    case FaultKind::notAnEraOfNorYear:
    case FaultKind::notAReignNorYear:
    case FaultKind::notAWholeDay: return FaultForm::none;
    // No fault, and the faults of a line's words, of a month, of egyptian's
    // days and of the days a question names: readDateYear and readWholeDay
    // end in none of them.
    case FaultKind::none:
    case FaultKind::noDate:
    case FaultKind::convertWordCount:
    case FaultKind::convertWordsTooMany:
    case FaultKind::egyptianWordCount:
    case FaultKind::dayNumberWordCount:
    case FaultKind::isoDateWordCount:
    case FaultKind::notAMonthOf:
    case FaultKind::notAWesternMonth:
    case FaultKind::notAWesternDay:
    case FaultKind::beforeAccession:
    case FaultKind::noSixthInWanderingRegnalYear:
    case FaultKind::noSixthInRegnalYear:
    case FaultKind::dateBeforeJanuaryFirst:
    case FaultKind::noSixthInEraYear:
    case FaultKind::noSixthInJulianYear:
    case FaultKind::dateOutsideAcceptedDays:
    case FaultKind::westernYearTextOutside:
    case FaultKind::westernYearOutside:
    case FaultKind::westernDateOutside:
    case FaultKind::notADayNumber:
    case FaultKind::dayNumberOutside:
    case FaultKind::notAnIsoDate:
    case FaultKind::isoDateOutside:
    case FaultKind::isoNoDay: return FaultForm::none;
    }
    return FaultForm::none;
}
#pragma GCC diagnostic pop

struct Fault {
    FaultKind kind = FaultKind::none;
    std::string_view text = {};  // the user's words concerned, as given
    calendar::CalendarId calendar = calendar::CalendarId::Egyptian;
    int month = 0;            // [1, 13]
    std::int64_t count = 0;   // a count or a limit
    std::int64_t extra = 0;
    calendar::EraYear year{};
    const calendar::Emperor* emperor = nullptr;
    std::span<const calendar::Emperor* const> emperors = {};
    std::string_view other = {};
    calendar::Era era = calendar::Era::AD;
    const calendar::Reign* reign = nullptr;
    std::span<const calendar::Reign* const> reigns = {};
};

// The sentence of a fault: "day '31' is not a day of I Akhet (Thoth) (1 to 30)".
std::string messageOf(const Fault& fault);

}  // namespace kovra::command
