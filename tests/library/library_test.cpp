// The C++ API against the command it shares its rooms with: the batch's CSV,
// the errors' kinds, the day numbers over every accepted day.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "command/command.hpp"
#include "kovra/kovra.hpp"

namespace {

TEST(LibraryBatch, ConvertManyIsTheCommandsBatchCsvLineForLine) {
    // The line rules at their edges: the longest line, one byte more, DEL, a tab.
    const std::string longest = "Tybi 17 139" + std::string(989, ' ');
    const std::string tooLong = longest + "#";
    const std::vector<std::string_view> lines = {
        "Tybi 17 139",    "# a comment", "   ",          "not a date", "6 16 140",
        "17 Tybi year 9 of Ptolemy III", "Epag. 6 1740 A.M.", "Thoth\x01 1 139", "II Peret 15 887NE",
        "Tybi 40 139",    longest,       tooLong,        "Tybi\x7F 17 139", "Tybi\t17 139", "# \x1B in a comment",
    };
    for (const kovra::Calendar calendar : {kovra::Calendar::egyptian, kovra::Calendar::alexandrian}) {
        std::string input;
        for (const std::string_view line : lines) (input += line) += '\n';
        const std::string option = "--calendar=" + std::string(kovra::calendarName(calendar));
        const std::array<std::string_view, 5> args = {"convert", "--batch", "--format=csv", option};
        const kovra::command::CommandOutput batch =
            kovra::command::runCommandOnText(std::span(args.data(), 4), input, {.utf8Locale = true});
        EXPECT_EQ(kovra::convertManyCsv(lines, {.calendar = calendar}), batch.out) << option;
    }
    // One line read alone is refused with the batch's words.
    EXPECT_EQ(kovra::readLine(tooLong).error().message, "the line is longer than 1000 characters");
    EXPECT_EQ(kovra::readLine("Tybi\x7F 17 139").error().message, "the line holds the control character 0x7F");
    EXPECT_TRUE(kovra::readLine(longest));
}

TEST(LibraryErrors, EachFaultHasItsKindFieldAndWords) {
    struct Case {
        std::string_view month, day, year;
        kovra::ErrorKind kind;
        std::string_view field, words;
    };
    const Case cases[] = {
        {"Tybi", "40", "139 AD", kovra::ErrorKind::outOfRange, "day", "40"},
        {"Tybx", "1", "139 AD", kovra::ErrorKind::unreadable, "month", "Tybx"},
        {"Tybi", "1", "5000 BC", kovra::ErrorKind::outOfRange, "year", "5000 BC"},
        {"Tybi", "1", "fifty", kovra::ErrorKind::unreadable, "year", "fifty"},
    };
    for (const Case& c : cases) {
        const auto days = kovra::convert(c.month, c.day, c.year);
        ASSERT_FALSE(days) << c.month << ' ' << c.day << ' ' << c.year;
        EXPECT_EQ(days.error().kind, c.kind) << days.error().message;
        EXPECT_EQ(days.error().field, c.field) << days.error().message;
        EXPECT_EQ(days.error().words, c.words);
        EXPECT_THROW((void)days.value(), kovra::DateError);
    }
    // A question made by hand for a day its year lacks.
    const auto none = kovra::answer({kovra::Calendar::alexandrian, 13, 6, 1740, "Diocletian"});
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().kind, kovra::ErrorKind::noSuchDay);
    EXPECT_EQ(kovra::answer({kovra::Calendar::armenian, 1, 1, 1, "Nabonassar"}).error().field, "era");
    EXPECT_EQ(kovra::thoth(100, 99).error().message, "the year --from comes after the year --to");
}

TEST(LibraryCalendars, EveryAcceptedDayRoundTripsInEveryCalendarAndNoOtherIsOne) {
    for (std::size_t k = 0; k < kovra::calendarCount; ++k) {
        const auto calendar = static_cast<kovra::Calendar>(k);
        for (std::int64_t day = kovra::firstDay(); day <= kovra::lastDay(); ++day) {
            const std::optional<kovra::Date> date = kovra::fromDayNumber(calendar, day);
            ASSERT_TRUE(date);
            ASSERT_EQ(kovra::toDayNumber(calendar, date->year, date->month, date->day), day);
        }
        EXPECT_FALSE(kovra::fromDayNumber(calendar, kovra::firstDay() - 1));
        EXPECT_FALSE(kovra::fromDayNumber(calendar, kovra::lastDay() + 1));
        EXPECT_FALSE(kovra::toDayNumber(calendar, 1, 14, 1));
        EXPECT_FALSE(kovra::toDayNumber(calendar, INT64_MAX, 1, 1));
    }
    EXPECT_EQ(kovra::calendarNamed("coptic"), kovra::Calendar::alexandrian);
}

}  // namespace
