// The YEAR of a date as people write it: a Julian year with or without its
// era ("139", "139AD", "139 A.D.", "4000BCE"), an astronomical year with its
// sign ("-746" is 747 B.C.), a year of an era of the Egyptian, Alexandrian or
// Armenian calendar ("887NE", "424 Philip", "1740 A.M.", "1470 Armenian"),
// a regnal year of the Canon of Kings ("9 Ptolemy III", "Ptolemy III 9",
// "year 9 of Ptolemy III", "Ptolemy III year 9", "9th year of Ptolemy III"),
// which becomes its Nabonassar year, or in the Alexandrian year a regnal
// year of a Roman emperor in the same forms ("year 3 of Hadrian"); a year of
// the Gregorian calendar ("2025 Gregorian"). The era may stand before the
// number ("A.D. 139"), and a regnal year may be an ordinal ("1st year of
// Mardokempad", "year 1st of Mardokempad").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calendar/calendars.hpp"
#include "calendar/emperor.hpp"
#include "calendar/years.hpp"
#include "reading/reading.hpp"

namespace kovra::command {

// A Julian year here is a calendar::EraYear of the era B.C. or A.D.; the
// accepted ones are calendar::firstAcceptedYear to lastAcceptedYear.
std::string yearText(calendar::EraYear year);  // "139 A.D."; year.era is BC or AD

// A Julian year: "139", "139AD", "139 A.D.", "4000BCE", ... (case-insensitive;
// bare = A.D.), or "-746", "+139": a sign makes it astronomical, as ISO 8601
// counts ("-0" and "+0" are 1 B.C.; a bare "0" is no year). Any year of up
// to 9 digits; the range is the caller's to check. A year of more than 9 is
// read no further: it lies outside the accepted years (FaultKind::yearTextOutside).
Reading<calendar::EraYear> readYear(std::string_view text);
// The same for the year of a date of the Julian or Gregorian calendar
// (`kind`), a year of more than 9 digits lying outside its accepted days.
Reading<calendar::EraYear> readYearOfCalendar(std::string_view text, calendar::CalendarId kind);
// The year, and within the accepted years.
Reading<calendar::EraYear> readYearInRange(std::string_view text);
// Whether the text is a Julian era word alone ("AD", "B.C.", ...).
bool isEraWord(std::string_view text);
// Whether the text can only have been meant as one: letters and dots whose
// letters are an era's ("bc.", "A.D").
bool isEraShaped(std::string_view text);

// The era a word of one of the calendars' eras names: "NE", "N.E.",
// "Nabonassar", "Philip", "AM", "A.M.", "Anno Martyrum", "Diocletian",
// "Armenian" (case-insensitive); none for any other text.
std::optional<calendar::Era> calendarEraOf(std::string_view word);
// The calendar whose years an era counts: Julian for B.C. and A.D.
using calendar::calendarOfEra;

// The YEAR of a date of `calendar` (Egyptian, Alexandrian or Armenian). A
// Julian year is one of the accepted years; a year of an era is at least 1
// and of that calendar's own eras; a regnal year lies within its reign. Whether
// the day then lies within the accepted days is the question's to check.
struct DateYearReading {
    Reading<calendar::EraYear> year;
    // A regnal year of a Roman emperor ("year 3 of Hadrian", "Hadrian year
    // 3" in the Alexandrian year): his row and his year; `year` the
    // Alexandrian year (Era::Diocletian) that his year begins in.
    const calendar::Emperor* emperor = nullptr;
    int emperorYear = 0;
    // "2025 Gregorian": `year` (A.D.) counts Gregorian years.
    bool gregorianYear = false;
    // A regnal year of the Canon ("9 Ptolemy III"): the reign's place in
    // calendar::canonOfKingsRows; -1 for any other year.
    std::int16_t canonReign = -1;
};
DateYearReading readDateYear(std::string_view text, calendar::CalendarId calendar);
// The same of a text with no blank at either end and its words, views of it,
// that a caller has split already.
DateYearReading readDateYearOfWords(std::string_view text, std::span<const std::string_view> words,
                                    calendar::CalendarId calendar);

// Whether a year's text has a year's form, whatever is wrong with its value
// (formOf in reading/faults.hpp), so that grouping a line's words may take
// it as the year: a year read, or one whose fault is of a year's form.
inline bool hasYearForm(const Reading<calendar::EraYear>& year) {
    return year.value.has_value() || formOf(year.fault) == FaultForm::year;
}

// "Egyptian", "Alexandrian", "Armenian": the calendar as a message names it.
std::string_view calendarTitle(calendar::CalendarId calendar);

}  // namespace kovra::command
