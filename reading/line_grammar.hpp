// convert's MONTH DAY YEAR read in one pass over a line's words: the month
// the first word or two, the day the next, the year every word after it;
// each part read once, on views of the words, without trying other splits
// and without building a message. The date it gives is the one the general
// readers (reading/line_questions.hpp) give the same words; where the words
// are of another shape, or any part is wrong, it gives none, and the
// general readers read the words again and name the fault.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "calendar/calendars.hpp"
#include "reading/questions.hpp"

namespace kovra::command {

std::optional<DateQuestion> oneSplitDateQuestion(calendar::CalendarId calendar,
                                                 std::span<const std::string_view> words);

}  // namespace kovra::command
