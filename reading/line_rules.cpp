#include "reading/line_rules.hpp"

#include <algorithm>

#include "reading/plain_text.hpp"

namespace kovra::command {

LineFault lineFaultOf(std::string_view line, unsigned char& control) {
    if (line.size() > longestLine) return LineFault::TooLong;
    const auto found = std::find_if(line.begin(), line.end(), isControl);
    if (found == line.end()) return LineFault::None;
    control = static_cast<unsigned char>(*found);
    return LineFault::ControlCharacter;
}

bool isSkippedLine(std::string_view line, LineFault fault) {
    if (fault == LineFault::TooLong) return false;
    for (const char c : line) {  // a loop, not find_first_not_of: that looks up each character in the set by a call
        if (!isBlank(c)) return c == '#';
    }
    return true;
}

std::string lineFaultText(LineFault fault, unsigned char control) {
    static constexpr char hex[] = "0123456789ABCDEF";
    switch (fault) {
    case LineFault::None:
        break;
    case LineFault::TooLong:
        return "the line is longer than " + std::to_string(longestLine) + " characters";
    case LineFault::ControlCharacter:
        return std::string("the line holds the control character 0x") + hex[control >> 4] + hex[control & 0xF];
    }
    return {};
}

}  // namespace kovra::command
