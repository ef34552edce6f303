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

namespace {

using calendar::CalendarId;

std::string_view monthTitle(CalendarId calendar, int month) {
    return calendar::calendarInfo(calendar).nameColumns[0].names[static_cast<std::size_t>(month - 1)];
}

}  // namespace

Reading<int> readDayOf(CalendarId calendar, std::string_view text, int month) {
    const int last = calendar::mostDaysIn(calendar, month);
    const std::optional<int> number = wholeNumberOf(trimmed(text));
    if (number && *number >= 1 && *number <= last) return {*number, {}};
    return Reading<int>::failed("day " + quotedText(text) + " is not a day of " +
                                std::string(monthTitle(calendar, month)) + " (1 to " + std::to_string(last) + ")");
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
    return {Reading<int>::failed("night " + quotedText(text) + " is not a night between two days of " +
                                 std::string(monthTitle(calendar, month)) + ", such as 1/2 (1 to " +
                                 std::to_string(last) + ")"),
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
    return Reading<int>::failed(
        "day " + quotedText(text) + " is not a day of " +
        std::string(info.title) + " " +
        std::string(julianMonthName[static_cast<std::size_t>(month - 1)]) + " " + yearText(year) +
        " (1 to " + std::to_string(last) + ")");
}

WholeDayReading readWholeDay(CalendarId calendar, std::string_view text) {
    if (text.size() <= 64 && calendar::namesAddedDays(calendar)) {
        if (const auto day = calendar::epagomenalDayOfName(text)) return {{MonthDay{13, *day}, {}}, true};
    }
    if (text.size() <= 64 && calendar::foldedName(text) == calendar::foldedName(calendar::sixthEpagomenalDayName)) {
        if (calendar::calendarInfo(calendar).hasSixthAddedDay != nullptr) return {{MonthDay{13, 6}, {}}, true};
        return {Reading<MonthDay>::failed("day " + quotedText(text) + " is no day of the " +
                                          std::string(calendarTitle(calendar)) +
                                          " year: the wandering year has five added days, and the "
                                          "Alexandrian year a sixth (--calendar=alexandrian)"),
                true};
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
            if (!day.day.value) return {Reading<MonthDay>::failed(day.day.error), true};
            return {{MonthDay{*month.value, *day.day.value}, {}}, true, day.night};
        }
    }
    const std::string_view examples = calendar::calendarInfo(calendar).dayExamples;
    return {Reading<MonthDay>::failed("date " + quotedText(text) + " is not a day such as " + std::string(examples)),
            false};
}

}  // namespace kovra::command
