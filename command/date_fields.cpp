/*
 * Reads months, days, years and eras from text into checked values, or fails with a message that
 * quotes what was given. A line is split by wordsOf, its words are grouped into three fields by
 * groupConvertWords or groupEgyptianWords, and those fields go to readConvertQuestion or
 * readEgyptianQuestion. The grouping only decides which words belong together and deliberately
 * keeps mistyped or doubled eras with the year, so that the year reader can name the mistake. Days
 * are read after the month, and in the Julian and Gregorian calendars after the year too, because
 * these set the last day allowed. No state is kept between calls.
 */
#include "command/date_fields.hpp"

#include <array>
#include <cstdint>

#include "calendar/month_names.hpp"
#include "command/display_text.hpp"

namespace kovra::command {

namespace {

// The most characters of a user's text that a message repeats, counted in UTF-8 sequences and not
// in bytes.
constexpr std::size_t kQuotedLength = 40;

// Changes ASCII letters only and ignores the locale, so the bytes of a UTF-8 sequence pass through
// unaltered.
constexpr char lowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWithoutCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerOf(a[i]) != lowerOf(b[i])) return false;
    }
    return true;
}

// Carriage returns and line feeds are not blanks here: one left on a line becomes part of its last
// word.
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
            // `result` cannot be empty at this point, since the trimmed text begins with a
            // character that is not blank.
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
        // Leading zeros do not count, so "000139" has 3 significant digits. Nine of them make at
        // most 999,999,999, which fits a 32-bit int; the test comes before the multiplication so
        // that the value cannot overflow.
        if ((value != 0 || c != '0') && ++significant > 9) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A word of up to 7 characters lowered and packed into one 64-bit word with
// its length in the top byte, so that naming an era word is one comparison
// per entry; 0 for a longer word, which is none.
constexpr std::uint64_t packedLower(std::string_view word) {
    // Seven characters fill the seven lower bytes and leave the top one to the length. "AD"
    // becomes 0x0200000000006461: length 2, then 'd' and 'a'.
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
// The dots are part of each spelling, so "A.D" without the last one matches no entry. An empty or
// overlong word packs to 0, which no entry equals, as each holds its length.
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

// Compares astronomical years, because B.C. numbers grow towards the past: 1 B.C. is 0 and 2 B.C.
// is -1. Both end years are accepted.
bool yearInRange(Year year) {
    const std::int64_t astronomical = astronomicalYearOf(year);
    return astronomical >= astronomicalYearOf(firstYear) && astronomical <= astronomicalYearOf(lastYear);
}

// The Greek part of a month name: "Thoth" of "I Akhet (Thoth)".
std::string_view greekPartOf(std::string_view name) {
    const std::size_t open = name.find('(');
    const std::size_t close = name.rfind(')');
    // A name without a pair of parentheses gives an empty view, which callers must not take for a
    // match.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    return name.substr(open + 1, close - open - 1);
}

}  // namespace

// A.D. years keep their number and B.C. years count down from 0, so the years run on without a gap
// and can be compared or subtracted.
std::int64_t astronomicalYearOf(Year year) {
    return year.era == EraLabel::AD ? year.number : 1 - static_cast<std::int64_t>(year.number);
}

// The inverse of astronomicalYearOf: 1 becomes 1 A.D., 0 becomes 1 B.C. and -1 becomes 2 B.C. The
// year must fit an int.
Year yearOfAstronomical(std::int64_t year) {
    return year > 0 ? Year{static_cast<int>(year), EraLabel::AD}
                    : Year{static_cast<int>(1 - year), EraLabel::BC};
}

std::string quotedText(std::string_view text) {
    std::string result = "'";
    std::size_t end = 0;
    for (std::size_t shown = 0; end < text.size() && shown < kQuotedLength; ++shown) {
        // A byte that starts no well-formed sequence counts as one character, so the loop advances
        // on any input, and the cut never falls inside a well-formed sequence.
        const std::size_t length = utf8SequenceAt(text, end);
        end += length > 0 ? length : 1;
    }
    result += text.substr(0, end);
    if (end < text.size()) result += "...";
    result += '\'';
    return result;
}

bool isEraWord(std::string_view text) { return eraOf(text).has_value(); }

