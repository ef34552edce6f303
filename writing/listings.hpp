// The tables the commands list: the reigns of the Canon of Kings, the first
// days of the Egyptian years (the wandering year against the Julian one),
// and the month names the commands read. Each in every format: text lines,
// CSV with a header (CR LF line ends), JSON Lines (one object per row).
#pragma once

#include <cstdint>
#include <string>

#include "calendar/calendars.hpp"
#include "writing/writers.hpp"

namespace kovra::command {

// Every reign: name, Greek name, first and last Nabonassar year, length,
// the Julian date of its first 1 Thoth, aliases.
void writeReigns(OutputBuffer& out, Format format);

// 1 Thoth of each Egyptian year that begins within the Julian years from
// `firstYear` to `lastYear` (astronomical, within the accepted years).
void writeFirstDaysOfThoth(OutputBuffer& out, Format format, std::int64_t firstYear, std::int64_t lastYear);

// Every accepted name of the calendar's months (Egyptian and Alexandrian
// share theirs), with its number. The names are the program's own: text and
// CSV write them in UTF-8 whatever the locale, JSON escapes them.
void writeMonthNames(OutputBuffer& out, Format format, calendar::CalendarId calendar);

}  // namespace kovra::command
