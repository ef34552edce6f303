#include "reading/day_reader.hpp"

#include <cstdint>
#include <vector>

#include "calendar/gregorian.hpp"
#include "calendar/julian.hpp"
#include "calendar/month_names.hpp"
#include "calendar/names.hpp"
#include "reading/display_text.hpp"
#include "reading/month_reader.hpp"
#include "reading/plain_text.hpp"

namespace kovra::command {

using calendar::CalendarId;

Reading<int> readDayOf(CalendarId calendar, std::string_view text, int month) {
    const int last = calendar::mostDaysIn(calendar, month);
    const std::optional<int> number = wholeNumberOf(trimmed(text));
    if (number && *number >= 1 && *number <= last) return {*number, {}};
    return Reading<int>::failed(Fault{.kind = FaultKind::notADayOf, .text = text, .calendar = calendar, .month = month, .count = last});
}

bool isDayShaped(std::string_view word) {
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) return isDigits(word);
    return isDigits(word.substr(0, slash)) && isDigits(word.substr(slash + 1));
}

NightReading readNightOrDayOf(CalendarId calendar, std::string_view text, int month) {
    const std::string_view whole = trimmed(text);
    const std::size_t slash = whole.find('/');
    if (slash == std::string_view::npos) return {readDayOf(calendar, text, month), false};
    const int last = calendar::mostDaysIn(calendar, month);
    const std::optional<int> evening = wholeNumberOf(trimmed(whole.substr(0, slash)));
    const std::optional<int> morning = wholeNumberOf(trimmed(whole.substr(slash + 1)));
    if (evening && morning && *evening >= 1 && *morning == *evening + 1 && *morning <= last) {
        return {{*evening, {}}, true};
    }
    return {Reading<int>::failed(
                Fault{.kind = FaultKind::notANightOf, .text = text, .calendar = calendar, .month = month, .count = last}),
            true};
}

Reading<int> readEgyptianDay(std::string_view text, int month) { return readDayOf(CalendarId::Egyptian, text, month); }

Reading<int> readCalendarDay(std::string_view text, CalendarId kind, calendar::EraYear year, int month) {
    const std::int64_t astronomical = calendar::astronomicalYearOf(year);
    const calendar::CalendarInfo& info = calendar::calendarInfo(kind);
    int last = 28;  // the month's last day: the first of 29, 30, 31 that is no date
    while (last < 31 && info.dayNumberOf(astronomical, month, last + 1)) ++last;
    const std::optional<int> number = wholeNumberOf(trimmed(text));
    if (number && *number >= 1 && *number <= last) return {*number, {}};
    return Reading<int>::failed(Fault{
        .kind = FaultKind::notAWesternDay, .text = text, .calendar = kind, .month = month, .count = last, .year = year});
}

WholeDayReading readWholeDay(CalendarId calendar, std::string_view text) {
    if (text.size() <= 64 && calendar::namesAddedDays(calendar)) {
        if (const auto day = calendar::epagomenalDayOfName(text)) return {{MonthDay{13, *day}, {}}};
    }
    if (text.size() <= 64 && calendar::FoldedText(text).view() == calendar::FoldedText(calendar::sixthEpagomenalDayName).view()) {
        if (calendar::calendarInfo(calendar).hasSixthAddedDay != nullptr) return {{MonthDay{13, 6}, {}}};
        return {Reading<MonthDay>::failed(Fault{.kind = FaultKind::sixthDayNotInYear, .text = text, .calendar = calendar})};
    }
    const std::vector<std::string_view> words = wordsOf(text);
    if (words.size() >= 2) {
        const std::size_t n = words.size();
        // MONTH DAY, then DAY MONTH.
        const std::string monthFirst = joinedWords(words, 0, n - 1);
        const std::string monthLast = joinedWords(words, 1, n);
        const struct {
            std::string_view month, day;
        } orders[] = {{monthFirst, words[n - 1]}, {monthLast, words[0]}};
        for (const auto& order : orders) {
            // A day named whole names its month: "14 1" is no day.
            if (!isDayShaped(order.day) || isDigits(order.month)) continue;
            const Reading<int> month = readMonthOf(calendar, order.month);
            if (!month.value) continue;
            const NightReading day = readNightOrDayOf(calendar, order.day, *month.value);
            if (!day.day.value) return {Reading<MonthDay>::failedAs(day.day)};
            return {{MonthDay{*month.value, *day.day.value}, {}}, day.night};
        }
    }
    return {Reading<MonthDay>::failed(Fault{.kind = FaultKind::notAWholeDay, .text = text, .calendar = calendar})};
}

}  // namespace kovra::command
