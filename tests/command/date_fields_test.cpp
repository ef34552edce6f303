// The readers of years, months and days, and the grouping of words into
// fields, as tables of texts and what they mean.
#include <gtest/gtest.h>

#include "command/date_fields.hpp"
#include "command/display_text.hpp"

namespace kovra::command {
namespace {

TEST(DateFields, YearsWithTheirEra) {
    struct Case {
        std::string_view text;
        int number;
        EraLabel era;
    };
    const Case accepted[] = {
        {"139", 139, EraLabel::AD},       {"139AD", 139, EraLabel::AD},      {"139A.D.", 139, EraLabel::AD},
        {"139CE", 139, EraLabel::AD},     {"139 c.e.", 139, EraLabel::AD},   {"139 A.D.", 139, EraLabel::AD},
        {"139ad", 139, EraLabel::AD},     {" 139 Ad ", 139, EraLabel::AD},   {"4000BC", 4000, EraLabel::BC},
        {"4000B.C.", 4000, EraLabel::BC}, {"4000BCE", 4000, EraLabel::BC},   {"4000 b.c.e.", 4000, EraLabel::BC},
        {"4000\tbc", 4000, EraLabel::BC}, {"0004299 B.C.", 4299, EraLabel::BC},
    };
    for (const Case& c : accepted) {
        const Reading<Year> year = readYear(c.text);
        ASSERT_TRUE(year.value) << c.text << ": " << year.error;
        EXPECT_EQ(*year.value, (Year{c.number, c.era})) << c.text;
    }
    const std::string_view rejected[] = {"", "AD", "139  AD", "139 A D", "139 AD.", "-5", "+5", "13.9",
                                         "139x", "1e3", "0", "0BC", "1234567890", "139 ADBC", "１３９"};
    for (const std::string_view text : rejected) {
        EXPECT_FALSE(readYear(text).value) << text;
    }
}

TEST(DateFields, TheYearRangeIsTheDialogues) {
    EXPECT_TRUE(readYearInRange("4299BC").value);
    EXPECT_TRUE(readYearInRange("2199").value);
    EXPECT_TRUE(readYearInRange("1 BC").value);
    EXPECT_EQ(readYearInRange("4300BC").error, "year 4300 B.C. lies outside 4299 B.C. to 2199 A.D.");
    EXPECT_EQ(readYearInRange("2200 A.D.").error, "year 2200 A.D. lies outside 4299 B.C. to 2199 A.D.");
}

TEST(DateFields, EgyptianMonths) {
    struct Case {
        std::string_view text;
        int month;
    };
    const Case accepted[] = {{"1", 1},          {"01", 1},           {"13", 13},
                             {"Thoth", 1},      {"thoth", 1},        {"I Akhet (Thoth)", 1},
                             {"i akhet  (THOTH)", 1}, {"Mesore", 12}, {"IV Shemu (Mesore)", 12},
                             {"Pharmouthi", 8}, {"epagomenal", 13},  {"The 5 Epagomenal Days", 13},
                             {"Epagomenal", 13}};
    for (const Case& c : accepted) {
        const Reading<int> month = readEgyptianMonth(c.text);
        ASSERT_TRUE(month.value) << c.text;
        EXPECT_EQ(*month.value, c.month) << c.text;
    }
    for (const std::string_view text : {"0", "14", "", "Akhet", "I Akhet", "Thot", "July", "-1", "1.0"}) {
        EXPECT_FALSE(readEgyptianMonth(text).value) << text;
    }
    EXPECT_EQ(readEgyptianMonth("14").error,
              "month '14' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal");
}

TEST(DateFields, DaysOfTheirMonth) {
    EXPECT_EQ(readEgyptianDay("30", 12).value, 30);
    EXPECT_EQ(readEgyptianDay("5", 13).value, 5);
    EXPECT_EQ(readEgyptianDay("6", 13).error, "day '6' is not a day of The 5 Epagomenal Days (1 to 5)");
    EXPECT_EQ(readEgyptianDay("31", 1).error, "day '31' is not a day of I Akhet (Thoth) (1 to 30)");
    EXPECT_FALSE(readEgyptianDay("0", 1).value);

    const Year y1900{1900, EraLabel::AD};
    EXPECT_EQ(readCalendarDay("29", CalendarKind::Julian, y1900, 2).value, 29);
    EXPECT_EQ(readCalendarDay("29", CalendarKind::Gregorian, y1900, 2).error,
              "day '29' is not a day of Gregorian February 1900 A.D. (1 to 28)");
    EXPECT_EQ(readCalendarDay("29", CalendarKind::Gregorian, {2000, EraLabel::AD}, 2).value, 29);
    // 1 B.C. is a leap year in both calendars, 2 B.C. in neither.
    EXPECT_EQ(readCalendarDay("29", CalendarKind::Gregorian, {1, EraLabel::BC}, 2).value, 29);
    EXPECT_FALSE(readCalendarDay("29", CalendarKind::Julian, {2, EraLabel::BC}, 2).value);
    EXPECT_FALSE(readCalendarDay("31", CalendarKind::Julian, y1900, 4).value);

    EXPECT_EQ(readCalendarMonth("jul").value, 7);
    EXPECT_EQ(readCalendarMonth("September").value, 9);
    EXPECT_EQ(readCalendarMonth("12").value, 12);
    EXPECT_FALSE(readCalendarMonth("13").value);
    EXPECT_FALSE(readCalendarMonth("Sept").value);
}

TEST(DateFields, EgyptianTakesTheDaysOfTheAcceptedJulianYears) {
    using K = CalendarKind;
    EXPECT_TRUE(readEgyptianQuestion(K::Julian, "4299BC", "1", "1").value);
    EXPECT_TRUE(readEgyptianQuestion(K::Julian, "2199", "12", "31").value);
    EXPECT_FALSE(readEgyptianQuestion(K::Julian, "4300BC", "12", "31").value);
    EXPECT_FALSE(readEgyptianQuestion(K::Julian, "2200", "1", "1").value);
    EXPECT_TRUE(readEgyptianQuestion(K::Gregorian, "4300BC", "11", "28").value);
    EXPECT_TRUE(readEgyptianQuestion(K::Gregorian, "2200", "1", "14").value);
    EXPECT_EQ(readEgyptianQuestion(K::Gregorian, "4300BC", "11", "27").error,
              "Gregorian November 27, 4300 B.C. lies outside the days from Gregorian November 28, 4300 B.C. "
              "to Gregorian January 14, 2200 A.D.");
    EXPECT_FALSE(readEgyptianQuestion(K::Gregorian, "2200", "1", "15").value);
    EXPECT_FALSE(readEgyptianQuestion(K::Gregorian, "999999999", "1", "1").value);
}

TEST(DateFields, WordsGroupedIntoFields) {
    struct Case {
        std::string_view line;
        bool convert;
        std::string_view first, second, third;  // empty first: no grouping
    };
    const Case cases[] = {
        {"1 1 139", true, "1", "1", "139"},
        {"  I Akhet\t(Thoth)   1  139 A.D. ", true, "I Akhet (Thoth)", "1", "139 A.D."},
        {"Thoth 1 139AD", true, "Thoth", "1", "139AD"},
        {"1 1 AD", true, "1", "1", "AD"},
        {"1 139", true, "", "", ""},
        {"", true, "", "", ""},
        {"139 7 20", false, "139", "7", "20"},
        {"747 BC Feb 26", false, "747 BC", "Feb", "26"},
        {"747BC Feb 26", false, "747BC", "Feb", "26"},
        {"747 BC Feb", false, "747", "BC", "Feb"},  // and then "BC" is no month
        {"1 2 3 4", false, "", "", ""},
        {"thoth 1 139 bc.", true, "thoth", "1", "139 bc."},
        {"The 5 Epagomenal Days 1 139BC", true, "The 5 Epagomenal Days", "1", "139BC"},
        {"1 1 139BC AD", true, "1", "1", "139BC AD"},
        {"1 1 139 extra", true, "", "", ""},
        {"139 b.c 7 20", false, "139 b.c", "7", "20"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> words = wordsOf(c.line);
        const Reading<Fields> fields = c.convert ? groupConvertWords(words) : groupEgyptianWords(words);
        if (c.first.empty()) {
            EXPECT_FALSE(fields.value) << c.line;
            continue;
        }
        ASSERT_TRUE(fields.value) << c.line << ": " << fields.error;
        EXPECT_EQ(fields.value->first, c.first) << c.line;
        EXPECT_EQ(fields.value->second, c.second) << c.line;
        EXPECT_EQ(fields.value->third, c.third) << c.line;
    }
}

TEST(DateFields, QuotedTextIsShortAndCutBetweenCharacters) {
    EXPECT_EQ(quotedText("Thoth"), "'Thoth'");
    EXPECT_EQ(quotedText(std::string(50, 'x')), "'" + std::string(40, 'x') + "...'");
    // 40 characters, not bytes: a sequence is one character and never cut;
    // a byte of no sequence is one too.
    std::string accents;
    for (int i = 0; i < 50; ++i) accents += "\xc3\xa9";
    std::string shown;
    for (int i = 0; i < 40; ++i) shown += "\xc3\xa9";
    EXPECT_EQ(quotedText(accents), "'" + shown + "...'");
    EXPECT_EQ(quotedText(std::string(39, 'x') + "\xef\xbc\x91z"), "'" + std::string(39, 'x') + "\xef\xbc\x91...'");
    EXPECT_EQ(quotedText(std::string(39, 'x') + "\xff\xfe"), "'" + std::string(39, 'x') + "\xff...'");
}

TEST(DateFields, DisplayTextEscapesWhatATerminalMustNotGetRaw) {
    struct Case {
        std::string_view text;
        std::string_view utf8;   // shown to a UTF-8 locale
        std::string_view ascii;  // shown to any other
    };
    const Case cases[] = {
        {"year '139'", "year '139'", "year '139'"},
        {"\xef\xbc\x91\xc3\xa9", "\xef\xbc\x91\xc3\xa9", "\\xEF\\xBC\\x91\\xC3\\xA9"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", "\\xF0\\x9F\\x98\\x80"},  // U+1F600, four bytes
        {std::string_view("a\0b\x1b[2J\x7f", 8), "a\\x00b\\x1B[2J\\x7F", "a\\x00b\\x1B[2J\\x7F"},
        {"\xc2\x9b" "1m", "\\xC2\\x9B1m", "\\xC2\\x9B1m"},                 // C1 control CSI
        {"\xc3", "\\xC3", "\\xC3"},                                         // cut short
        {"\xc3(", "\\xC3(", "\\xC3("},                                       // no continuation
        {"\xc0\xaf\xe0\x80\xaf", "\\xC0\\xAF\\xE0\\x80\\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},  // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},               // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
        {"a\\x41", "a\\\\x41", "a\\\\x41"},  // a typed backslash stays apart from an escape
    };
    for (const Case& c : cases) {
        EXPECT_EQ(displayText(c.text, true), c.utf8) << c.text;
        EXPECT_EQ(displayText(c.text, false), c.ascii) << c.text;
    }
}

TEST(DateFields, MessagesNameTheRealFault) {
    struct Case {
        std::string_view line;
        bool convert;
        std::string_view error;
    };
    const Case cases[] = {
        {"thoth 1 139 bc.", true, "era 'bc.' is not AD, A.D., CE, C.E., BC, B.C., BCE or B.C.E."},
        {"1 1 139 extra", true, "expected MONTH DAY YEAR, found 4 words: one word too many"},
        {"I Akhet (Thoth) 1 2 3 139", true, "expected MONTH DAY YEAR, found 7 words: 2 words too many"},
        {"1 1 139BC AD", true, "year '139BC AD' has a second era, 'AD'"},
        {"1 1 139 BC AD", true, "year '139 BC AD' has a second era, 'AD'"},
        {"1 1 999999999", true, "year 999999999 A.D. lies outside 4299 B.C. to 2199 A.D."},
        {"1 1 9999999999", true, "year 9999999999 A.D. lies outside 4299 B.C. to 2199 A.D."},
        {"1 1 0000000000000000000000000000099999999999 BC", true,
         "year 99999999999 B.C. lies outside 4299 B.C. to 2199 A.D."},
        {"139 bc. 7 20", false, "era 'bc.' is not AD, A.D., CE, C.E., BC, B.C., BCE or B.C.E."},
        {"9999999999 7 20", false,
         "year 9999999999 A.D. lies outside Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D."},
        {"139 B.C. A.D. 7 20", false, "year '139 B.C. A.D.' has a second era, 'A.D.'"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> words = wordsOf(c.line);
        std::string error;
        if (c.convert) {
            const Reading<Fields> fields = groupConvertWords(words);
            error = fields.value ? readConvertQuestion(fields.value->first, fields.value->second, fields.value->third).error
                                 : fields.error;
        } else {
            const Reading<Fields> fields = groupEgyptianWords(words);
            error = fields.value ? readEgyptianQuestion(CalendarKind::Julian, fields.value->first,
                                                        fields.value->second, fields.value->third)
                                       .error
                                 : fields.error;
        }
        EXPECT_EQ(error, c.error) << c.line;
    }
}

}  // namespace
}  // namespace kovra::command
