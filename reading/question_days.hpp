// The days a date question names, counted from the calendars' own
// arithmetic (calendar/egyptian.hpp, alexandrian.hpp, armenian.hpp): for a
// year of the calendar's own era one day, or none where that year lacks the
// day; for a Julian year every day of that Julian year that bears the date,
// one or two for the wandering years (the January-1 case), none or one for
// the Alexandrian sixth added day.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "calendar/julian_day_number.hpp"
#include "reading/questions.hpp"

namespace kovra::command {

struct QuestionDays {
    std::array<calendar::DayNumber, 2> days{};
    std::size_t count = 0;
    std::span<const calendar::DayNumber> all() const { return {days.data(), count}; }
};

// question.month and question.day form a date of the calendar's months;
// question.year is a Julian year or one of the calendar's eras.
QuestionDays daysOf(const DateQuestion& question);

// The accepted days: Julian January 1, 4299 B.C. to Julian December 31,
// 2199 A.D.
calendar::DayNumber firstAcceptedDay();
calendar::DayNumber lastAcceptedDay();

}  // namespace kovra::command
