// A user's text as messages quote it and as a terminal may be shown it.
#include <gtest/gtest.h>

#include "reading/display_text.hpp"

namespace kovra::command {
namespace {

TEST(DisplayText, QuotedTextIsShortAndCutBetweenCharacters) {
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

TEST(DisplayText, DisplayTextEscapesWhatATerminalMustNotGetRaw) {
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

}  // namespace
}  // namespace kovra::command
