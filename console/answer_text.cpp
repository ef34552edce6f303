// The text answer: a part of the answer line, never a copy.
#include "console/answer_text.hpp"

namespace kovra {

std::string_view answerText(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t\n");
    if (start == std::string_view::npos) return line.substr(line.size());
    const std::string_view rest = line.substr(start);
    if (rest.front() == '"') {
        // Quoted: up to the next double quote, or the rest of the line.
        const std::string_view inside = rest.substr(1);
        return inside.substr(0, inside.find('"'));
    }
    // Unquoted: up to the first comma; trailing blanks and quotes are kept.
    return rest.substr(0, rest.find(','));
}

}  // namespace kovra
