// The Alexandrian and Armenian answers in every format: the object named
// after the calendar where the Egyptian one stands, its own year, the
// proleptic mark, and the CSV columns named after it, the header and the
// rows agreeing in number.
#include <gtest/gtest.h>

#include <string>

#include "answers/conversions.hpp"
#include "writing/writers.hpp"

namespace kovra::command {
namespace {

using calendar::CalendarId;
using calendar::Era;

// What a writer writes, as a string.
template <class Write>
std::string written(Write write) {
    OutputBuffer out;
    write(out);
    return std::string(out.view());
}

std::size_t fieldsOf(std::string_view line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

TEST(SiblingOutput, EveryFormatNamesTheCalendar) {
    struct Case {
        DateQuestion question;
        std::string_view json;   // what the convert object holds
        std::string_view text;   // how the text line begins
        bool proleptic;
    };
    const Case cases[] = {
        // 1 Thoth of 1 AM, Julian 29 August A.D. 284.
        {{CalendarId::Alexandrian, 1, 1, {1, Era::Diocletian}}, "\"alexandrianYear\":1,", "Alexandrian year 1, Thoth, day 1 = Julian August 29, 284 A.D.", false},
        // 1 Thoth in 30 B.C., the year before a Julian leap year: 30 August, before the reform.
        {{CalendarId::Alexandrian, 1, 1, {30, Era::BC}}, "\"alexandrianYear\":-312,", "Alexandrian year -312, Thoth, day 1 = Julian August 30, 30 B.C.", true},
        // 1 Navasard of year 1, Julian 11 July A.D. 552.
        {{CalendarId::Armenian, 1, 1, {1, Era::Armenian}}, "\"armenianYear\":1,", "Armenian year 1, Navasard, day 1 = Julian July 11, 552 A.D.", false},
    };
    for (const Case& c : cases) {
        const ConvertAnswer answer = answerDate(c.question);
        ASSERT_EQ(answer.dayCount, 1u);
        const std::string_view name = calendar::calendarInfo(c.question.calendar).name;

        const std::string json = written([&](OutputBuffer& out) { Writer{Format::Json, c.question.calendar}.convert(out, 0, answer); });
        EXPECT_EQ(json.rfind("{\"" + std::string(name) + "\":{\"month\":1,\"day\":1,", 0), 0u) << json;
        EXPECT_NE(json.find(c.json), std::string::npos) << json;
        const bool alexandrian = c.question.calendar == CalendarId::Alexandrian;
        EXPECT_EQ(json.find("\"proleptic\":true") != std::string::npos, c.proleptic) << json;
        EXPECT_EQ(json.find("\"proleptic\":") != std::string::npos, alexandrian) << json;

        const std::string day =
            written([&](OutputBuffer& out) { Writer{Format::Json, c.question.calendar}.egyptian(out, 0, answer.days[0]); });
        EXPECT_NE(day.find(",\"" + std::string(name) + "\":{\"year\":"), std::string::npos) << day;

        const std::string text = written([&](OutputBuffer& out) { Writer{Format::Text, c.question.calendar}.convert(out, 0, answer); });
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        EXPECT_EQ(text.find(", proleptic") != std::string::npos, c.proleptic) << text;

        const std::string csv = written([&](OutputBuffer& out) { Writer{Format::Csv, c.question.calendar}.convert(out, 0, answer); });
        const std::size_t end = csv.find("\r\n");
        const std::string_view header(csv.data(), end);
        const std::string_view row(csv.data() + end + 2, csv.size() - end - 4);
        EXPECT_EQ(header.rfind(std::string(name) + "Year," + std::string(name) + "Month,", 0), 0u) << header;
        EXPECT_EQ(fieldsOf(header), fieldsOf(row)) << csv;
        EXPECT_EQ(header.find("proleptic") != std::string_view::npos, alexandrian) << header;
    }
}

// The sixth added day's name, and a batch error row as wide as the header.
TEST(SiblingOutput, SixthAddedDayAndErrorRows) {
    const ConvertAnswer sixth = answerDate({CalendarId::Alexandrian, 13, 6, {3, Era::Diocletian}});
    ASSERT_EQ(sixth.dayCount, 1u);
    const std::string json = written([&](OutputBuffer& out) { Writer{Format::Json, CalendarId::Alexandrian}.convert(out, 0, sixth); });
    EXPECT_NE(json.find("\"dayName\":\"Sixth Epagomenal Day\""), std::string::npos) << json;
    for (const CalendarId id : {CalendarId::Egyptian, CalendarId::Alexandrian, CalendarId::Armenian}) {
        const Writer writer{Format::Csv, id, true};
        const std::string csv = written([&](OutputBuffer& out) {
            writer.header(out);
            writer.error(out, 1, "bad");
        });
        const std::size_t end = csv.find("\r\n");
        EXPECT_EQ(fieldsOf(std::string_view(csv).substr(0, end)), fieldsOf(std::string_view(csv).substr(end + 2)))
            << csv;
    }
}

}  // namespace
}  // namespace kovra::command
