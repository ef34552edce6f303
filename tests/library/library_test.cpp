// The C++ API against the command it shares its rooms with: the batch's CSV,
// the errors' kinds, the day numbers over every accepted day.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "command/command.hpp"
#include "kovra/kovra.hpp"
#include "library/columns.hpp"

namespace {

// Joins the same lines into one text for the command and passes them as a list to convertManyCsv,
// then compares the two outputs as whole strings, so a difference in the header, a refusal's words
// or a line end fails it too.
TEST(LibraryBatch, ConvertManyIsTheCommandsBatchCsvLineForLine) {
    // The line rules at their edges: the longest line, one byte more, DEL, a tab.
    const std::string longest = "Tybi 17 139" + std::string(989, ' ');
    // "Tybi 17 139" has 11 characters, so 989 blanks bring longest to exactly 1000, and the "#"
    // makes 1001.
    const std::string tooLong = longest + "#";
    // The views for longest and tooLong point into those strings, which must outlive this list.
    const std::vector<std::string_view> lines = {
        "Tybi 17 139",    "# a comment", "   ",          "not a date", "6 16 140",
        "17 Tybi year 9 of Ptolemy III", "Epag. 6 1740 A.M.", "Thoth\x01 1 139", "II Peret 15 887NE",
        "Tybi 40 139",    longest,       tooLong,        "Tybi\x7F 17 139", "Tybi\t17 139", "# \x1B in a comment",
    };
    for (const kovra::Calendar calendar : {kovra::Calendar::egyptian, kovra::Calendar::alexandrian}) {
        std::string input;
        for (const std::string_view line : lines) (input += line) += '\n';
        const std::string option = "--calendar=" + std::string(kovra::calendarName(calendar));
        // Four views fill an array of five, so the span below is cut to 4 to keep the empty last
        // one from the command. The fourth points into option, which must live until the run ends.
        const std::array<std::string_view, 5> args = {"convert", "--batch", "--format=csv", option};
        const kovra::command::CommandOutput batch =
            kovra::command::runCommandOnText(std::span(args.data(), 4), input, {.utf8Locale = true});
        EXPECT_EQ(kovra::convertManyCsv(lines, {.calendar = calendar}), batch.out) << option;
    }
    // One line read alone is refused with the batch's words.
    EXPECT_EQ(kovra::readLine(tooLong).error().message, "the line is longer than 1000 characters");
    EXPECT_EQ(kovra::readLine("Tybi\x7F 17 139").error().message, "the line holds the control character 0x7F");
    // The limit is inclusive: 1000 characters still read as a date, trailing blanks and all.
    EXPECT_TRUE(kovra::readLine(longest));
}

// CSV text's fields, row by row: quotes around a field that needs them, "" within.
std::vector<std::vector<std::string>> csvFields(std::string_view text) {
    // Starts with one open row, since a row is otherwise added only at a line end. The text
    // "a""b",c and a CR LF gives the row a"b and c, then an empty row that is dropped at the end.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // This test must come before the plain quote's: a doubled quote inside a quoted field is
        // one literal quote and leaves the field open.
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == '\r')) {
            rows.back().push_back(std::move(field));
            // A moved-from string has no promised content, so it is cleared before the next field.
            field.clear();
            if (c == '\r') rows.emplace_back(), ++i;  // the LF after it
        } else {
            field += c;
        }
    }
    // The last CR LF has opened a row that nothing fills. Text without a final line end would lose
    // its last row here.
    rows.pop_back();  // after the last line end
    return rows;
}

// convertManyColumns's fields written as CSV writes them, against convertManyCsv.
void expectColumnsAreTheCsv(const std::vector<std::string_view>& lines, kovra::Calendar calendar) {
    const std::vector<std::vector<std::string>> csv = csvFields(kovra::convertManyCsv(lines, {.calendar = calendar}));
    const kovra::library::Columns table = kovra::library::convertManyColumns(lines, {.calendar = calendar});
    // The header is row 0 of the CSV, so table row r is csv[r + 1] below. These two checks are
    // ASSERTs because the loops index by the sizes they establish.
    ASSERT_EQ(table.names, csv.at(0));
    ASSERT_EQ(table.rows + 1, csv.size());
    for (std::size_t k = 0; k < table.width(); ++k) {
        std::size_t filled = 0;
        for (std::size_t r = 0; r < table.rows; ++r) {
            const std::int64_t field = table.field(r, k);
            std::string text;
            // The marker for no value shares the integer type with real values, so it is tested
            // before the column's kind; otherwise it would be looked up as a word or printed as a
            // number.
            if (field == kovra::library::Columns::none) {
                text = "";
            } else if (table.kinds[k] == kovra::library::ColumnKind::text) {
                // In a text column the integer is a key that word() resolves for that column, not
                // the text itself.
                text = table.word(k, field);
            } else if (table.kinds[k] == kovra::library::ColumnKind::flag) {
                text = field != 0 ? "true" : "false";
            } else {
                text = std::to_string(field);
            }
            filled += field != kovra::library::Columns::none ? 1 : 0;
            ASSERT_EQ(text, csv[r + 1].at(k)) << table.names[k] << " of row " << r + 1;
        }
        // The column's own count of filled fields must match the fields found here that are not
        // none.
        EXPECT_EQ(filled, table.filled[k]) << table.names[k];
    }
}

