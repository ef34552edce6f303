#include "reading/line_questions.hpp"

#include <string>
#include <utility>

#include "reading/day_reader.hpp"
#include "reading/line_grammar.hpp"
#include "reading/question_reader.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {

namespace {

Reading<DateQuestion> dateQuestionOfFields(calendar::CalendarId calendar, const Fields& fields) {
    return fields.wholeDay ? readWholeDayQuestion(calendar, fields.first, fields.third)
                           : readDateQuestion(calendar, fields.first, fields.second, fields.third);
}

}  // namespace

std::optional<Reading<DateQuestion>> placedQuestion(calendar::CalendarId calendar,
                                                    const std::vector<std::string_view>& parts) {
    if (parts.size() == 3) return readDateQuestion(calendar, parts[0], parts[1], parts[2]);
    if (parts.size() == 4 && isEraShaped(parts[3])) {
        return readDateQuestion(calendar, parts[0], parts[1], std::string(parts[2]) + " " + std::string(parts[3]));
    }
    if (parts.size() == 2 && readWholeDay(calendar, parts[0]).dayShaped) {
        return readWholeDayQuestion(calendar, parts[0], parts[1]);
    }
    return std::nullopt;
}

ConvertReading convertQuestionOfWords(calendar::CalendarId calendar, const std::vector<std::string_view>& words) {
    // A good date of the usual shape in one reading; any other words, and
    // every fault, by their places and then grouped.
    if (std::optional<DateQuestion> date = oneSplitDateQuestion(calendar, words)) return {{std::move(date), {}}};
    return convertQuestionByPlacesAndGroups(calendar, words);
}

ConvertReading convertQuestionByPlacesAndGroups(calendar::CalendarId calendar,
                                                const std::vector<std::string_view>& words) {
    std::optional<Reading<DateQuestion>> placed = placedQuestion(calendar, words);
    if (placed && placed->value) return {std::move(*placed)};
    const Reading<Fields> fields = groupConvertWords(words, calendar);
    if (fields.value) {
        Reading<DateQuestion> grouped = dateQuestionOfFields(calendar, *fields.value);
        if (grouped.value || !placed) return {std::move(grouped)};
    }
    if (placed) return {std::move(*placed)};
    return {Reading<DateQuestion>::failed(fields.error), true};
}

Reading<DayQuestion> calendarDayQuestionOfWords(calendar::CalendarId calendar, calendar::CalendarId kind,
                                                const std::vector<std::string_view>& words) {
    if (words.size() == 3) return readCalendarDayQuestion(calendar, kind, words[0], words[1], words[2]);
    const Reading<Fields> fields = groupEgyptianWords(words);
    if (!fields.value) return Reading<DayQuestion>::failed(fields.error);
    return readCalendarDayQuestion(calendar, kind, fields.value->first, fields.value->second, fields.value->third);
}

}  // namespace kovra::command
