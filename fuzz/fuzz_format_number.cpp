// formatNumber on every finite bit pattern the fuzzer reaches (the first four
// bytes of the input, little-endian).
//
// - The layout: the sign position ("-" for a value below 0, else a blank),
//   the number, one trailing blank; the number keeps every rule of the
//   layout (the reader of tests/console/format_number_oracle.hpp).
// - It reads back: its digits and decimal exponent are those of the value's
//   seven-digit rounding, taken from the C library's 18 correctly rounded
//   digits with the eighth digit rounding half up; strtold reads the text as
//   that same decimal; and the whole text is the one that the C-library
//   oracle builds.
//
// tests/console/format_number_every_bit_pattern.cpp checks the same for all
// 2^32 patterns.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/format_number.hpp"
#include "fuzz_check.hpp"
#include "console/format_number_oracle.hpp"

namespace {

using kovra::fuzz::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, size < 4 ? size : 4);
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value)) return 0;
    const std::string text = kovra::formatNumber(value);
    const std::string_view input(reinterpret_cast<const char*>(&bits), 4);

    require(text.size() >= 3 && text.size() <= 14, "the length of a number item", input);
    require(text.back() == ' ', "one trailing blank", input);
    require(text.front() == (value < 0 ? '-' : ' '), "the sign position", input);
    const std::string_view number = std::string_view(text).substr(1, text.size() - 2);
    if (value == 0) {
        require(number == "0", "zero of either sign is 0", input);
        return 0;
    }
    kovra::test::Decimal printed;
    const char* fault = kovra::test::readNumberText(number, printed);
    if (fault != nullptr) kovra::fuzz::fail(fault, input);
    const kovra::test::Decimal expected = kovra::test::sevenDigitRounding(value);
    require(printed == expected, "the digits of the seven-digit rounding", input);

    const long double readBack = std::strtold(text.c_str(), nullptr);
    require(readBack == std::copysign(std::strtold(toString(expected).c_str(), nullptr), static_cast<long double>(value)),
            "strtold reads the text back as the seven-digit value", input);
    require(text == kovra::test::oracleFormat(value), "the text of the C-library oracle", input);
    return 0;
}
