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
#include "calendar/years.hpp"

namespace kovra::command {

enum class FaultKind : std::uint8_t {
    none,
    // The words of a line: none, too few or too many for a date.
    noDate,               // —
    convertWordCount,     // count: the words
    convertWordsTooMany,  // count: the words; extra: those beyond a month, a day and a year
    egyptianWordCount,    // count: the words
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
    emperorYearOutside,   // text: the year's number; emperor
    emperorUncounted,     // emperor
    beforeAccession,      // text: the year; calendar, month, extra: the day; emperor
    noSixthInWanderingRegnalYear,  // text: the year
    noSixthInRegnalYear,  // text: the year
    gregorianYearNone,    // text: the year
    gregorianYearOutside, // text: the year's number, without its leading zeros
};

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
};

// The sentence of a fault: "day '31' is not a day of I Akhet (Thoth) (1 to 30)".
std::string messageOf(const Fault& fault);

}  // namespace kovra::command
