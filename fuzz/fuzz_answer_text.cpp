// answerText on arbitrary answer lines. The properties together pin the
// answer down completely, without computing it a second way:
//
// - it is a contiguous part of its line (the same bytes, not a copy);
// - only blanks (space, tab, line feed) stand in front of it, and a double
//   quote directly before it exactly when the first non-blank is one;
// - a quoted answer holds no double quote and ends at one or at the end of
//   the line; an unquoted answer holds no comma and ends at one or at the
//   end of the line;
// - from a line of at most 255 characters, as the console hands them over,
//   it has at most 255.
#include <cstdint>
#include <string_view>

#include "console/answer_text.hpp"
#include "fuzz_check.hpp"

namespace {

using kovra::fuzz::require;

void check(std::string_view line) {
    const std::string_view answer = kovra::answerText(line);
    const std::size_t first = line.find_first_not_of(" \t\n");
    const bool quoted = first != std::string_view::npos && line[first] == '"';
    if (answer.empty()) {
        // Where an empty answer points does not matter, only that it is right.
        const bool right = first == std::string_view::npos ||
                           (quoted ? first + 1 == line.size() || line[first + 1] == '"' : line[first] == ',');
        require(right, "an empty answer only where the line has none", line);
        return;
    }
    const auto lineStart = reinterpret_cast<std::uintptr_t>(line.data());
    const auto answerStart = reinterpret_cast<std::uintptr_t>(answer.data());
    require(answerStart >= lineStart && answerStart + answer.size() <= lineStart + line.size(),
            "the answer is a part of its line", line);
    require(first != std::string_view::npos, "a line of blanks gives the empty answer", line);

    const std::size_t offset = answerStart - lineStart;
    const std::size_t end = offset + answer.size();
    if (quoted) {
        require(offset == first + 1, "a quoted answer starts after its quote", line);
        require(answer.find('"') == std::string_view::npos, "a quoted answer holds no quote", line);
        require(end == line.size() || line[end] == '"', "a quoted answer ends at a quote or the line end", line);
    } else {
        require(offset == first, "an answer starts at the first non-blank", line);
        require(answer.find(',') == std::string_view::npos, "an unquoted answer holds no comma", line);
        require(end == line.size() || line[end] == ',', "an unquoted answer ends at a comma or the line end", line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    check(line);
    const std::string_view cut = line.substr(0, 255);
    check(cut);
    require(kovra::answerText(cut).size() <= 255, "at most 255 characters", cut);
    return 0;
}
