// formatNumber on every finite bit pattern the fuzzer reaches (the first four
// bytes of the input, little-endian).
//
// - The layout: the sign position ("-" for a value below 0, else a blank),
//   the number, one trailing blank. The number is "0", or plain digits with
//   at most one point, no leading 0 (none in front of the point either), no
//   trailing zero after a point, no bare point; or the exponent form d[.d…]E
//   with a sign and an exponent without leading zeros.
// - At most seven significant digits, and the plain form exactly when the
//   seven-digit value is a whole number of at most seven digits or a
//   fraction of at most seven digits after the point.
// - It reads back: its digits and decimal exponent are those of the value's
//   seven-digit rounding, taken from the C library's 18 correctly rounded
//   digits (printf's %.17Le) with the eighth digit rounding half up; and
//   strtold reads the text as that same decimal.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/format_number.hpp"
#include "fuzz_check.hpp"

namespace {

using kovra::fuzz::require;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal as significant digits (no leading or trailing zeros) and X with
// value = 0.digits × 10^X.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool operator==(const Decimal&) const = default;
};

// The value's seven-digit rounding, from 18 digits that printf rounds
// correctly (to nearest, ties to even).
Decimal sevenDigitRounding(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(std::fabs(value)));
    // "d.ddddddddddddddddde±XX"
    std::string digits18 = std::string(1, text[0]) + std::string(text + 2, 17);
    int exponent = std::atoi(std::strchr(text, 'e') + 1) + 1;
    long top = std::atol(digits18.substr(0, 7).c_str());
    if (digits18[7] >= '5') ++top;
    if (top == 10'000'000) {
        top = 1'000'000;
        ++exponent;
    }
    std::string digits = std::to_string(top);
    while (digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

// Checks the layout of the number's text and reads its decimal back.
Decimal readLayout(std::string_view number, std::string_view input) {
    require(!number.empty(), "a number has digits", input);
    const std::size_t e = number.find('E');
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : mantissa.substr(point + 1);
    for (const char c : whole) require(isDigit(c), "digits in front of the point", input);
    for (const char c : fraction) require(isDigit(c), "digits after the point", input);
    require(fraction.find('.') == std::string_view::npos, "one point at most", input);
    if (point != std::string_view::npos) {
        require(!fraction.empty(), "no bare point", input);
        require(fraction.back() != '0', "no trailing zero after the point", input);
    }
    require(whole.empty() || whole.front() != '0', "no leading 0", input);
    require(!whole.empty() || !fraction.empty(), "digits", input);

    int exponent = 0;
    if (e != std::string_view::npos) {
        require(whole.size() == 1, "one digit in front of the point in the exponent form", input);
        const std::string_view power = number.substr(e + 1);
        require(power.size() >= 2 && (power[0] == '+' || power[0] == '-'), "a signed exponent", input);
        const std::string_view powerDigits = power.substr(1);
        require(powerDigits.size() <= 2 && powerDigits.front() != '0', "exponent digits without leading zeros", input);
        for (const char c : powerDigits) require(isDigit(c), "exponent digits", input);
        exponent = std::atoi(std::string(power).c_str());
    }

    // value = 0.(whole fraction) × 10^(whole digits + exponent), then normalised.
    std::string digits = std::string(whole) + std::string(fraction);
    int position = static_cast<int>(whole.size()) + exponent;
    const std::size_t first = digits.find_first_not_of('0');
    require(first != std::string::npos, "a non-zero value has a non-zero digit", input);
    position -= static_cast<int>(first);
    digits.erase(0, first);
    while (digits.back() == '0') digits.pop_back();
    require(digits.size() <= 7, "at most seven significant digits", input);

    const int k = static_cast<int>(digits.size());
    const bool plainFits = position >= k ? position <= 7 : k - position <= 7;
    require(plainFits == (e == std::string_view::npos), "the plain form exactly when it fits in seven digits", input);
    return {digits, position};
}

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
    const Decimal printed = readLayout(number, input);
    const Decimal expected = sevenDigitRounding(value);
    require(printed == expected, "the digits of the seven-digit rounding", input);

    const std::string reference = "0." + expected.digits + "e" + std::to_string(expected.exponent);
    const long double readBack = std::strtold(text.c_str(), nullptr);
    require(readBack == std::copysign(std::strtold(reference.c_str(), nullptr), static_cast<long double>(value)),
            "strtold reads the text back as the seven-digit value", input);
    return 0;
}
