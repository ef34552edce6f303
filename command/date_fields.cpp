#include "command/date_fields.hpp"

#include <array>
#include <cstdint>

#include "calendar/month_names.hpp"

namespace kovra::command {

namespace {

constexpr std::size_t kQuotedLength = 40;

constexpr char lowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWithoutCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerOf(a[i]) != lowerOf(b[i])) return false;
    }
    return true;
}

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Blanks and tabs in a row as one blank, none at either end: "I  Akhet\t(Thoth)"
// names the month as well as "I Akhet (Thoth)".
std::string singleBlanks(std::string_view text) {
    std::string result;
    for (const char c : trimmed(text)) {
        if (isBlank(c)) {
            if (result.back() != ' ') result += ' ';
        } else {
            result += c;
        }
    }
    return result;
}

// A run of digits as a number; nullopt for anything else or a number beyond
// any year or day (more than 9 digits after leading zeros is never one).
std::optional<int> wholeNumberOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    int significant = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        if ((value != 0 || c != '0') && ++significant > 9) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A word of up to 7 characters lowered and packed into one 64-bit word with
// its length in the top byte, so that naming an era word is one comparison
// per entry; 0 for a longer word, which is none.
constexpr std::uint64_t packedLower(std::string_view word) {
    if (word.size() > 7) return 0;
    std::uint64_t packed = std::uint64_t{word.size()} << 56;
    for (std::size_t i = 0; i < word.size(); ++i) {
        packed |= std::uint64_t{static_cast<unsigned char>(lowerOf(word[i]))} << (8 * i);
    }
    return packed;
}

struct EraWord {
    std::uint64_t packed;
    EraLabel era;
};
constexpr std::array<EraWord, 8> eraWords = {{
    {packedLower("AD"), EraLabel::AD}, {packedLower("A.D."), EraLabel::AD},
    {packedLower("CE"), EraLabel::AD}, {packedLower("C.E."), EraLabel::AD},
    {packedLower("BC"), EraLabel::BC}, {packedLower("B.C."), EraLabel::BC},
    {packedLower("BCE"), EraLabel::BC}, {packedLower("B.C.E."), EraLabel::BC},
}};

std::optional<EraLabel> eraOf(std::string_view word) {
    const std::uint64_t packed = packedLower(word);
    for (const EraWord& entry : eraWords) {
        if (packed == entry.packed) return entry.era;
    }
    return std::nullopt;
}

std::string yearText(Year year) {
    return std::to_string(year.number) + " " + std::string(eraLabelText(year.era));
}

bool yearInRange(Year year) {
    const std::int64_t astronomical = astronomicalYearOf(year);
    return astronomical >= astronomicalYearOf(firstYear) && astronomical <= astronomicalYearOf(lastYear);
}

// The Greek part of a month name: "Thoth" of "I Akhet (Thoth)".
std::string_view greekPartOf(std::string_view name) {
    const std::size_t open = name.find('(');
    const std::size_t close = name.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    return name.substr(open + 1, close - open - 1);
}

}  // namespace

std::int64_t astronomicalYearOf(Year year) {
    return year.era == EraLabel::AD ? year.number : 1 - static_cast<std::int64_t>(year.number);
}

Year yearOfAstronomical(std::int64_t year) {
    return year > 0 ? Year{static_cast<int>(year), EraLabel::AD}
                    : Year{static_cast<int>(1 - year), EraLabel::BC};
}

std::string quotedText(std::string_view text) {
    std::string result = "'";
    const std::size_t shown = text.size() > kQuotedLength ? kQuotedLength : text.size();
    for (std::size_t i = 0; i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        result += byte >= 0x20 && byte < 0x7F ? text[i] : '?';
    }
    if (shown < text.size()) result += "...";
    result += '\'';
    return result;
}

bool isEraWord(std::string_view text) { return eraOf(text).has_value(); }

Reading<Year> readYear(std::string_view text) {
    const std::string_view whole = trimmed(text);
    std::size_t digits = 0;
    while (digits < whole.size() && isDigit(whole[digits])) ++digits;
    std::string_view rest = whole.substr(digits);
    if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);  // one blank at most
    const std::optional<int> number = wholeNumberOf(whole.substr(0, digits));
    const std::optional<EraLabel> era = rest.empty() ? EraLabel::AD : eraOf(rest);
    if (!number || !era || (!rest.empty() && whole.size() - digits - rest.size() > 1)) {
        return Reading<Year>::failed("year " + quotedText(text) +
                                     " is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC");
    }
    if (*number == 0) return Reading<Year>::failed("year " + quotedText(text) + " is no year: 1 B.C. is followed by 1 A.D.");
    return {Year{*number, *era}, {}};
}

