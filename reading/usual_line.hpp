// The usual batch line read in one pass, without words or messages: what
// most files of dates hold. It gives a question only where the general
// readers (reading/question_reader.hpp, after reading/word_groups.hpp)
// give the same one; any other line, and every line with a fault, is none
// here and goes to them.
#pragma once

#include <optional>
#include <string_view>

#include "calendar/calendars.hpp"
#include "reading/questions.hpp"

namespace kovra::command {

// convert's MONTH DAY YEAR: MONTH a number 1 to 13, one word of a month's
// name in any script ("Thoth", "Θώθ", "Navasard") or, but for the Armenian
// year, the season notation "I Akhet" to "IV Shemu" as the tables write it;
// DAY a number or a night ("29/30"), a comma after it or not ("Tybi 17,
// 139"); YEAR a number of the accepted years, bare or with its era (BC,
// B.C., BCE, B.C.E., AD, A.D., CE or C.E., any case) right after it, after
// a blank or before it ("139 A.D.", "A.D. 139"), a year of one of the
// calendar's own eras ("887NE", "424 Philip", "1740 A.M."), a Gregorian
// year ("2025 Gregorian"), or any other year the general readers read
// (a regnal year) where its words have single blanks between them.
std::optional<DateQuestion> usualDateQuestion(calendar::CalendarId calendar, std::string_view line);

// egyptian's YEAR MONTH DAY: YEAR as above or with its sign ("-746"),
// MONTH a number 1 to 12 or the first three letters of its name, DAY a number.
// `kind` is CalendarId::Julian or CalendarId::Gregorian.
std::optional<DayQuestion> usualDayQuestion(calendar::CalendarId calendar, calendar::CalendarId kind,
                                            std::string_view line);

}  // namespace kovra::command
