// The date of a line's words, as a batch line holds them and as convert's
// arguments hold them split into words: one reading for every route (the
// command's arguments and batch, the library, the fuzzing of the usual line).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "calendar/calendars.hpp"
#include "reading/questions.hpp"
#include "reading/reading.hpp"
#include "reading/word_groups.hpp"

namespace kovra::command {

// convert's date by the places of its parts (arguments, or a line's words):
// MONTH DAY YEAR, a fourth only as the era of the year ("139" "AD"), or what
// can only have been meant as one ("139" "bc."); or a day named whole and
// YEAR. None for any other number of parts.
std::optional<Reading<DateQuestion>> placedQuestion(calendar::CalendarId calendar,
                                                    const std::vector<std::string_view>& parts);

// convert's date from its words: read by their places first, then grouped
// (reading/word_groups.hpp). The error of the placed reading stands unless
// the grouped words read. `wordCount`: the words fit no date's shape, so that
// the arguments' count is the fault.
struct ConvertReading {
    Reading<DateQuestion> question;
    bool wordCount = false;
};
ConvertReading convertQuestionOfWords(calendar::CalendarId calendar, const std::vector<std::string_view>& words);
// A comma as the sources write it after the day or after the day and its
// month ("Tybi 17, 139", "17 Tybi, year 9 of Ptolemy III", "II Peret 15, 887
// N.E."): where the first comma of the words ends a word, words follow it,
// and the words before it are a month that reads and a day's number, or a
// day named whole, they are the date and the words after it the year; their
// reading, good or bad, is the line's. None for any other words, which read
// as before: a comma elsewhere ("Tybi, 17 139", "17,139") is part of the
// word it is in, and a comma inside a name ("Aurelian (first count,
// 270-272)") stays the name's.
std::optional<Reading<DateQuestion>> commaQuestion(calendar::CalendarId calendar,
                                                   const std::vector<std::string_view>& words);
// The same without the one-split reading of a good date (reading/line_grammar.hpp)
// that convertQuestionOfWords tries first: what that reading must agree with.
ConvertReading convertQuestionByPlacesAndGroups(calendar::CalendarId calendar,
                                                const std::vector<std::string_view>& words);

// egyptian's Julian or Gregorian date (`kind`) from its words: three as they
// stand, any other number grouped.
Reading<DayQuestion> calendarDayQuestionOfWords(calendar::CalendarId calendar, calendar::CalendarId kind,
                                                const std::vector<std::string_view>& words);

}  // namespace kovra::command
