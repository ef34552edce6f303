// Small helpers the readers share: blanks, digits, whole numbers, words.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/names.hpp"

namespace kovra::command {

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char lowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The first blank from `at` on, or `end`: eight bytes at a time, as the
// words of a line are mostly longer than a byte or two.
inline const char* blankFrom(const char* at, const char* end) {
    constexpr std::uint64_t high = 0x8080808080808080;
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t low = ~high;
    const auto equalTo = [](std::uint64_t bytes, unsigned char v) {
        const std::uint64_t diff = bytes ^ (ones * v);
        return ~(((diff & low) + low) | diff) & high;
    };
    while (at != end) {
        const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(end - at), 8);
        const std::uint64_t bytes = calendar::eightBytesAt(std::string_view(at, count), 0, count);
        // The bytes past the end are zeros, no blank.
        const std::uint64_t blanks = equalTo(bytes, ' ') | equalTo(bytes, '\t');
        if (blanks != 0) return at + std::countr_zero(blanks) / 8;
        at += count;
    }
    return end;
}

// The sign at the start of a text: "+", "-", or the minus sign U+2212 that
// typeset texts write; `length` is its bytes, 0 where there is none.
struct Sign {
    bool negative = false;
    std::size_t length = 0;
};
inline constexpr std::string_view minusSign = "\xE2\x88\x92";
inline Sign signAt(std::string_view text) {
    if (text.empty()) return {};
    if (text.front() == '+') return {false, 1};
    if (text.front() == '-') return {true, 1};
    if (text.starts_with(minusSign)) return {true, minusSign.size()};
    return {};
}

inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A run of digits as a number, [0, 999999999]; none for anything else or a
// number of more than 9 digits after its leading zeros (never a year or day).
inline std::optional<int> wholeNumberOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    int significant = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        if ((value != 0 || c != '0') && ++significant > 9) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

inline bool isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// The words of a text, split at blanks and tabs.
inline void wordsOf(std::string_view line, std::vector<std::string_view>& words) {  // into `words`, reused
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
}
inline std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    wordsOf(line, words);
    return words;
}

// words[from, to) joined by single blanks.
inline std::string joinedWords(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
    std::string result;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) result += ' ';
        result += words[i];
    }
    return result;
}

}  // namespace kovra::command
