// The pieces of a digest line, written without the C library's number
// formatting: its printf is one of the things under comparison.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace kovra::platform {

inline void appendHex(std::string& out, std::uint64_t value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += "0123456789abcdef"[(value >> shift) & 0xF];
}

inline void appendBits(std::string& out, float value) { appendHex(out, std::bit_cast<std::uint32_t>(value), 8); }

inline void appendDecimal(std::string& out, std::uint64_t value) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) out += digits[--count];
}

// A whole value of moderate size in decimal (-0 as "-0"), any other as its
// bits after a "#": readable where it can be, exact always.
inline void appendValue(std::string& out, float value) {
    const float magnitude = std::fabs(value);
    if (magnitude < 0x1p31f && std::trunc(magnitude) == magnitude) {
        if (std::signbit(value)) out += '-';
        appendDecimal(out, static_cast<std::uint64_t>(magnitude));
        return;
    }
    out += '#';
    appendBits(out, value);
}

// Printable ASCII as it is, a backslash doubled, every other byte as \xNN.
inline void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            appendHex(out, byte, 2);
        }
    }
}

}  // namespace kovra::platform
