// The readers of a date's fields (year_reader.hpp, month_reader.hpp,
// day_reader.hpp, word_groups.hpp, question_reader.hpp), and the two
// questions as today's answers (command/conversions.hpp) take them: an
// Egyptian date in a Julian year, and a Julian or Gregorian date.
#pragma once

#include "calendar/day_number.hpp"
#include "command/day_reader.hpp"
#include "command/month_reader.hpp"
#include "command/question_reader.hpp"
#include "command/reading.hpp"
#include "command/word_groups.hpp"
#include "command/year_reader.hpp"

namespace kovra::command {

// An Egyptian date in a Julian year: the question `convert` answers.
struct ConvertQuestion {
    int month = 0;
    int day = 0;
    Year year;
};

// A Julian or Gregorian date: the question `egyptian` answers.
struct EgyptianQuestion {
    CalendarKind calendar = CalendarKind::Julian;
    Year year;
    int month = 0;
    int day = 0;
};

}  // namespace kovra::command
