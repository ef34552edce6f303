// The two questions the commands answer, as the readers of arguments and
// batch lines make them and the answers take them. Every year of every era
// has become an EraYear here, and every Julian, Gregorian or ISO date or
// day number a day number.
#pragma once

#include "calendar/calendars.hpp"
#include "calendar/emperor.hpp"
#include "calendar/julian_day_number.hpp"
#include "calendar/years.hpp"

namespace kovra::command {

// A date of the Egyptian, Alexandrian or Armenian year, in a year of an era.
struct DateQuestion {
    calendar::CalendarId calendar = calendar::CalendarId::Egyptian;  // Egyptian, Alexandrian or Armenian
    int month = 0;  // [1, 13], 13 for the added days
    int day = 0;    // [1, 30]; [1, 5] in month 13, [1, 6] in the Alexandrian year
    // A Julian year (Era::BC or Era::AD): the date, or both dates, of that
    // calendar within that Julian year. Or a year of the calendar's own eras
    // (Nabonassar or Philip for the Egyptian, Diocletian for the Alexandrian,
    // Armenian for the Armenian): one day. A regnal year of the Canon arrives
    // as its Nabonassar year. A year of the Gregorian calendar ("2025
    // Gregorian") arrives as A.D. or B.C. with `gregorianYear` set.
    calendar::EraYear year;
    // The Canon reign whose regnal year `year` was read from: its place in
    // calendar::canonOfKingsRows; -1 where the year was written otherwise.
    std::int16_t canonReign = -1;
    // A regnal year of a Roman emperor in the Alexandrian year ("year 3 of
    // Hadrian"): his row of the emperors' table and the year of his count;
    // `year` is then the Alexandrian year (Era::Diocletian) that his year
    // begins in, and the day is the one his count names
    // (calendar::dayOfRegnalDate; Augustus's first years are wandering ones).
    const calendar::Emperor* emperor = nullptr;
    int emperorYear = 0;
    // `year` (Era::AD or Era::BC) counts Gregorian years, January 1 to
    // December 31 of the Gregorian calendar ("2025 Gregorian"): the date,
    // or both dates, of the calendar within that Gregorian year.
    bool gregorianYear = false;
    // The night between two days ("Thoth 29/30"), as the Almagest dates an
    // observation: `day` is the evening's day, the morning's the next.
    bool night = false;
    friend bool operator==(const DateQuestion&, const DateQuestion&) = default;
};

// A day, given as a Julian, Gregorian or ISO date or as a day number, and the
// calendar whose date of it is asked for.
struct DayQuestion {
    calendar::CalendarId calendar = calendar::CalendarId::Egyptian;  // Egyptian, Alexandrian or Armenian
    calendar::DayNumber dayNumber = 0;
    friend bool operator==(const DayQuestion&, const DayQuestion&) = default;
};

}  // namespace kovra::command