// Looser than isEraWord: dots may stand anywhere or be left out, so "bc." and "B.C" pass as well
// as the exact spellings. It serves to recognise an era that was meant but mistyped.
bool isEraShaped(std::string_view word) {
    std::string letters;
    for (const char c : word) {
        if (c == '.') continue;
        if ((c < 'A' || c > 'Z') && (c < 'a' || c > 'z')) return false;
        letters += lowerOf(c);
    }
    return letters == "ad" || letters == "ce" || letters == "bc" || letters == "bce";
}


// Takes digits, at most one blank and an optional era. `huge` is filled only for a number of more
// than 9 digits, so that a caller with a range can report that range instead of the general
// message. The range itself is not checked here.
YearReading readYearText(std::string_view text) {
    const auto notAYear = [text] {
        return YearReading{Reading<Year>::failed("year " + quotedText(text) +
                                                 " is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC"),
                           {}};
    };
    const std::string_view whole = trimmed(text);
    std::size_t digits = 0;
    while (digits < whole.size() && isDigit(whole[digits])) ++digits;
    // A sign is no digit, so "-5" ends here.
    if (digits == 0) return notAYear();
    std::string_view rest = whole.substr(digits);
    if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);  // one blank at most
    if (!rest.empty() && isBlank(rest.front())) return notAYear();
    // A year without an era is A.D.
    std::optional<EraLabel> era = EraLabel::AD;
    if (!rest.empty()) {
        era = eraOf(rest);
        if (!era) {
            // "139BC AD": a second era; "139 bc.": an era word mistyped.
            const std::size_t blank = rest.find_first_of(" \t");
            // Tested before the mistyped era, and only when both parts are exact era words;
            // anything else after the number falls through to the checks below.
            if (blank != std::string_view::npos && eraOf(rest.substr(0, blank)) &&
                eraOf(trimmed(rest.substr(blank)))) {
                return {Reading<Year>::failed("year " + quotedText(text) + " has a second era, " +
                                              quotedText(trimmed(rest.substr(blank)))),
                        {}};
            }
            if (isEraShaped(rest)) {
                return {Reading<Year>::failed("era " + quotedText(rest) +
                                              " is not AD, A.D., CE, C.E., BC, B.C., BCE or B.C.E."),
                        {}};
            }
            return notAYear();
        }
    }
    // At least one digit is kept, so "000" becomes "0" and is caught by the next test, while the
    // length test after it counts significant digits only.
    std::string_view number = whole.substr(0, digits);
    while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
    if (number == "0") {
        return {Reading<Year>::failed("year " + quotedText(text) + " is no year: 1 B.C. is followed by 1 A.D."), {}};
    }
    if (number.size() > 9) {
        return {Reading<Year>::failed("year " + quotedText(text) + " lies beyond every calendar"),
                std::string(number) + " " + std::string(eraLabelText(*era))};
    }
    // wholeNumberOf cannot fail here: the text is 1 to 9 digits without leading zeros.
    return {{Year{*wholeNumberOf(number), *era}, {}}, {}};
}

Reading<Year> readYear(std::string_view text) { return readYearText(text).year; }

Reading<Year> readYearInRange(std::string_view text) {
    const YearReading reading = readYearText(text);
    const std::string range = " lies outside " + yearText(firstYear) + " to " + yearText(lastYear);
    // Must come before the other returns: a huge year has no value and carries an error of its
    // own, which would otherwise be passed on without the range.
    if (!reading.huge.empty()) return Reading<Year>::failed("year " + reading.huge + range);
    if (reading.year.value && !yearInRange(*reading.year.value)) {
        return Reading<Year>::failed("year " + yearText(*reading.year.value) + range);
    }
    // Either a year within the range or the error of a text that is no year.
    return reading.year;
}

Reading<int> readEgyptianMonth(std::string_view text) {
    // Text made of digits is judged as a number alone; 0 or 14 goes straight to the error without
    // a look at the names.
    if (const std::optional<int> number = wholeNumberOf(trimmed(text))) {
        if (*number >= 1 && *number <= 13) return {*number, {}};
    } else {
        const std::string name = singleBlanks(text);
        if (sameWithoutCase(name, "epagomenal")) return {13, {}};
        for (std::size_t i = 0; i < egyptianMonthName.size(); ++i) {
            const std::string_view greek = greekPartOf(egyptianMonthName[i]);
            // Either the full name or its part in parentheses will do. Without the test for an
            // empty part, blank text would match a name that has no parentheses.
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
            // The full name or exactly its first three letters: "July" and "jul" are read, "Sept"
            // is not.
            if (sameWithoutCase(name, julianMonthName[i]) ||
                sameWithoutCase(name, julianMonthName[i].substr(0, 3))) {
                return {static_cast<int>(i) + 1, {}};
            }
        }
    }
    return Reading<int>::failed("month " + quotedText(text) + " is not 1 to 12 or a month name such as July");
}

