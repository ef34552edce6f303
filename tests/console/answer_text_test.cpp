#include "console/answer_text.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace std::string_view_literals;
using kovra::answerText;

struct TextCase {
    std::string_view line;
    std::string_view answer;
};

void expectAnswers(std::initializer_list<TextCase> cases) {
    for (const auto& c : cases) {
        const std::string_view answer = answerText(c.line);
        EXPECT_EQ(answer, c.answer) << "line \"" << c.line << "\"";
        // Always a part of the line itself, never a copy.
        EXPECT_GE(answer.data(), c.line.data()) << "line \"" << c.line << "\"";
        EXPECT_LE(answer.data() + answer.size(), c.line.data() + c.line.size()) << "line \"" << c.line << "\"";
    }
}

TEST(AnswerText, ExampleTable) {
    expectAnswers({
        {"Y"sv, "Y"sv},
        {"  y"sv, "y"sv},
        {"Y "sv, "Y "sv},
        {"yes"sv, "yes"sv},
        {"Y,N"sv, "Y"sv},
        {"\"Y\" x"sv, "Y"sv},
        {"\"Y "sv, "Y "sv},
        {"\""sv, ""sv},
        {"ab\"c"sv, "ab\"c"sv},
        {""sv, ""sv},
        {"   "sv, ""sv},
    });
}

TEST(AnswerText, BlanksQuotesAndCommas) {
    expectAnswers({
        // Space, tab and line feed are the blanks; other control bytes are text.
        {" \t\nY"sv, "Y"sv},
        {"\t\n"sv, ""sv},
        {"\rY"sv, "\rY"sv},
        {"\0Y"sv, "\0Y"sv},
        {"\xFFY\x80"sv, "\xFFY\x80"sv},
        // Unquoted: the first comma ends it; blanks and quotes inside stay.
        {"  a b  ,c"sv, "a b  "sv},
        {",Y"sv, ""sv},
        {"  ,Y"sv, ""sv},
        {"Y\",N"sv, "Y\""sv},
        // Quoted: commas and blanks are text up to the next quote.
        {"\"a,b\",c"sv, "a,b"sv},
        {"  \"  Y  \""sv, "  Y  "sv},
        {"\"\"Y"sv, ""sv},
        {"\"Y, N"sv, "Y, N"sv},
    });
}

}  // namespace
