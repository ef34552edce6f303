#include "reading/usual_line.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>

#include "calendar/egyptian.hpp"
#include "calendar/emperors.hpp"
#include "calendar/month_names.hpp"
#include "calendar/reigns.hpp"
#include "calendar/years.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_days.hpp"
#include "reading/word_groups.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {

namespace {

using calendar::CalendarId;
using calendar::Era;

static_assert(calendar::isAcceptedDay(calendar::dayNumberOf(calendar::EgyptianDate{calendar::firstCanonYear, 1, 1})) &&
                  calendar::isAcceptedDay(calendar::dayNumberOf(calendar::EgyptianDate{calendar::lastCanonYear, 13, 5})),
              "the Canon's years lie within the accepted days");
static_assert(std::all_of(std::begin(calendar::romanEmperors), std::end(calendar::romanEmperors),
                          [](const calendar::Emperor& e) {
                              return !e.counted() || (calendar::isAcceptedDay(e.firstDay) &&
                                                      calendar::isAcceptedDay(calendar::thothOfYear(e, e.lastYear + 1)));
                          }),
              "the emperors' counts lie within the accepted days");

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

// A word of a Julian era, in any case, ending at a blank or the line's end.
std::optional<Era> julianEraOf(Cursor& c) {
    static constexpr struct {
        std::string_view word;
        Era era;
    } words[] = {{"bc", Era::BC},   {"b.c.", Era::BC}, {"bce", Era::BC}, {"b.c.e.", Era::BC},
                 {"ad", Era::AD},   {"a.d.", Era::AD}, {"ce", Era::AD},  {"c.e.", Era::AD}};
    if (c.atEnd()) return std::nullopt;
    const char first = lowerOf(*c.p);
    if (first != 'a' && first != 'b' && first != 'c') return std::nullopt;
    for (const auto& entry : words) {
        if (entry.word.front() == first && lowerIs(c, entry.word)) return entry.era;
    }
    return std::nullopt;
}

// A Julian year of a number of up to four digits and its era word right
// after it, after blanks, or before it ("139", "139BC", "139 A.D.", "A.D.
// 139"): its astronomical year, unchecked.
std::optional<std::int64_t> julianYearOf(Cursor& c, bool spacedEra) {
    const auto astronomical = [](int number, Era era) -> std::int64_t { return era == Era::BC ? 1 - number : number; };
    if (spacedEra && !c.atEnd() && !isDigit(*c.p)) {
        const Cursor start = c;
        if (const std::optional<Era> era = julianEraOf(c); era && c.blankHere()) {
            c.skipBlanks();
            if (const std::optional<int> number = numberOf(c, 4, false); number && (c.atEnd() || c.blankHere())) {
                return astronomical(*number, *era);
            }
        }
        c = start;
    }
    const std::optional<int> number = numberOf(c, 4, false);
    if (!number) return std::nullopt;
    if (c.atEnd()) return *number;
    if (const std::optional<Era> era = julianEraOf(c)) return astronomical(*number, *era);
    if (!c.blankHere()) return std::nullopt;
    if (spacedEra) {
        const Cursor afterNumber = c;
        c.skipBlanks();
        if (const std::optional<Era> era = julianEraOf(c)) return astronomical(*number, *era);
        c = afterNumber;
    }
    return *number;
}

// A folded word of an era ("n.e.", "amete mihret") in the text in any case,
// its blanks any run of blanks, ASCII alone (other letters are folded by the
// general readers), ending at a blank or the line's end.
bool foldedWordIs(Cursor& c, std::string_view folded) {
    Cursor at = c;
    for (const char wanted : folded) {
        if (wanted == ' ') {
            if (!at.blankHere()) return false;
            at.skipBlanks();
            continue;
        }
        if (at.atEnd() || static_cast<unsigned char>(*at.p) >= 0x80 || *at.p == '\'' || lowerOf(*at.p) != wanted) {
            return false;
        }
        ++at.p;
    }
    if (!at.atEnd() && !at.blankHere()) return false;
    c = at;
    return true;
}

// A year of one of the calendar's own eras: a number of up to four digits
// and a word of the era, glued to it or after blanks ("887NE", "424 Philip",
// "1740 A.M.", "2017 Amete Mihret").
std::optional<calendar::EraYear> ownEraYearOf(Cursor& c, CalendarId calendar) {
    const std::optional<int> number = numberOf(c, 4, false);
    if (!number) return std::nullopt;
    c.skipBlanks();
    if (c.atEnd()) return std::nullopt;
    const char first = lowerOf(*c.p);  // a word's first letter, folded
    for (const calendar::EraInfo& era : calendar::calendarInfo(calendar).eras) {
        for (const std::string_view word : era.words) {
            if (word.front() == first && foldedWordIs(c, word)) return calendar::EraYear{*number, era.era};
        }
    }
    return std::nullopt;
}

// A month by one word of a name the calendar reads ("Thoth", "Θώθ",
// "Navasard"), as the general readers look it up; the word ends at a blank.
std::optional<int> monthNameOf(Cursor& c, CalendarId calendar) {
    const char* const start = c.p;
    c.p = blankFrom(c.p, c.end);
    const std::string_view word(start, static_cast<std::size_t>(c.p - start));
    if (word.empty() || word.size() > 64) return std::nullopt;
    return calendar::calendarInfo(calendar).monthOfName(word);
}

// DAY, or a night as evening/morning ("29/30"), within the month's days.
std::optional<int> dayOf(Cursor& c, CalendarId calendar, int month, bool& night) {
    const int last = calendar::mostDaysIn(calendar, month);
    const std::optional<int> day = numberOf(c, 2, true);
    if (!day || *day < 1 || *day > last) return std::nullopt;
    night = c.p != c.end && *c.p == '/';
    if (!night) return day;
    ++c.p;
    const std::optional<int> morning = numberOf(c, 2, true);
    if (!morning || *morning != *day + 1 || *morning > last) return std::nullopt;
    return day;
}

// "2025 Gregorian", "2025Gregorian": a year of the Gregorian calendar, A.D.
std::optional<int> gregorianYearOf(Cursor& c) {
    const std::optional<int> number = numberOf(c, 4, false);
    if (!number || *number > calendar::lastAcceptedYear.number + 1) return std::nullopt;
    c.skipBlanks();
    if (!foldedWordIs(c, "gregorian")) return std::nullopt;
    return number;
}

bool lineEnds(Cursor& c) {
    c.skipBlanks();
    return c.atEnd();
}

// Any other YEAR the general readers read, a regnal year above all ("9
// Ptolemy III", "year 3 of Hadrian"), read by them from the rest of the
// line, where its words are those they would join: single blanks between
// them, and no more of them than a date's year has.
bool wordedYearOf(Cursor c, CalendarId calendar, DateQuestion& question) {
    while (c.end != c.p && isBlank(c.end[-1])) --c.end;
    if (c.atEnd()) return false;
    std::array<std::string_view, kMostYearWords> words;
    std::size_t count = 0;
    const char* start = c.p;
    for (const char* p = c.p;; ++p) {  // the last byte is no blank: p[1] lies within
        p = blankFrom(p, c.end);
        if (count == words.size()) return false;
        words[count++] = std::string_view(start, static_cast<std::size_t>(p - start));
        if (p == c.end) break;
        if (*p != ' ' || isBlank(p[1])) return false;  // a tab, or blanks doubled
        start = p + 1;
    }
    const DateYearReading y = readDateYearOfWords({c.p, static_cast<std::size_t>(c.end - c.p)},
                                                  std::span<const std::string_view>(words.data(), count), calendar);
    if (!y.year.value) return false;
    question.year = *y.year.value;
    question.emperor = y.emperor;
    question.emperorYear = y.emperorYear;
    question.gregorianYear = y.gregorianYear;
    question.canonReign = y.canonReign;
    return true;
}

// YEAR to the line's end, the simple forms first, into the question.
bool yearOf(const Cursor year, CalendarId calendar, DateQuestion& question) {
    Cursor c = year;
    if (const std::optional<std::int64_t> julian = julianYearOf(c, true); julian && lineEnds(c)) {
        if (!calendar::isAcceptedJulianYear(*julian)) return false;
        question.year = calendar::eraYearOfAstronomical(*julian);
        return true;
    }
    c = year;
    if (const std::optional<calendar::EraYear> eraYear = ownEraYearOf(c, calendar); eraYear && lineEnds(c)) {
        question.year = *eraYear;
        return true;
    }
    c = year;
    if (const std::optional<int> gregorian = gregorianYearOf(c); gregorian && lineEnds(c)) {
        question.year = calendar::EraYear{*gregorian, Era::AD};
        question.gregorianYear = true;
        return true;
    }
    return wordedYearOf(year, calendar, question);
}

// MONTH DAY and a blank after them: the month by its number, the season
// notation or one word of its name; a comma may end the day.
bool monthThenDay(Cursor& c, CalendarId calendar, int& month, int& day, bool& night) {
    const Cursor start = c;
    std::optional<int> m = numberOf(c, 2, true);
    if (!m) {
        c = start;
        if (calendar::calendarInfo(calendar).seasonNotation) m = seasonMonthOf(c);
        if (!m) {
            c = start;
            m = monthNameOf(c, calendar);
        }
    }
    if (!m || *m < 1 || *m > 13 || !c.blankHere()) return false;
    c.skipBlanks();
    const std::optional<int> d = dayOf(c, calendar, *m, night);
    if (d && c.p != c.end && *c.p == ',') ++c.p;  // "Tybi 17, 139", as the sources write it
    if (!d || !c.blankHere()) return false;
    month = *m;
    day = *d;
    return true;
}

// DAY MONTH, a day named whole as the sources write it ("17 Tybi"), and a
// blank after it: the day a number or a night, the month one word of its
// name, a comma after it or not. The general readers take it so: no year of
// every word after the day is read, for a day's number alone is no date.
bool dayThenMonth(Cursor& c, CalendarId calendar, int& month, int& day, bool& night) {
    const char* const dayStart = c.p;
    c.p = blankFrom(c.p, c.end);
    Cursor dayWord{dayStart, c.p};
    if (!c.blankHere()) return false;
    c.skipBlanks();
    const char* const nameStart = c.p;
    c.p = blankFrom(c.p, c.end);
    std::string_view name(nameStart, static_cast<std::size_t>(c.p - nameStart));
    if (!name.empty() && name.back() == ',') name.remove_suffix(1);  // "17 Tybi, year 9 of Ptolemy III"
    // A day named whole names its month by a name: "14 1" is no day.
    if (name.empty() || name.size() > 64 || isDigits(name) || !c.blankHere()) return false;
    const std::optional<int> m = calendar::calendarInfo(calendar).monthOfName(name);
    if (!m) return false;
    const std::optional<int> d = dayOf(dayWord, calendar, *m, night);
    if (!d || !dayWord.atEnd()) return false;
    month = *m;
    day = *d;
    return true;
}

}  // namespace

