// JSON text, as the writers write it, read back into the library's records.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kovra/record.hpp"

namespace kovra::library {

// One JSON value filling the text but for blanks and a line end; none for
// any other text (the writers write none such: a fault of the program).
std::optional<Value> parseJson(std::string_view text);

// Each line of JSON Lines text, one value a line.
std::vector<Value> parseJsonLines(std::string_view text);

}  // namespace kovra::library
