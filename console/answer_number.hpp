// The number that begins an answer line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/real.hpp"

namespace kovra {

namespace detail {

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A plain run of at most seven digits after the blanks and the sign, which
// nothing continues: its value is the whole number itself, exact in a Real
// (below 2^24), which is what the general route gives it too. False when
// the answer is not of that form. Inline, so that the caller's value stays
// in a register: returned through memory as an optional, it waited on a
// store of two parts (about 10 ns an answer).
inline bool shortWholeAnswer(std::string_view line, Real& value) {
    constexpr std::size_t shortRun = 7;
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    std::int32_t n = 0;
    std::size_t digits = 0;
    for (; i < line.size() && isDigit(line[i]); ++i, ++digits) {
        if (digits == shortRun) return false;
        n = n * 10 + (line[i] - '0');
    }
    if (digits == 0) return false;
    if (i < line.size()) {
        const char next = line[i];
        if (next == '.' || next == 'E' || next == 'e' || next == 'D' || next == 'd') return false;
    }
    value = negative ? -n : n;  // -0 is the integer 0: +0
    return true;
}

}  // namespace detail

// answerNumber, always by scaling the digits: answerNumber takes a short
// path for plain runs of up to seven digits, and the tests prove it
// identical to this.
std::optional<Real> answerNumberGeneral(std::string_view line);

// The Real nearest to the number at the start of `line` (0 when the line has
// no leading number); std::nullopt when its magnitude is 2^128 - 2^103 or more
// (an overflow: error number 6).
inline std::optional<Real> answerNumber(std::string_view line) {
    Real whole;
    if (detail::shortWholeAnswer(line, whole)) return whole;
    return answerNumberGeneral(line);
}

}  // namespace kovra
