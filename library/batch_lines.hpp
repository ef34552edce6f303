// The batch's lines answered as convert --batch answers them, once for the
// library's two ways of giving them back: CSV text (convertManyCsv) and
// columns (convertManyColumns).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "answers/conversions.hpp"
#include "kovra/result.hpp"
#include "reading/display_text.hpp"
#include "reading/line_questions.hpp"
#include "reading/line_rules.hpp"
#include "reading/plain_text.hpp"
#include "reading/usual_line.hpp"

namespace kovra::library {

// The command's sentence for a date no day of its year bears (command/texts.hpp).
inline Error noSuchDayError() { return {ErrorKind::noSuchDay, "date", {}, "no day of that year bears this date"}; }

// A line's date as convert --batch reads it: the usual line in one pass,
// then its words.
inline command::Reading<command::DateQuestion> readLineQuestion(calendar::CalendarId calendar, std::string_view line) {
    if (const std::optional<command::DateQuestion> usual = command::usualDateQuestion(calendar, line)) {
        return {usual, {}};
    }
    return command::convertQuestionOfWords(calendar, command::wordsOf(line)).question;
}

// Each line but the blank ones and the comments, by its number (from 1):
// answered(number, answer) with one day or more, or failed(number, the
// error's text as the batch writes it). One answer serves every line.
template <class Answered, class Failed>
void answerLines(std::span<const std::string_view> lines, calendar::CalendarId calendar, Answered answered,
                 Failed failed) {
    command::ConvertAnswer answer;
    std::uint64_t number = 0;
    for (std::string_view line : lines) {
        ++number;
        if (line.ends_with('\n')) line.remove_suffix(1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        unsigned char control = 0;
        const command::LineFault fault = command::lineFaultOf(line, control);
        if (command::isSkippedLine(line, fault)) continue;
        std::string error = command::lineFaultText(fault, control);
        if (error.empty()) {
            command::Reading<command::DateQuestion> question = readLineQuestion(calendar, line);
            if (question.value) {
                command::answerDateByDayNumbers(*question.value, answer);
                if (answer.dayCount > 0) {
                    answered(number, answer);
                    continue;
                }
                error = noSuchDayError().message;
            } else {
                error = std::move(question.error);
            }
        }
        failed(number, command::displayText(error, true));
    }
}

}  // namespace kovra::library
