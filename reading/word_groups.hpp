// The words of a command line or a batch line grouped into a date's fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendars.hpp"
#include "reading/plain_text.hpp"
#include "reading/reading.hpp"

namespace kovra::command {

// The fields: MONTH, DAY, YEAR (convert) or YEAR, MONTH, DAY (egyptian).
// For a day named whole, `wholeDay` is set, `first` holds it and `second` is
// empty.
struct Fields {
    std::string first, second, third;
    bool wholeDay = false;
};

// MONTH DAY YEAR in any number of words ("II Peret 15 139 A.D.",
// "17 Tybi year 9 of Ptolemy III", "1 1 887 N.E."): the longest run of last
// words that has a year's form, after words that read as a month and a day
// number or as a day named whole. When no such split exists, the year is the
// last word, or the last two when the last is era-shaped and the one before
// it begins with a digit, or the last three for a number and two eras; the
// day the word before it; the month all words before that, so that reading
// them names the fault. An empty result names a fault of the words: none,
// too few, or words beyond a month.
// The most words each part of a date has in any of its forms: a month ("The 5
// Epagomenal Days"); a day named whole ("Birth of Horus the Elder", a month
// and its day); a year ("year 9 of" and a reign's name of five words). A line
// of more words than a date can have is split no further: no split of it
// reads, and its fault is named from its first and last words alone.
inline constexpr std::size_t kMostMonthWords = 4;
inline constexpr std::size_t kMostWholeDayWords = kMostMonthWords + 1;
inline constexpr std::size_t kMostYearWords = 8;
inline constexpr std::size_t kMostDateWords = kMostWholeDayWords + kMostYearWords;

Reading<Fields> groupConvertWords(const std::vector<std::string_view>& words,
                                  calendar::CalendarId calendar = calendar::CalendarId::Egyptian);
// YEAR MONTH DAY: the year the first word, or the first two or three as above;
// then one word each.
Reading<Fields> groupEgyptianWords(const std::vector<std::string_view>& words);

}  // namespace kovra::command
