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
    const auto index = static_cast<std::size_t>(month - 1);
    switch (calendar) {
        case CalendarId::Alexandrian: return calendar::greekName[index];
        case CalendarId::Armenian: return calendar::armenianMonthName[index];
        default: return calendar::egyptianMonthTitle[index];
    }
}

}  // namespace

Reading<int> readDayOf(CalendarId calendar, std::string_view text, int month) {
    const int last = month != 13 ? 30 : calendar == CalendarId::Alexandrian ? 6 : 5;
    const std::optional<int> number = wholeNumberOf(trimmed(text));
    if (number && *number >= 1 && *number <= last) return {*number, {}};
    return Reading<int>::failed("day " + quotedText(text) + " is not a day of " +
                                std::string(monthTitle(calendar, month)) + " (1 to " + std::to_string(last) + ")");
}

Reading<int> readEgyptianDay(std::string_view text, int month) { return readDayOf(CalendarId::Egyptian, text, month); }

Reading<int> readCalendarDay(std::string_view text, CalendarId kind, calendar::EraYear year, int month) {
    const std::int64_t astronomical = calendar::astronomicalYearOf(year);
    const int last = kind == CalendarId::Julian ? calendar::julianMonthLength(astronomical, month)
                                                : calendar::gregorianMonthLength(astronomical, month);
    const std::optional<int> number = wholeNumberOf(trimmed(text));
    if (number && *number >= 1 && *number <= last) return {*number, {}};
    return Reading<int>::failed(
        "day " + quotedText(text) + " is not a day of " +
        std::string(kind == CalendarId::Julian ? "Julian " : "Gregorian ") +
        std::string(julianMonthName[static_cast<std::size_t>(month - 1)]) + " " + yearText(year) +
        " (1 to " + std::to_string(last) + ")");
}

WholeDayReading readWholeDay(CalendarId calendar, std::string_view text) {
    if (text.size() <= 64 && calendar != CalendarId::Armenian) {
        if (const auto day = calendar::epagomenalDayOfName(text)) return {{MonthDay{13, *day}, {}}, true};
    }
    if (text.size() <= 64 && calendar::foldedName(text) == calendar::foldedName(calendar::sixthEpagomenalDayName)) {
        if (calendar == CalendarId::Alexandrian) return {{MonthDay{13, 6}, {}}, true};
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
            if (!isDigits(order.day) || isDigits(order.month)) continue;
            const Reading<int> month = readMonthOf(calendar, order.month);
            if (!month.value) continue;
            const Reading<int> day = readDayOf(calendar, order.day, *month.value);
            if (!day.value) return {Reading<MonthDay>::failed(day.error), true};
            return {{MonthDay{*month.value, *day.value}, {}}, true};
        }
    }
    const std::string_view examples = calendar == CalendarId::Armenian
                                          ? "\"Navasard 1\" or \"1 Navasard\""
                                          : "\"II Peret 15\", \"17 Tybi\", \"Epag. 3\" or \"Birth of Seth\"";
    return {Reading<MonthDay>::failed("date " + quotedText(text) + " is not a day such as " + std::string(examples)),
            false};
}

}  // namespace kovra::command