std::optional<DateQuestion> usualDateQuestion(CalendarId calendar, std::string_view line) {
    Cursor c{line.data(), line.data() + line.size()};
    c.skipBlanks();
    const Cursor start = c;
    int month = 0;
    int day = 0;
    bool night = false;
    if (!monthThenDay(c, calendar, month, day, night)) {
        c = start;
        if (!dayThenMonth(c, calendar, month, day, night)) return std::nullopt;
    }
    c.skipBlanks();
    DateQuestion question{calendar, month, day, {}};
    question.night = night;
    if (!yearOf(c, calendar, question)) return std::nullopt;
    // An Egyptian date in an accepted Julian year always falls on accepted
    // days, and so does one in a year of the Canon, whose years have every
    // date of the Egyptian year and lie within the accepted days; every other
    // question is checked as the general reader does.
    const bool julianYear = (question.year.era == Era::BC || question.year.era == Era::AD) && !question.gregorianYear;
    if (question.emperor != nullptr) {
        // The emperors' counts lie within the accepted days: his regnal date
        // names its day, or none.
        const calendar::RegnalDay found =
            calendar::dayOfRegnalDate(*question.emperor, question.emperorYear, question.month, question.day);
        if (found.error != calendar::RegnalDateError::none) return std::nullopt;
    } else if ((!julianYear && question.canonReign < 0) || calendar != CalendarId::Egyptian) {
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
        year = julianYearOf(c, false);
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
