#include "reading/line_questions.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "reading/day_reader.hpp"
#include "reading/line_grammar.hpp"
#include "reading/month_reader.hpp"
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
    if (parts.size() == 2 && namesADay(readWholeDay(calendar, parts[0]))) {
        return readWholeDayQuestion(calendar, parts[0], parts[1]);
    }
    return std::nullopt;
}

std::optional<Reading<DateQuestion>> commaQuestion(calendar::CalendarId calendar,
                                                   const std::vector<std::string_view>& words) {
    // The date's part has at most as many words as a day named whole.
    const std::size_t most = std::min(words.size(), kMostWholeDayWords);
    std::size_t at = 0;
    while (at < most && words[at].find(',') == std::string_view::npos) ++at;
    if (at == most || at + 1 == words.size()) return std::nullopt;
    const std::string_view last = words[at];
    if (last.find(',') != last.size() - 1 || last.size() == 1) return std::nullopt;
    const std::string_view day = last.substr(0, last.size() - 1);
    const std::string year = joinedWords(words, at + 1, words.size());
    // MONTH DAY, the month by its number or a name
    if (at >= 1 && isDayShaped(day)) {
        const std::string month = joinedWords(words, 0, at);
        if (readMonthOf(calendar, month).value) return readDateQuestion(calendar, month, day, year);
    }
    // DAY MONTH, MONTH DAY by a name, or an added day by its god
    const std::string whole = joinedWords(words, 0, at) + (at == 0 ? "" : " ") + std::string(day);
    if (namesADay(readWholeDay(calendar, whole))) return readWholeDayQuestion(calendar, whole, year);
    return std::nullopt;
}

ConvertReading convertQuestionOfWords(calendar::CalendarId calendar, const std::vector<std::string_view>& words) {
    if (std::optional<Reading<DateQuestion>> comma = commaQuestion(calendar, words)) return {std::move(*comma)};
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
    return {Reading<DateQuestion>::failedAs(fields), true};
}

Reading<DayQuestion> calendarDayQuestionOfWords(calendar::CalendarId calendar, calendar::CalendarId kind,
                                                const std::vector<std::string_view>& words) {
    if (words.size() == 3) return readCalendarDayQuestion(calendar, kind, words[0], words[1], words[2]);
    const Reading<Fields> fields = groupEgyptianWords(words);
    if (!fields.value) return Reading<DayQuestion>::failedAs(fields);
    return readCalendarDayQuestion(calendar, kind, fields.value->first, fields.value->second, fields.value->third);
}

}  // namespace kovra::command
