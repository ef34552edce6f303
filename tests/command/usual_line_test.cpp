// The one-pass reader of the usual batch line against the general readers:
// over a grid of month, day and year texts, wherever it gives a question it
// is the one the words grouped and read give, and it gives one for every
// usual form it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/line_questions.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_reader.hpp"
#include "reading/usual_line.hpp"
#include "reading/word_groups.hpp"

namespace kovra::command {
namespace {

using calendar::CalendarId;

// What the batch gives for a convert line without the one-pass readers.
std::optional<DateQuestion> generalDateQuestion(CalendarId calendar, const std::string& line) {
    if (const auto comma = commaQuestion(calendar, wordsOf(line))) return comma->value;  // "Tybi 17, 139"
    return convertQuestionByPlacesAndGroups(calendar, wordsOf(line)).question.value;
}

std::optional<DayQuestion> generalDayQuestion(CalendarId calendar, CalendarId kind, const std::string& line) {
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.size() != 3) return std::nullopt;
    return readCalendarDayQuestion(calendar, kind, words[0], words[1], words[2]).value;
}

const std::vector<std::string> dayTexts = {"0", "1", "01", "5", "6", "29", "30", "31", "001", "1x"};
// A night, evening and morning: "29/30".
const std::vector<std::string> nightTexts = {"29/30", "1/2", "30/31", "5/6", "4/5", "2/2", "01/02", "1/3", "/2", "1/",
                                             // a comma after the day, as the sources write it
                                             "17,", "29/30,", "5,", "31,", "17,,", ",", "1,7"};

// The search for a word's end eight bytes at a time against the same byte
// by byte: a blank or a tab, or none, at every place of texts of 0 to 19
// bytes, among bytes of every value.
TEST(UsualLine, TheEndOfAWordFoundAsByteByByte) {
    for (std::size_t size = 0; size <= 19; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            for (const char blank : {' ', '\t', 'x'}) {
                for (int filler = 1; filler < 256; filler += 17) {
                    std::string text(size, static_cast<char>(filler == ' ' || filler == '\t' ? 'a' : filler));
                    if (at < size) text[at] = blank;
                    for (std::size_t from = 0; from <= size; ++from) {
                        std::size_t expected = from;
                        while (expected < size && !isBlank(text[expected])) ++expected;
                        const char* const found = blankFrom(text.data() + from, text.data() + size);
                        EXPECT_EQ(static_cast<std::size_t>(found - text.data()), expected) << size << " " << at << " " << from;
                    }
                }
            }
        }
    }
}

