// What the fuzz targets share: a failed property ends the run with a message,
// which libFuzzer reports as a finding together with the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kovra::fuzz {

[[noreturn]] inline void fail(std::string_view property, std::string_view input) {
    std::fprintf(stderr, "property failed: %.*s\ninput: \"", static_cast<int>(property.size()), property.data());
    for (const char c : input) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') {
            std::fputc(byte, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
    std::fputs("\"\n", stderr);
    std::abort();
}

inline void require(bool holds, std::string_view property, std::string_view input) {
    if (!holds) fail(property, input);
}

}  // namespace kovra::fuzz
