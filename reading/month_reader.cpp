#include "reading/month_reader.hpp"

#include "calendar/calendars.hpp"
#include "calendar/month_names.hpp"
#include "calendar/names.hpp"
#include "reading/display_text.hpp"
#include "reading/plain_text.hpp"

namespace kovra::command {

namespace {

bool sameWithoutCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerOf(a[i]) != lowerOf(b[i])) return false;
    }
    return true;
}

// A month's number with any leading zeros, 1..13.
std::optional<int> monthNumberOf(std::string_view text) {
    const std::optional<int> number = wholeNumberOf(trimmed(text));
    if (number && *number >= 1 && *number <= 13) return number;
    return std::nullopt;
}

// A month by its number or by a name the calendar knows.
Reading<int> readMonthNamedBy(std::string_view text, calendar::CalendarId calendar) {
    std::optional<int> (*const monthOfName)(std::string_view) = calendar::calendarInfo(calendar).monthOfName;
    if (const auto number = monthNumberOf(text)) return {*number, {}};
    // A name is short: a longer text is none, and is not folded.
    if (text.size() <= 64 && !isDigits(trimmed(text))) {
        if (const auto month = monthOfName(text)) return {*month, {}};
    }
    return Reading<int>::failed(Fault{.kind = FaultKind::notAMonthOf, .text = text, .calendar = calendar});
}

}  // namespace

Reading<int> readMonthOf(calendar::CalendarId calendar, std::string_view text) {
    return readMonthNamedBy(text, calendar);
}

Reading<int> readEgyptianMonth(std::string_view text) { return readMonthOf(calendar::CalendarId::Egyptian, text); }

Reading<int> readArmenianMonth(std::string_view text) { return readMonthOf(calendar::CalendarId::Armenian, text); }

Reading<int> readCalendarMonth(std::string_view text) {
    if (const std::optional<int> number = wholeNumberOf(trimmed(text))) {
        if (*number >= 1 && *number <= 12) return {*number, {}};
    } else {
        std::string_view name = trimmed(text);
        // An abbreviation may end in a point: "Feb.", "Sept.".
        const bool point = name.size() > 1 && name.back() == '.';
        if (point) name.remove_suffix(1);
        for (std::size_t i = 0; i < julianMonthName.size(); ++i) {
            if ((!point && sameWithoutCase(name, julianMonthName[i])) ||
                sameWithoutCase(name, julianMonthName[i].substr(0, 3)) ||
                (i == 8 && sameWithoutCase(name, "Sept"))) {
                return {static_cast<int>(i) + 1, {}};
            }
        }
    }
    return Reading<int>::failed(Fault{.kind = FaultKind::notAWesternMonth, .text = text});
}

}  // namespace kovra::command
