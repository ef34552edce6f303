// convert --batch --format=csv's table as fields, for the Python module's
// data frame: the same rows, the same columns, the same values, from the
// answers' records without CSV text in between. Not part of the public
// headers: only the module uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/dates.hpp"

namespace kovra::library {

enum class ColumnKind : std::uint8_t {
    number,  // a whole number
    flag,    // true (1) or false (0)
    text,    // the code of a text of the column's (Columns::word)
};

// The fields row by row, in blocks of blockRows rows (filled one after the
// other, so that a million rows are never moved): a field is a number, a
// flag or a text's code, or `none` where the CSV's field is empty. 32 bits
// hold every field of the accepted days, and a line's number below 2^31.
struct Columns {
    using Field = std::int32_t;
    static constexpr Field none = std::numeric_limits<Field>::min();
    static constexpr std::size_t blockRows = 8192;

    std::vector<std::string> names;  // the CSV header's
    std::vector<ColumnKind> kinds;
    std::vector<std::size_t> filled;  // of each column, the rows whose field is not none
    std::size_t rows = 0;
    struct Free {
        void operator()(Field* fields) const noexcept;
    };
    std::vector<std::unique_ptr<Field[], Free>> blocks;  // blockRows * names.size() fields each

    // A text column's texts: each once, but one for each row where a text is
    // its row's own (an ISO date); the code is the index. UTF-8.
    struct Words {
        std::string bytes;
        std::vector<std::size_t> ends;  // of each text in bytes
    };
    std::vector<Words> words;  // of each column

    std::size_t width() const { return names.size(); }
    Field field(std::size_t row, std::size_t column) const {
        return blocks[row / blockRows][(row % blockRows) * width() + column];
    }
    std::string_view word(std::size_t column, std::int64_t code) const {
        const Words& w = words[column];
        const auto k = static_cast<std::size_t>(code);
        const std::size_t begin = k == 0 ? 0 : w.ends[k - 1];
        return std::string_view(w.bytes).substr(begin, w.ends[k] - begin);
    }
};

// The rows of convertManyCsv(lines, options): a row for each day of each
// line's answer, a bad line a row with only its number and its error.
// std::length_error for 2^31 lines or more.
Columns convertManyColumns(std::span<const std::string_view> lines, const ReadOptions& options = {});

}  // namespace kovra::library
