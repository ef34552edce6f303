// The date values of the command line and of batch lines: years with their
// era, Egyptian and Julian/Gregorian months, days. Each reader either gives
// the value or says, in one short sentence naming the text, what is wrong
// with it (the "bad date" class of errors).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/dates.hpp"
#include "calendar/day_number.hpp"

namespace kovra::command {

// A year as people write it: a positive number counted in its era.
struct Year {
    int number = 0;
    EraLabel era = EraLabel::AD;
    friend bool operator==(const Year&, const Year&) = default;
};

// The years of the dialogue: 4299 B.C. to 2199 A.D.
inline constexpr Year firstYear{4299, EraLabel::BC};
inline constexpr Year lastYear{2199, EraLabel::AD};

std::int64_t astronomicalYearOf(Year year);  // 1 B.C. is 0
Year yearOfAstronomical(std::int64_t year);

// A value, or the sentence that says why the text is none.
template <typename T>
struct Reading {
    std::optional<T> value;
    std::string error;
    static Reading failed(std::string message) { return {std::nullopt, std::move(message)}; }
};

// The text between single quotes, its first 40 characters (a character is a
// well-formed UTF-8 sequence, or any other byte alone) and "..." when there
// are more. The bytes stay as they are: displayText (command/display_text.hpp)
// makes the whole message safe for its reader.
std::string quotedText(std::string_view text);

// "139", "139AD", "139 A.D.", "4000BCE", ... (case-insensitive); bare = A.D.
// Any year; the range is the caller's to check.
Reading<Year> readYear(std::string_view text);
// The year, and within the dialogue's years; a year of more than 9 digits
// lies outside them too.
Reading<Year> readYearInRange(std::string_view text);
// readYear, and for a year of more than 9 digits its text ("9999999999 A.D."),
// which no Year holds.
struct YearReading {
    Reading<Year> year;
    std::string huge;
};
YearReading readYearText(std::string_view text);
// Whether the text is an era word alone ("AD", "B.C.", ...).
bool isEraWord(std::string_view text);
// Whether the text can only have been meant as one: letters and dots whose
// letters are an era's ("bc.", "A.D").
bool isEraShaped(std::string_view text);

// 1..13, a month name as the report prints it, its Greek part, "epagomenal".
Reading<int> readEgyptianMonth(std::string_view text);
// 1..12, or the month's English name or its first three letters.
Reading<int> readCalendarMonth(std::string_view text);
// A day of the given Egyptian month: 1..30, 1..5 in month 13.
Reading<int> readEgyptianDay(std::string_view text, int month);
// A day of the month in that calendar and year (February 29 only in its leap years).
Reading<int> readCalendarDay(std::string_view text, CalendarKind kind, Year year, int month);

// An Egyptian date in a Julian year: the question `convert` answers.
struct ConvertQuestion {
    int month = 0;
    int day = 0;
    Year year;
};

// A Julian or Gregorian date: the question `egyptian` answers.
struct EgyptianQuestion {
    CalendarKind calendar = CalendarKind::Julian;
    Year year;
    int month = 0;
    int day = 0;
};

// The three texts, each read and checked; the first error wins.
Reading<ConvertQuestion> readConvertQuestion(std::string_view month, std::string_view day,
                                             std::string_view year);
Reading<EgyptianQuestion> readEgyptianQuestion(CalendarKind calendar, std::string_view year,
                                               std::string_view month, std::string_view day);

// Words of a command line or a batch line, grouped into the three fields.
// MONTH DAY YEAR: the year is the last word, or the last two when the last is
// era-shaped and the one before it begins with a digit, or the last three
// for a number and two eras; the day the word before it; the month all
// words before that. YEAR MONTH DAY: the same year at the front; then one
// word each. An empty result names the fault, words beyond a month included.
struct Fields {
    std::string first, second, third;
};
Reading<Fields> groupConvertWords(const std::vector<std::string_view>& words);
Reading<Fields> groupEgyptianWords(const std::vector<std::string_view>& words);

// The words of a batch line, split at blanks and tabs.
std::vector<std::string_view> wordsOf(std::string_view line);
void wordsOf(std::string_view line, std::vector<std::string_view>& words);  // into `words`, reused

}  // namespace kovra::command