Reading<Year> readYearInRange(std::string_view text) {
    Reading<Year> year = readYear(text);
    if (year.value && !yearInRange(*year.value)) {
        return Reading<Year>::failed("year " + yearText(*year.value) + " lies outside " +
                                     yearText(firstYear) + " to " + yearText(lastYear));
    }
    return year;
}

Reading<int> readEgyptianMonth(std::string_view text) {
    if (const std::optional<int> number = wholeNumberOf(trimmed(text))) {
        if (*number >= 1 && *number <= 13) return {*number, {}};
    } else {
        const std::string name = singleBlanks(text);
        if (sameWithoutCase(name, "epagomenal")) return {13, {}};
        for (std::size_t i = 0; i < egyptianMonthName.size(); ++i) {
            const std::string_view greek = greekPartOf(egyptianMonthName[i]);
            if (sameWithoutCase(name, egyptianMonthName[i]) || (!greek.empty() && sameWithoutCase(name, greek))) {
                return {static_cast<int>(i) + 1, {}};
            }
        }
    }
    return Reading<int>::failed("month " + quotedText(text) +
                                " is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal");
}

Reading<int> readCalendarMonth(std::string_view text) {
    if (const std::optional<int> number = wholeNumberOf(trimmed(text))) {
        if (*number >= 1 && *number <= 12) return {*number, {}};
    } else {
        const std::string_view name = trimmed(text);
        for (std::size_t i = 0; i < julianMonthName.size(); ++i) {
            if (sameWithoutCase(name, julianMonthName[i]) ||
                sameWithoutCase(name, julianMonthName[i].substr(0, 3))) {
                return {static_cast<int>(i) + 1, {}};
            }
        }
    }
    return Reading<int>::failed("month " + quotedText(text) + " is not 1 to 12 or a month name such as July");
}

Reading<int> readEgyptianDay(std::string_view text, int month) {
    const int last = month == 13 ? 5 : 30;
    const std::optional<int> number = wholeNumberOf(trimmed(text));
    if (number && *number >= 1 && *number <= last) return {*number, {}};
    return Reading<int>::failed("day " + quotedText(text) + " is not a day of " +
                                std::string(egyptianMonthName[static_cast<std::size_t>(month - 1)]) +
                                " (1 to " + std::to_string(last) + ")");
}

Reading<int> readCalendarDay(std::string_view text, CalendarKind kind, Year year, int month) {
    const int last = daysInMonth(kind, astronomicalYearOf(year), month);
    const std::optional<int> number = wholeNumberOf(trimmed(text));
    if (number && *number >= 1 && *number <= last) return {*number, {}};
    return Reading<int>::failed(
        "day " + quotedText(text) + " is not a day of " +
        std::string(kind == CalendarKind::Julian ? "Julian " : "Gregorian ") +
        std::string(julianMonthName[static_cast<std::size_t>(month - 1)]) + " " + yearText(year) +
        " (1 to " + std::to_string(last) + ")");
}

Reading<ConvertQuestion> readConvertQuestion(std::string_view month, std::string_view day,
                                             std::string_view year) {
    const Reading<int> m = readEgyptianMonth(month);
    if (!m.value) return Reading<ConvertQuestion>::failed(m.error);
    const Reading<int> d = readEgyptianDay(day, *m.value);
    if (!d.value) return Reading<ConvertQuestion>::failed(d.error);
    const Reading<Year> y = readYearInRange(year);
    if (!y.value) return Reading<ConvertQuestion>::failed(y.error);
    return {ConvertQuestion{*m.value, *d.value, *y.value}, {}};
}