// `month` must already be in [1, 13], as readEgyptianMonth returns it, because it indexes the
// names for the message. Month 13 ends at day 5 here.
Reading<int> readEgyptianDay(std::string_view text, int month) {
    const int last = month == 13 ? 5 : 30;
    const std::optional<int> number = wholeNumberOf(trimmed(text));
    if (number && *number >= 1 && *number <= last) return {*number, {}};
    return Reading<int>::failed("day " + quotedText(text) + " is not a day of " +
                                std::string(egyptianMonthName[static_cast<std::size_t>(month - 1)]) +
                                " (1 to " + std::to_string(last) + ")");
}

// The last day depends on the calendar as well as the year: February 29, 1900 exists in the Julian
// calendar but not in the Gregorian. `month` must be in [1, 12].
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

// Stops at the first field that fails, in the order month, day, year, so a question with several
// mistakes reports only one.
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
// The last day itself is accepted, as the first one is.
DayNumber lastAcceptedDay() { return dayNumberOf(CalendarKind::Julian, {astronomicalYearOf(lastYear), 12, 31}); }

// `date.year` is astronomical and is turned back into a number and an era for the reader: year 0
// shows as 1 B.C.
std::string dateText(CalendarKind kind, const CalendarDay& date) {
    return std::string(kind == CalendarKind::Julian ? "Julian " : "Gregorian ") +
           std::string(julianMonthName[static_cast<std::size_t>(date.month - 1)]) + " " +
           std::to_string(date.day) + ", " + yearText(yearOfAstronomical(date.year));
}

}  // namespace

// Errors come in a fixed order: a huge or unreadable year, then the month, then either the day or
// the range. A wrong month is thus reported even when the year is far outside.
Reading<EgyptianQuestion> readEgyptianQuestion(CalendarKind calendar, std::string_view year,
                                               std::string_view month, std::string_view day) {
    // The years are read wide (a Gregorian date of 4300 B.C. can still be one
    // of the accepted days); the day itself decides.
    const YearReading reading = readYearText(year);
    // The limits are the same two days in either calendar, written as dates of the one that was
    // asked for.
    const std::string range = dateText(calendar, calendarDayOf(calendar, firstAcceptedDay())) + " to " +
                              dateText(calendar, calendarDayOf(calendar, lastAcceptedDay()));
    if (!reading.huge.empty()) return Reading<EgyptianQuestion>::failed("year " + reading.huge + " lies outside " + range);
    const Reading<Year>& y = reading.year;
    if (!y.value) return Reading<EgyptianQuestion>::failed(y.error);
    const std::int64_t astronomical = astronomicalYearOf(*y.value);
    // The two calendars differ by weeks at most over this span, so a margin of one year on each
    // side holds every accepted day. Beyond it the day is not read at all, and the message speaks
    // of the year alone.
    const bool farOutside = astronomical < astronomicalYearOf(firstYear) - 1 ||
                            astronomical > astronomicalYearOf(lastYear) + 1;
    const Reading<int> m = readCalendarMonth(month);
    if (!m.value) return Reading<EgyptianQuestion>::failed(m.error);
    if (!farOutside) {
        const Reading<int> d = readCalendarDay(day, calendar, *y.value, *m.value);
        if (!d.value) return Reading<EgyptianQuestion>::failed(d.error);
        const CalendarDay date{astronomical, *m.value, *d.value};
        const DayNumber dayNumber = dayNumberOf(calendar, date);
        // The day number decides, not the year: a Gregorian date in the year next to the accepted
        // ones can still pass, and one that exists but falls outside gets an error with its full
        // date.
        if (dayNumber >= firstAcceptedDay() && dayNumber <= lastAcceptedDay()) {
            return {EgyptianQuestion{calendar, *y.value, *m.value, *d.value}, {}};
        }
        return Reading<EgyptianQuestion>::failed(
            dateText(calendar, date) + " lies outside the days from " +
            dateText(calendar, calendarDayOf(calendar, firstAcceptedDay())) + " to " +
            dateText(calendar, calendarDayOf(calendar, lastAcceptedDay())));
    }
    return Reading<EgyptianQuestion>::failed("year " + yearText(*y.value) + " lies outside " + range);
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    wordsOf(line, words);
    return words;
}

