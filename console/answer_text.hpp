// The text answer of an answer line.
#pragma once

#include <string_view>

namespace kovra {

// Leading blanks skipped; a quoted answer runs to the next double quote, an
// unquoted one to the first comma; trailing blanks belong to the answer.
// The result is a part of `line`.
std::string_view answerText(std::string_view line);

}  // namespace kovra