TEST(UsualLine, ConvertLinesReadAsTheGeneralReadersReadThem) {
    const std::vector<std::string> months = {"0",        "1",        "06",       "12",     "13",      "14",
                                             "013",      "I Akhet",  "ii peret", "IV\tShemu", "V Akhet", "I",
                                             "Thoth",    "IV Shemux", "thoth",  "Θώθ",     "Tūt",    "Koiak",
                                             "Navasard", "Meskerem", "epagomenal", "Nasie", "Thothx", "Θ"};
    const std::vector<std::string> years = {
        "139",      "139 ",   "0139",     "0",          "1BC",       "4299BC",    "4299bce", "4300BC",
        "2199",     "2200",   "139AD",    "139Ce",      "139 AD",    "139A.D.",   "139BC AD", "139bc.",
        "887NE",    "887ne",  "0NE",      "2946NE",     "2947NE",    "3000NE",    "887 NE",  "424 Philip",
        "424 PHILIP", "0 Philip", "2522 Philip", "2523 Philip", "424Philip", "1740 A.M.", "1740AM", "9 Ptolemy III",
        "-746",     "12345", "139 A.D.", "4218 B.C.", "4218  b.c.e.", "139 C.E. AD", "A.D. 139", "bc 4218", "AD 0139",
        "AD  139", "A.D.139", "AD 139 BC", "887 N.E.", "887 n.e", "887 Nabonassar", "463 after the death of Alexander",
        "463 after  alexander", "1740 anno martyrum", "1740 Diocletian", "1470 Armenian", "1470armenian",
        "2017 Amete Mihret", "2017 amete\tmihret", "7500 Amete Alem", "2017 Amete", "1740 A.M", "887 N\u2019E",
        "2025 Gregorian", "2025gregorian", "2025  GREGORIAN", "2200 Gregorian", "2201 Gregorian", "0 Gregorian",
        "02025 Gregorian", "Gregorian 2025", "2025 Gregorians", "9 Ptolemy III Euergetes", "year 9 of Ptolemy III",
        "year  9 of Ptolemy III", "1st year of Mardokempad", "year 3 of Hadrian", "Hadrian year 3", "year 2 of Aurelian",
        "year 3 of Aurelian", "year 30 of Hadrian", "3 Hadrian", "year 1 of Philip", "Ptolemy III 9", "9 Ptolemy\tIII"};
    int usual = 0;
    for (const CalendarId calendar :
         {CalendarId::Egyptian, CalendarId::Alexandrian, CalendarId::Armenian, CalendarId::Ethiopian}) {
        for (const std::string& month : months) {
            for (const std::vector<std::string>* days : {&dayTexts, &nightTexts}) {
              for (const std::string& day : *days) {
                for (const std::string& year : years) {
                    // MONTH DAY, and DAY MONTH as a day named whole ("17 Tybi"), with a comma or not
                    for (const std::string& line : {" " + month + "  " + day + "\t" + year, day + " " + month + " " + year,
                                                    day + " " + month + ", " + year}) {
                        const std::optional<DateQuestion> fast = usualDateQuestion(calendar, line);
                        if (!fast) continue;
                        ++usual;
                        EXPECT_EQ(fast, generalDateQuestion(calendar, line)) << line;
                    }
                }
              }
            }
        }
    }
    EXPECT_GT(usual, 0);
    // The usual forms it is there for.
    for (const char* line : {"6 16 139", "13 5 4299BC", "II Peret 15 139", "1 1 887NE", "3 4 424 Philip", "1 1 2199ad",
                             "1 1 139 A.D.", "II Peret 15 4218 B.C.", "1 1 A.D. 139", "1 1 887 N.E."}) {
        EXPECT_TRUE(usualDateQuestion(CalendarId::Egyptian, line)) << line;
    }
    EXPECT_TRUE(usualDateQuestion(CalendarId::Alexandrian, "1 1 1740 A.M."));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Ethiopian, "1 1 2017 Amete Mihret"));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Armenian, "1 1 1470 Armenian"));
    // A month by one word of its name in any script, a night, a Gregorian year.
    for (const char* line : {"Thoth 1 139", "Θώθ 1 139", "Tūt 1 139", "Thoth 29/30 139", "Koiak 29 2025 Gregorian"}) {
        EXPECT_TRUE(usualDateQuestion(CalendarId::Egyptian, line)) << line;
    }
    EXPECT_TRUE(usualDateQuestion(CalendarId::Alexandrian, "Koiak 29 2025 Gregorian"));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Armenian, "Navasard 1 1470 Armenian"));
    // A regnal year of the Canon or of an emperor.
    EXPECT_TRUE(usualDateQuestion(CalendarId::Egyptian, "1 1 9 Ptolemy III Euergetes"));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Egyptian, "Thoth 1 1st year of Mardokempad"));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Alexandrian, "Phaophi 12 year 3 of Hadrian"));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Egyptian, "Tybi 17, 139"));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Egyptian, "II Peret 15, 887 N.E."));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Egyptian, "17 Tybi year 9 of Ptolemy III"));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Egyptian, "17 Tybi, year 9 of Ptolemy III"));
    EXPECT_TRUE(usualDateQuestion(CalendarId::Egyptian, "29/30 Thoth 139"));
}

TEST(UsualLine, EgyptianLinesReadAsTheGeneralReadersReadThem) {
    const std::vector<std::string> years = {"139",  "0139", "0",     "1BC",   "4299BC", "4300BC", "4301BC", "2199",
                                            "2200", "2201", "139ad", "-746",  "+139",   "-0",     "+0",     "-4299",
                                            "-4300", "+2200", "139 AD", "1600", "1700",   "4bc"};
    const std::vector<std::string> months = {"0", "1", "02", "12", "13", "Jan", "feb", "FEB", "May", "July", "Sept", "x"};
    int usual = 0;
    for (const CalendarId kind : {CalendarId::Julian, CalendarId::Gregorian}) {
        for (const std::string& year : years) {
            for (const std::string& month : months) {
                for (const std::string& day : dayTexts) {
                    const std::string line = year + " " + month + "  " + day + " ";
                    const std::optional<DayQuestion> fast = usualDayQuestion(CalendarId::Alexandrian, kind, line);
                    if (!fast) continue;
                    ++usual;
                    EXPECT_EQ(fast, generalDayQuestion(CalendarId::Alexandrian, kind, line)) << line;
                }
            }
        }
    }
    EXPECT_GT(usual, 0);
    for (const char* line : {"139 7 20", "-746 2 18", "4299BC 1 1", "2200 1 14", "1900 Feb 28"}) {
        EXPECT_TRUE(usualDayQuestion(CalendarId::Egyptian, CalendarId::Gregorian, line)) << line;
    }
}

}  // namespace
}  // namespace kovra::command