// The words are views into `line`, so its text must outlive them. Clearing keeps the vector's
// capacity, which lets a caller reuse one vector for many lines without allocating each time.
void wordsOf(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // Blanks at the end of the line leave an empty run, which is no word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
}

namespace {

// True for digits alone, whereas startsWithDigit also accepts a year with its era attached, such
// as "139BC".
bool isNumberWord(std::string_view word) { return wholeNumberOf(word).has_value(); }
bool startsWithDigit(std::string_view word) { return !word.empty() && isDigit(word.front()); }

// Joins the words from `from` up to but not including `to`, with one blank between them however
// many the line had.
std::string joined(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
    std::string result;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) result += ' ';
        result += words[i];
    }
    return result;
}

std::string wordCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " word" : " words"); }

}  // namespace

// Works from the end of the line, because the month may take several words while the day takes
// one. In "I Akhet (Thoth) 1 139 AD" the last two words are the year, the one before is the day at
// index 3, and the first three are the month.
Reading<Fields> groupConvertWords(const std::vector<std::string_view>& words) {
    if (words.empty()) return Reading<Fields>::failed("the line holds no date");
    const std::size_t n = words.size();
    // The year's words: "139", "139 AD", "139 bc." (read as a mistyped era),
    // "139BC AD" and "139 BC AD" (read as two eras).
    std::size_t yearWords = 1;
    // The minimum of 4 words leaves at least one each for the month and the day.
    if (n >= 4 && isEraShaped(words[n - 1]) && startsWithDigit(words[n - 2])) yearWords = 2;
    // Covers two eras apart from the number: in "1 1 139 BC AD" the test above fails, as "BC"
    // starts with no digit, and the year takes three words.
    if (n >= 5 && isEraWord(words[n - 1]) && isEraWord(words[n - 2]) && isNumberWord(words[n - 3])) yearWords = 3;
    if (n < yearWords + 2) return Reading<Fields>::failed("expected MONTH DAY YEAR, found " + wordCount(n));
    const std::size_t dayAt = n - yearWords - 1;
    std::string month = joined(words, 0, dayAt);
    // Only a month of several words can hide surplus ones. If its text names a month as it stands,
    // nothing is searched.
    if (dayAt > 1 && !readEgyptianMonth(month).value) {
        // A month and then words that fit no field: "1 1 139 extra".
        for (std::size_t end = dayAt - 1; end >= 1; --end) {
            // Tries ever shorter beginnings until one names a month. For "1 1 139 extra" the
            // supposed month is "1 1"; its first word alone is a month, so one word is too many.
            if (!readEgyptianMonth(joined(words, 0, end)).value) continue;
            const std::size_t extra = dayAt - end;
            return Reading<Fields>::failed("expected MONTH DAY YEAR, found " + wordCount(n) + ": " +
                                           (extra == 1 ? std::string("one word") : wordCount(extra)) + " too many");
        }
    }
    // A month that no beginning could explain is passed on as it is, and reading the field then
    // gives the error that quotes it.
    return {Fields{std::move(month), std::string(words[dayAt]), joined(words, dayAt + 1, n)}, {}};
}

// The mirror of groupConvertWords: the year stands first, so its words are counted from the front.
Reading<Fields> groupEgyptianWords(const std::vector<std::string_view>& words) {
    if (words.empty()) return Reading<Fields>::failed("the line holds no date");
    const std::size_t n = words.size();
    std::size_t yearWords = 1;
    if (n >= 4 && isEraShaped(words[1]) && startsWithDigit(words[0])) yearWords = 2;
    if (n >= 5 && isEraWord(words[1]) && isEraWord(words[2]) && isNumberWord(words[0])) yearWords = 3;
    // Month and day are one word each here, so the count has to be exact: "139 AD 7 20" has a year
    // of 2 words and needs 4 in all.
    if (n != yearWords + 2) return Reading<Fields>::failed("expected YEAR MONTH DAY, found " + wordCount(n));
    return {Fields{joined(words, 0, yearWords), std::string(words[yearWords]), std::string(words[yearWords + 1])},
            {}};
}

}  // namespace kovra::command
