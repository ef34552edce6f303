// The MONTH of a date: of the Egyptian, Alexandrian or Armenian year, or of
// the Julian and Gregorian calendars.
#pragma once

#include <string_view>

#include "calendar/calendars.hpp"
#include "reading/reading.hpp"

namespace kovra::command {

// 1..13: the number, the season notation ("II Peret", "II prt", "Peret II",
// "2 Peret"), a Greek or Coptic name or a variant of one, the report's
// "II Peret (Mecheir)", "epagomenal" or "Epag." (calendar/names.hpp);
// case- and accent-insensitive. The Alexandrian year's months are the same.
Reading<int> readEgyptianMonth(std::string_view text);
// 1..13: the number, or an Armenian month in a common Latin form, its
// transliteration or the Armenian script.
Reading<int> readArmenianMonth(std::string_view text);
// The month of a date of that calendar (Egyptian, Alexandrian or Armenian).
Reading<int> readMonthOf(calendar::CalendarId calendar, std::string_view text);
// 1..12, or the month's English name or its first three letters.
Reading<int> readCalendarMonth(std::string_view text);

}  // namespace kovra::command
