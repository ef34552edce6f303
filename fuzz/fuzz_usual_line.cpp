// The batch's one-pass reader of the usual line, and convert's one-split
// reading of a good date, against the general readers: for any line either
// takes, its question is the one the words of the line, read by their places
// and grouped, give.
//
// The first byte chooses: its low two bits the calendar of the dates
// (Egyptian, Alexandrian, Armenian, Ethiopian), the next two the command: convert's
// MONTH DAY YEAR (0 and 1), egyptian's Julian (2) or Gregorian (3) YEAR
// MONTH DAY. The rest is the line, as the batch hands it over: a line with
// a line end or another control character never reaches either reader.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "command/line_reader.hpp"
#include "reading/line_grammar.hpp"
#include "reading/line_questions.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_reader.hpp"
#include "reading/usual_line.hpp"
#include "reading/word_groups.hpp"
#include "fuzz_check.hpp"

namespace {

using kovra::fuzz::require;
using namespace kovra::command;
using kovra::calendar::CalendarId;

// The batch's general route: the words of the line (reading/line_questions.hpp),
// without the one-split reading.
std::optional<DateQuestion> generalDateQuestion(CalendarId calendar, const std::vector<std::string_view>& words) {
    if (const auto comma = commaQuestion(calendar, words)) return comma->value;  // "Tybi 17, 139"
    return convertQuestionByPlacesAndGroups(calendar, words).question.value;
}
std::optional<DayQuestion> generalDayQuestion(CalendarId calendar, CalendarId kind,
                                              const std::vector<std::string_view>& words) {
    return calendarDayQuestionOfWords(calendar, kind, words).value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (const char c : line) {
        if (isControl(c)) return 0;
    }
    const CalendarId calendars[] = {CalendarId::Egyptian, CalendarId::Alexandrian, CalendarId::Armenian,
                                    CalendarId::Ethiopian};
    const CalendarId calendar = calendars[data[0] & 3];
    const int command = (data[0] >> 2) & 3;
    const std::vector<std::string_view> words = wordsOf(line);
    if (command < 2) {
        const std::optional<DateQuestion> general = generalDateQuestion(calendar, words);
        const std::optional<DateQuestion> usual = usualDateQuestion(calendar, line);
        if (usual) require(usual == general, "the usual line reads as its words do", line);
        const std::optional<DateQuestion> oneSplit = oneSplitDateQuestion(calendar, words);
        if (oneSplit) require(oneSplit == general, "a date read in one split reads as its words do", line);
    } else {
        const CalendarId kind = command == 2 ? CalendarId::Julian : CalendarId::Gregorian;
        const std::optional<DayQuestion> usual = usualDayQuestion(calendar, kind, line);
        if (usual) {
            require(usual == generalDayQuestion(calendar, kind, words), "the usual line reads as its words do", line);
        }
    }
    return 0;
}
