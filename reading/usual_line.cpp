#include "reading/usual_line.hpp"

#include <cstdint>

#include "calendar/month_names.hpp"
#include "calendar/years.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_days.hpp"

namespace kovra::command {

namespace {

using calendar::CalendarId;
using calendar::Era;

// A cursor over the line; every reader leaves it where it stopped.
struct Cursor {
    const char* p;
    const char* end;
    bool atEnd() const { return p == end; }
    bool blankHere() const { return p != end && isBlank(*p); }
    void skipBlanks() {
        while (p != end && isBlank(*p)) ++p;
    }
};

// 1 to `most` digits, the first not 0 unless `zero`: [0, 9999].
std::optional<int> numberOf(Cursor& c, int most, bool leadingZero) {
    int value = 0;
    int count = 0;
    if (c.p != c.end && *c.p == '0' && !leadingZero) return std::nullopt;
    while (c.p != c.end && isDigit(*c.p)) {
        if (++count > most) return std::nullopt;
        value = value * 10 + (*c.p - '0');
        ++c.p;
    }
    if (count == 0) return std::nullopt;
    return value;
}

bool lowerIs(Cursor& c, std::string_view word) {  // the word, in any case, ends there
    if (static_cast<std::size_t>(c.end - c.p) < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (lowerOf(c.p[k]) != word[k]) return false;
    }
    const char* after = c.p + word.size();
    if (after != c.end && !isBlank(*after)) return false;
    c.p = after;
    return true;
}

// A word of the season notation as the tables write it: "II Peret" is 6.
std::optional<int> seasonMonthOf(Cursor& c) {
    int numeral = 0;
    if (lowerIs(c, "i")) numeral = 1;
    else if (lowerIs(c, "ii")) numeral = 2;
    else if (lowerIs(c, "iii")) numeral = 3;
    else if (lowerIs(c, "iv")) numeral = 4;
    else return std::nullopt;
    if (!c.blankHere()) return std::nullopt;
    c.skipBlanks();
    static constexpr std::string_view seasons[3] = {"akhet", "peret", "shemu"};
    for (int s = 0; s < 3; ++s) {
        if (lowerIs(c, seasons[s])) return 4 * s + numeral;
    }
    return std::nullopt;
}

// A Julian year of a number of up to four digits and BC, BCE, AD or CE
// right after it or nothing: its astronomical year, unchecked.
std::optional<std::int64_t> julianYearOf(Cursor& c) {
    const std::optional<int> number = numberOf(c, 4, false);
    if (!number) return std::nullopt;
    if (c.atEnd() || c.blankHere()) return *number;
    if (lowerIs(c, "bc") || lowerIs(c, "bce")) return 1 - *number;
    if (lowerIs(c, "ad") || lowerIs(c, "ce")) return *number;
    return std::nullopt;
}

bool lineEnds(Cursor& c) {
    c.skipBlanks();
    return c.atEnd();
}

}  // namespace

std::optional<DateQuestion> usualDateQuestion(CalendarId calendar, std::string_view line) {
    Cursor c{line.data(), line.data() + line.size()};
    c.skipBlanks();
    std::optional<int> month = numberOf(c, 2, true);
    if (!month) {
        if (!calendar::calendarInfo(calendar).seasonNotation) return std::nullopt;
        month = seasonMonthOf(c);
    }
    if (!month || *month < 1 || *month > 13 || !c.blankHere()) return std::nullopt;
    c.skipBlanks();
    const std::optional<int> day = numberOf(c, 2, true);
    const int last = calendar::mostDaysIn(calendar, *month);
    if (!day || *day < 1 || *day > last || !c.blankHere()) return std::nullopt;
    c.skipBlanks();
    DateQuestion question{calendar, *month, *day, {}};
    const Cursor year = c;
    if (const std::optional<std::int64_t> julian = julianYearOf(c); julian && lineEnds(c)) {
        if (!calendar::isAcceptedJulianYear(*julian)) return std::nullopt;
        question.year = calendar::eraYearOfAstronomical(*julian);
    } else {
        if (calendar != CalendarId::Egyptian) return std::nullopt;
        c = year;
        const std::optional<int> number = numberOf(c, 4, false);
        if (!number) return std::nullopt;
        if (lowerIs(c, "ne")) {
            question.year = {*number, Era::Nabonassar};
        } else if (c.blankHere() && (c.skipBlanks(), lowerIs(c, "philip"))) {
            question.year = {*number, Era::Philip};
        } else {
            return std::nullopt;
        }
        if (!lineEnds(c)) return std::nullopt;
    }
    // An Egyptian date in an accepted Julian year always falls on accepted
    // days; every other question is checked as the general reader does.
    const bool julianYear = question.year.era == Era::BC || question.year.era == Era::AD;
    if (!julianYear || calendar != CalendarId::Egyptian) {
        const QuestionDays days = daysOf(question);
        if (days.count == 0) return std::nullopt;
        for (const calendar::DayNumber d : days.all()) {
            if (!calendar::isAcceptedDay(d)) return std::nullopt;
        }
    }
    return question;
}

std::optional<DayQuestion> usualDayQuestion(CalendarId calendar, CalendarId kind, std::string_view line) {
    Cursor c{line.data(), line.data() + line.size()};
    c.skipBlanks();
    std::optional<std::int64_t> year;
    if (const Sign sign = signAt({c.p, static_cast<std::size_t>(c.end - c.p)}); sign.length > 0) {
        const bool minus = sign.negative;
        c.p += sign.length;
        const std::optional<int> number = numberOf(c, 4, false);
        if (!number) return std::nullopt;
        year = minus ? -std::int64_t{*number} : *number;
    } else {
        year = julianYearOf(c);
    }
    if (!year || !c.blankHere()) return std::nullopt;
    // Wider than the accepted days, as the general reader reads; the day decides.
    if (*year < calendar::firstAcceptedAstronomicalYear - 1 || *year > calendar::lastAcceptedAstronomicalYear + 1) {
        return std::nullopt;
    }
    c.skipBlanks();
    std::optional<int> month = numberOf(c, 2, true);
    if (!month) {
        for (std::size_t i = 0; i < julianMonthName.size() && !month; ++i) {
            char abbreviation[3];
            for (std::size_t k = 0; k < 3; ++k) abbreviation[k] = lowerOf(julianMonthName[i][k]);
            if (lowerIs(c, {abbreviation, 3})) month = static_cast<int>(i) + 1;
        }
    }
    if (!month || *month < 1 || *month > 12 || !c.blankHere()) return std::nullopt;
    c.skipBlanks();
    const std::optional<int> day = numberOf(c, 2, true);
    if (!day || !lineEnds(c)) return std::nullopt;
    const std::optional<calendar::DayNumber> dayNumber = calendar::dayNumberInCalendar(kind, *year, *month, *day);
    if (!dayNumber || !calendar::isAcceptedDay(*dayNumber)) return std::nullopt;
    return DayQuestion{calendar, *dayNumber};
}

}  // namespace kovra::command
