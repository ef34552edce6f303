// The rows of a table of rulers whose names come nearest a text that names
// none of them: for the messages that suggest the reign or emperor meant.
// A row comes near where a word of its names begins with a word typed, or,
// failing every row, lies within one edit of it (two for a word of more
// than six letters, none for one of less than four).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::calendar {

// The words of a name as they are compared: lowered, without the brackets
// and commas around them.
std::vector<std::string> nameWords(std::string_view text);

// The places of the rows that come nearest `text`, in the table's order;
// `rowWords[r]` holds the words of every name of row r.
std::vector<std::size_t> rowsNearest(std::string_view text, const std::vector<std::vector<std::string>>& rowWords,
                                     std::size_t mostWords);

}  // namespace kovra::calendar