TEST(LibraryBatch, ColumnsAreTheBatchCsvFieldForField) {
    // Nights, the documents' note, a date on 1 January and 31 December, the
    // emperors of a day of several, bad lines, days no year has.
    const std::vector<std::string_view> lines = {
        "Tybi 17 139",         "Thoth 29/30 139 AD",   "Tybi 5 year 3 of Hadrian", "6 16 140",     "not a date",
        "Epag. 6 1740 A.M.",   "# a comment",          "Tybi\x01 17 139",          "Phaophi 10 193 AD",
        "Mecheir 16 140 AD",   "Navasard 1 1470 Armenian", "Meskerem 1 2017 Amete Mihret", "Pagume 6 2015 Amete Mihret",
        "Thoth 1 284 AD",      "Tybi 40 139",          "Pharmouthi 30/1 238 BC",  "Thoth 1 4299 BC", "Mesore 30 2199 AD",
    };
    for (const kovra::Calendar calendar : {kovra::Calendar::egyptian, kovra::Calendar::alexandrian,
                                           kovra::Calendar::armenian, kovra::Calendar::ethiopian}) {
        expectColumnsAreTheCsv(lines, calendar);
    }
    // Rows over several of the columns' blocks.
    std::vector<std::string_view> many;
    while (many.size() < 3 * kovra::library::Columns::blockRows) many.insert(many.end(), lines.begin(), lines.end());
    // The 18 lines are appended whole until the count reaches three blocks, so it may pass that by
    // up to 17 rows.
    expectColumnsAreTheCsv(many, kovra::Calendar::egyptian);
}

TEST(LibraryErrors, EachFaultHasItsKindFieldAndWords) {
    struct Case {
        std::string_view month, day, year;
        kovra::ErrorKind kind;
        // The part of the date that is blamed, and the caller's text for it as given: "5000 BC"
        // keeps its era.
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
        // The same failure has two ways out: error() describes it, while value() throws it as a
        // DateError.
        EXPECT_THROW((void)days.value(), kovra::DateError);
    }
    // A question made by hand for a day its year lacks.
    const auto none = kovra::answer({kovra::Calendar::alexandrian, 13, 6, 1740, "Diocletian"});
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().kind, kovra::ErrorKind::noSuchDay);
    // Month, day and year are all 1 here, so it is the era's name that this calendar refuses.
    EXPECT_EQ(kovra::answer({kovra::Calendar::armenian, 1, 1, 1, "Nabonassar"}).error().field, "era");
    EXPECT_EQ(kovra::thoth(100, 99).error().message, "the year --from comes after the year --to");
}

TEST(LibraryCalendars, EveryAcceptedDayRoundTripsInEveryCalendarAndNoOtherIsOne) {
    // The cast needs the calendars' values to run from 0 to calendarCount - 1 without gaps.
    for (std::size_t k = 0; k < kovra::calendarCount; ++k) {
        const auto calendar = static_cast<kovra::Calendar>(k);
        for (std::int64_t day = kovra::firstDay(); day <= kovra::lastDay(); ++day) {
            const std::optional<kovra::Date> date = kovra::fromDayNumber(calendar, day);
            ASSERT_TRUE(date);
            // An empty result compares unequal to a day, so a refused date fails here as a wrong
            // number would.
            ASSERT_EQ(kovra::toDayNumber(calendar, date->year, date->month, date->day), day);
        }
        // Both ends of the range are accepted days, so one step past either must give no date.
        EXPECT_FALSE(kovra::fromDayNumber(calendar, kovra::firstDay() - 1));
        EXPECT_FALSE(kovra::fromDayNumber(calendar, kovra::lastDay() + 1));
        EXPECT_FALSE(kovra::toDayNumber(calendar, 1, 14, 1));
        // The year must be refused before any arithmetic on it: INT64_MAX times the days of a year
        // overflows a signed 64-bit integer.
        EXPECT_FALSE(kovra::toDayNumber(calendar, INT64_MAX, 1, 1));
    }
    // A calendar can be found by a second name: "coptic" gives the alexandrian one.
    EXPECT_EQ(kovra::calendarNamed("coptic"), kovra::Calendar::alexandrian);
}

}  // namespace
