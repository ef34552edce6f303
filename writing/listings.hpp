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

// Every emperor of the documents' counts (calendar/emperors.hpp): name, his
// first year and its first day, the 1 Thoth that begins year 2 of the count
// he is numbered by, his last year, his wandering years, the count he is
// numbered in or beside, his names and the names he shares. Julian dates.
void writeEmperors(OutputBuffer& out, Format format);

// The first day of each year of the calendar (1 Thoth of the Egyptian or
// Alexandrian year, 1 Navasard, 1 Meskerem) that begins within the Julian
// years from `firstYear` to `lastYear` (astronomical, within the accepted years);
// byAlias: the text's title and month name the alias's ("Coptic year 1742: 1 Thout").
void writeFirstDaysOfThoth(OutputBuffer& out, Format format, calendar::CalendarId calendar, std::int64_t firstYear,
                           std::int64_t lastYear, bool byAlias = false);

// Every accepted name of the calendar's months (Egyptian and Alexandrian
// share theirs), with its number. The names are the program's own: text and
// CSV write them in UTF-8 whatever the locale, JSON escapes them.
void writeMonthNames(OutputBuffer& out, Format format, calendar::CalendarId calendar);

}  // namespace kovra::command
