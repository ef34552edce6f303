// The small pieces of output text every format writer needs beside the
// record: a number, a CSV field quoted where it must be, a JSON string.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "writing/output_buffer.hpp"

namespace kovra::command::output {

template <class Out>  // OutputBuffer or std::string
void appendNumber(Out& out, std::int64_t value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// RFC 4180: quotes only where the field needs them, a quote doubled.
template <class Out>
void appendCsvField(Out& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// A JSON string: quotes, backslashes and control characters escaped. With
// `asciiOnly`, every character beyond ASCII too, as \uXXXX (the text must be
// well-formed UTF-8 of the Basic Multilingual Plane, as the names of the
// tables are); without, those bytes stay as they are (messages, already made
// safe for the locale).
template <class Out>
void appendJsonString(Out& out, std::string_view text, bool asciiOnly = false) {
    static constexpr char hex[] = "0123456789abcdef";
    const auto escape = [&out](unsigned code) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(code >> shift) & 0xF];
    };
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20) {
            escape(byte);
        } else if (byte < 0x80 || !asciiOnly) {
            out += static_cast<char>(byte);
        } else {
            const int extra = byte >= 0xE0 ? 2 : 1;
            unsigned code = byte & (extra == 2 ? 0x0Fu : 0x1Fu);
            for (int k = 0; k < extra && i + 1 < text.size(); ++k) code = (code << 6) | (text[++i] & 0x3Fu);
            escape(code);
        }
    }
    out += '"';
}

}  // namespace kovra::command::output