namespace {

// The days `egyptian` accepts: those of the dialogue's Julian years, however
// they are named. In the Gregorian calendar they run from a date late in
// 4300 B.C. into the first days of 2200 A.D.
DayNumber firstAcceptedDay() { return dayNumberOf(CalendarKind::Julian, {astronomicalYearOf(firstYear), 1, 1}); }
DayNumber lastAcceptedDay() { return dayNumberOf(CalendarKind::Julian, {astronomicalYearOf(lastYear), 12, 31}); }

std::string dateText(CalendarKind kind, const CalendarDay& date) {
    return std::string(kind == CalendarKind::Julian ? "Julian " : "Gregorian ") +
           std::string(julianMonthName[static_cast<std::size_t>(date.month - 1)]) + " " +
           std::to_string(date.day) + ", " + yearText(yearOfAstronomical(date.year));
}

}  // namespace

Reading<EgyptianQuestion> readEgyptianQuestion(CalendarKind calendar, std::string_view year,
                                               std::string_view month, std::string_view day) {
    // The years are read wide (a Gregorian date of 4300 B.C. can still be one
    // of the accepted days); the day itself decides.
    const Reading<Year> y = readYear(year);
    if (!y.value) return Reading<EgyptianQuestion>::failed(y.error);
    const std::int64_t astronomical = astronomicalYearOf(*y.value);
    const bool farOutside = astronomical < astronomicalYearOf(firstYear) - 1 ||
                            astronomical > astronomicalYearOf(lastYear) + 1;
    const Reading<int> m = readCalendarMonth(month);
    if (!m.value) return Reading<EgyptianQuestion>::failed(m.error);
    if (!farOutside) {
        const Reading<int> d = readCalendarDay(day, calendar, *y.value, *m.value);
        if (!d.value) return Reading<EgyptianQuestion>::failed(d.error);
        const CalendarDay date{astronomical, *m.value, *d.value};
        const DayNumber dayNumber = dayNumberOf(calendar, date);
        if (dayNumber >= firstAcceptedDay() && dayNumber <= lastAcceptedDay()) {
            return {EgyptianQuestion{calendar, *y.value, *m.value, *d.value}, {}};
        }
        return Reading<EgyptianQuestion>::failed(
            dateText(calendar, date) + " lies outside the days from " +
            dateText(calendar, calendarDayOf(calendar, firstAcceptedDay())) + " to " +
            dateText(calendar, calendarDayOf(calendar, lastAcceptedDay())));
    }
    return Reading<EgyptianQuestion>::failed(
        "year " + yearText(*y.value) + " lies outside " +
        dateText(calendar, calendarDayOf(calendar, firstAcceptedDay())) + " to " +
        dateText(calendar, calendarDayOf(calendar, lastAcceptedDay())));
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    wordsOf(line, words);
    return words;
}

void wordsOf(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
}

namespace {

bool isNumberWord(std::string_view word) { return wholeNumberOf(word).has_value(); }

std::string joined(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
    std::string result;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) result += ' ';
        result += words[i];
    }
    return result;
}

}  // namespace

Reading<Fields> groupConvertWords(const std::vector<std::string_view>& words) {
    if (words.empty()) return Reading<Fields>::failed("the line holds no date");
    std::size_t yearWords = 1;
    if (words.size() >= 4 && isEraWord(words.back()) && isNumberWord(words[words.size() - 2])) yearWords = 2;
    if (words.size() < yearWords + 2) {
        return Reading<Fields>::failed("expected MONTH DAY YEAR, found " + std::to_string(words.size()) +
                                       (words.size() == 1 ? " word" : " words"));
    }
    const std::size_t dayAt = words.size() - yearWords - 1;
    return {Fields{joined(words, 0, dayAt), std::string(words[dayAt]),
                   joined(words, dayAt + 1, words.size())},
            {}};
}

Reading<Fields> groupEgyptianWords(const std::vector<std::string_view>& words) {
    if (words.empty()) return Reading<Fields>::failed("the line holds no date");
    std::size_t yearWords = 1;
    if (words.size() >= 4 && isEraWord(words[1]) && isNumberWord(words[0])) yearWords = 2;
    if (words.size() != yearWords + 2) {
        return Reading<Fields>::failed("expected YEAR MONTH DAY, found " + std::to_string(words.size()) +
                                       (words.size() == 1 ? " word" : " words"));
    }
    return {Fields{joined(words, 0, yearWords), std::string(words[yearWords]),
                   std::string(words[yearWords + 1])},
            {}};
}

}  // namespace kovra::command
