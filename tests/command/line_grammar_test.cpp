// The one-split reading of a good date (reading/line_grammar.hpp) against
// the readers that try every split: on seeded lines of every form of date,
// right and mistaken, in every calendar, the date it gives is theirs, and
// convert's reading of the words (which tries it first) is theirs to the
// byte: the same date or the same fault and message.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "calendar/calendars.hpp"
#include "reading/line_grammar.hpp"
#include "reading/line_questions.hpp"
#include "reading/plain_text.hpp"
#include "reading/year_reader.hpp"
#include "support/emulation.hpp"

namespace kovra::command {
namespace {

// The parts of a date, each in its good forms and its mistakes.
const std::vector<std::string> dayWords = {"1", "01", "5", "6", "15", "29", "30", "31", "0", "29/30", "30/31",
                                           "5/6", "1/3", "x", "1.", "99999999999"};
const std::vector<std::string> yearTexts = {
    "139", "139AD", "139 A.D.", "139 AD", "A.D. 139", "B.C. 4218", "4218 B.C.", "4218BC", "4218 bc.", "4301 B.C.",
    "2200", "0", "00", "-746", "+139", "-746 BC", "+0", "\xE2\x88\x92" "746", "99999999999", "139BC AD",
    "139 BC AD", "887 N.E.", "887NE", "887 Nabonassar", "424 Philip", "Philip 424", "year 424 of Philip",
    "463 after the death of Alexander", "1740 A.M.", "1740 Diocletian", "2017 Amete Mihret", "7500 Amete Alem",
    "1470 Armenian", "0 NE", "99999999999 NE", "9 Ptolemy III Euergetes", "9 Ptolemy III", "Ptolemy III 9",
    "year 9 of Ptolemy III", "Ptolemy III year 9", "9th year of Ptolemy III", "1st year of Mardokempad",
    "year 1st of Mardokempad", "Mardokempad 1st", "1st Mardokempad", "99 Ptolemy III", "1 Ptolemy", "2 Ptolemey",
    "3 Foo", "year 3 of Hadrian", "Hadrian year 3", "3 Hadrian", "year 3 of Aurelian", "year 1 of Augustus",
    "year 40 of Augustus", "year 1 of Philip", "year 3 of Hadrianus", "year 99 of Hadrian", "year 3 of Hadrain",
    "2025 Gregorian", "Gregorian 2025", "2025Gregorian", "0 Gregorian", "9999 Gregorian", "139 extra",
    "Tybi 139", "of", "year", "AD", "1e3", "139x",
};
const std::vector<std::string> otherWords = {"II", "Peret", "Thoth", "of", "year", "1", "139", "AD", "extra",
                                             "Birth", "Seth", "Epag.", "\xC3\xA9", "-"};

// A month of the calendar by a name it reads or by its number, or none.
std::vector<std::string> monthTexts(const calendar::CalendarInfo& info) {
    std::vector<std::string> months = {"1", "01", "12", "13", "14", "0", "Thoth", "Navasard", "Meskerem", "x",
                                       "I Akhet", "2 Peret", "Peret II", "Epag.", "Birth of Seth", "17"};
    for (const calendar::AcceptedName& name : info.acceptedNames()) months.push_back(name.name);
    return months;
}

std::string lineOf(std::mt19937& random, const std::vector<std::string>& months) {
    const auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const auto chance = [&random](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    std::string line = pick(months) + " " + pick(dayWords) + " " + pick(yearTexts);
    if (chance(20)) line = pick(dayWords) + " " + pick(months) + " " + pick(yearTexts);  // a day named whole
    if (chance(15)) line = chance(50) ? pick(otherWords) + " " + line : line + " " + pick(otherWords);
    if (chance(10)) {  // blanks of every kind between the words
        const std::size_t blank = line.find(' ', std::uniform_int_distribution<std::size_t>(0, line.size())(random));
        if (blank != std::string::npos) {
            line = line.substr(0, blank) + (chance(50) ? "  " : "\t") + line.substr(blank + 1);
        }
    }
    return line;
}

// Seeded lines for each calendar: every fourth count under an emulator.
int seededLines() {
    static const int lines = 20000 / kovra::test::emulatorStride(4, "seeded lines of each calendar");
    return lines;
}

TEST(LineGrammar, GivesTheDateOfTheReadersOfEverySplit) {
    std::mt19937 random(20250301);
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (!calendar::isDateCalendar(info)) continue;
        const std::vector<std::string> months = monthTexts(info);
        const int lines = seededLines();
        int read = 0;
        int differing = 0;
        for (int i = 0; i < lines; ++i) {
            const std::string line = lineOf(random, months);
            const std::vector<std::string_view> words = wordsOf(line);
            const ConvertReading careful = convertQuestionByPlacesAndGroups(info.id, words);
            const std::optional<DateQuestion> oneSplit = oneSplitDateQuestion(info.id, words);
            const ConvertReading first = convertQuestionOfWords(info.id, words);
            if (oneSplit) ++read;
            const bool same = (!oneSplit || oneSplit == careful.question.value) &&
                              first.question.value == careful.question.value &&
                              first.question.error == careful.question.error &&
                              first.question.fault == careful.question.fault && first.wordCount == careful.wordCount;
            if (!same && ++differing <= 10) {
                ADD_FAILURE() << info.name << " '" << line << "': read in one split "
                              << (oneSplit ? "as a date" : "as none") << ", by every split "
                              << (careful.question.value ? "as a date" : careful.question.error);
            }
        }
        EXPECT_EQ(differing, 0) << info.name;
        // The lines hold good dates enough that the comparison is of dates too.
        EXPECT_GT(read, lines / 20) << info.name;
    }
}

// A comma after the day, or after a day named whole, as the sources write
// it: on seeded lines of every form, the line with the comma reads as the
// date the line without it reads as, and a comma anywhere else in the date
// leaves no date.
TEST(LineGrammar, ACommaAfterTheDayIsTheBlankBeforeTheYear) {
    std::mt19937 random(20250302);
    const auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (!calendar::isDateCalendar(info)) continue;
        const std::vector<std::string> months = monthTexts(info);
        const int lines = seededLines();
        int read = 0;
        int differing = 0;
        for (int i = 0; i < lines; ++i) {
            const bool dayFirst = i % 3 == 0;  // a day named whole: "17 Tybi"
            const std::string month = pick(months);
            const std::string day = pick(dayWords);
            const std::string date = dayFirst ? day + " " + month : month + " " + day;
            const std::string year = pick(yearTexts);
            const ConvertReading plain = convertQuestionOfWords(info.id, wordsOf(date + " " + year));
            const ConvertReading comma = convertQuestionOfWords(info.id, wordsOf(date + ", " + year));
            // The date as the arguments' places give it: MONTH DAY YEAR where the
            // words before the comma's are a month ("Tybi" "17" "139"), else a
            // day named whole and YEAR ("17 Tybi" "139").
            const std::size_t last = date.rfind(' ');
            const std::optional<Reading<DateQuestion>> byParts =
                placedQuestion(info.id, {date.substr(0, last), date.substr(last + 1), year});
            const std::optional<Reading<DateQuestion>> byWhole = placedQuestion(info.id, {date, year});
            std::optional<DateQuestion> expected = byParts ? byParts->value : std::nullopt;
            if (!expected && byWhole) expected = byWhole->value;
            // A comma inside the date's words, or before the day, is no blank.
            const std::size_t blank = date.find(' ');
            const std::string misplaced = date.substr(0, blank) + "," + date.substr(blank) + " " + year;
            const ConvertReading elsewhere = convertQuestionOfWords(info.id, wordsOf(misplaced));
            if (comma.question.value) ++read;
            // Without the comma a line may split elsewhere ("Birth of Seth" "5 AD");
            // where it reads with a year that reads alone, it is the same date.
            const bool goodYear = readDateYear(year, info.id).year.value.has_value();
            const bool same = comma.question.value == expected &&
                              (!goodYear || !plain.question.value || plain.question.value == expected) &&
                              !elsewhere.question.value;
            if (!same && ++differing <= 10) {
                ADD_FAILURE() << info.name << " '" << date << ", " << year << "': "
                              << (comma.question.value ? "a date" : comma.question.error) << "; without the comma: "
                              << (plain.question.value ? "a date" : plain.question.error) << "; by places: "
                              << (expected ? "a date" : "none") << "; '" << misplaced
                              << "': " << (elsewhere.question.value ? "a date" : elsewhere.question.error);
            }
        }
        EXPECT_EQ(differing, 0) << info.name;
        EXPECT_GT(read, lines / 20) << info.name;
    }
}

}  // namespace
}  // namespace kovra::command
