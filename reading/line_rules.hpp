// What a batch line may hold, which lines the batch passes over, and the
// message for a line that breaks the rules: at most longestLine bytes, and
// no control character but the tab, except in a comment. The command's line
// reader and the library's lines keep to these same rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kovra::command {

inline constexpr std::size_t longestLine = 1000;

enum class LineFault { None, TooLong, ControlCharacter };

// Below 0x20 but the tab, and DEL: LF and CR among them, which end a line
// where the reader finds them.
constexpr bool isControl(char c) {
    const auto value = static_cast<unsigned char>(c);
    return (value < 0x20 && c != '\t') || value == 0x7F;
}

// Whether eight bytes may hold a control character: never no where one is,
// sometimes yes where none is (a tab, or a borrow past a byte that is one),
// so that a yes is looked at byte by byte.
constexpr bool mayHoldControl(std::uint64_t bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    const std::uint64_t below = (bytes - ones * 0x20) & ~bytes & highs;
    const std::uint64_t other = bytes ^ (ones * 0x7F);
    const std::uint64_t erase = (other - ones) & ~other & highs;
    return (below | erase) != 0;
}

// The fault of a whole line without its line end; `control` the first
// control character it holds, where that is its fault.
LineFault lineFaultOf(std::string_view line, unsigned char& control);

// A line with no date, which the batch passes over: blanks only, or a
// comment, whose first character that is no blank is "#". A comment may
// hold any character; an overlong line is never skipped (what it began with
// is not kept).
bool isSkippedLine(std::string_view line, LineFault fault);

// "the line is longer than 1000 characters", "the line holds the control
// character 0x1B"; empty for no fault.
std::string lineFaultText(LineFault fault, unsigned char control);

}  // namespace kovra::command
