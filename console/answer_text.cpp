// The text answer: a part of the answer line, never a copy.
#include "console/answer_text.hpp"

#include <algorithm>

namespace kovra {

std::string_view answerText(std::string_view line) {
    // The blanks in front, skipped inline: find_first_not_of searches its set
    // of three anew, by a call, for every character.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    const auto first = std::find_if_not(line.begin(), line.end(), isBlank);
    if (first == line.end()) return line.substr(line.size());
    const std::string_view rest = line.substr(static_cast<std::size_t>(first - line.begin()));
    if (rest.front() == '"') {
        // Quoted: up to the next double quote, or the rest of the line.
        const std::string_view inside = rest.substr(1);
        return inside.substr(0, inside.find('"'));
    }
    // Unquoted: up to the first comma; trailing blanks and quotes are kept.
    return rest.substr(0, rest.find(','));
}

}  // namespace kovra
