// The number text of a float the long way round, through the C library, and
// a reader that checks a number text against the layout rules; for the tests
// and the fuzz target to hold formatNumber against.
//
// Nothing here follows formatNumber's own steps:
//  - the digits: printf's %.17e gives the 18 correctly rounded digits of the
//    exact value (the double holds the float exactly); the eighth rounds the
//    first seven half up, on the digit string;
//  - the layout: the seven-digit value r is printed by printf once more, with
//    %.7f and %.6E, and the printing rules are applied to those strings: r is
//    written plainly when it is below 10^7 and has at most seven places after
//    the point (its %.7f text reads back as r), else in exponent form; then
//    trailing zeros after the point, a bare point, the 0 in front of the
//    point and the exponent's leading zeros go;
//  - the reader goes the other way: from a text to its decimal value, with
//    every rule checked, so that only one text passes for each value.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace kovra::test {

// A non-zero decimal 0.digits * 10^exponent: the digits without leading or
// trailing zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool operator==(const Decimal&) const = default;
};

inline std::string toString(const Decimal& d) { return "0." + d.digits + "E" + std::to_string(d.exponent); }

// The seven-digit rounding of |v| (v finite, not 0).
inline Decimal sevenDigitRounding(float v) {
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.17e", std::fabs(static_cast<double>(v)));
    // "d.ddddddddddddddddde<power>"
    std::string digits = std::string(1, printed[0]) + std::string(printed + 2, 6);
    int exponent = std::atoi(std::strchr(printed, 'e') + 1) + 1;
    if (printed[8] >= '5') {  // the eighth digit
        int i = 6;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits = "1000000";
            ++exponent;
        }
    }
    while (digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

// Drops trailing zeros after a point, then a bare point.
inline void dropTrailingZeros(std::string& number) {
    if (number.find('.') == std::string::npos) return;
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
}

inline std::string oracleFormat(float v) {
    if (v == 0) return " 0 ";
    const std::string sign = v < 0 ? "-" : " ";
    const double r = std::strtod(toString(sevenDigitRounding(v)).c_str(), nullptr);

    if (r < 1e7) {
        char plain[32];
        std::snprintf(plain, sizeof plain, "%.7f", r);
        if (std::strtod(plain, nullptr) == r) {
            std::string number = plain;
            dropTrailingZeros(number);
            if (number.rfind("0.", 0) == 0) number.erase(0, 1);
            return sign + number + " ";
        }
    }

    char exponentForm[64];
    std::snprintf(exponentForm, sizeof exponentForm, "%.6E", r);  // "d.ddddddE+XX"
    const char* e = std::strchr(exponentForm, 'E');
    std::string mantissa(static_cast<const char*>(exponentForm), e);
    dropTrailingZeros(mantissa);
    const int power = std::atoi(e + 1);
    // A power of 0 would come out as "E0", which no rule allows.
    std::string text = sign;
    text.append(mantissa).append("E").append(power > 0 ? "+" : "").append(std::to_string(power));
    return text + " ";
}

// Reads the number of a non-zero value's text (what stands between the sign
// position and the trailing blank) into `value`. Returns the rule the text
// breaks, or nullptr when it keeps them all: plain digits with at most one
// point, no leading 0 (none in front of the point either), no trailing zero
// after a point, no bare point; or d[.d...]E, a sign and the exponent without
// leading zeros; at most seven significant digits; and the plain form exactly
// when the value is a whole number of at most seven places or a fraction of at
// most seven places after the point. For each value only one text passes.
inline const char* readNumberText(std::string_view number, Decimal& value) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (number.empty()) return "a number has digits";
    const std::size_t e = number.find('E');
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : mantissa.substr(point + 1);
    for (const char c : whole) {
        if (!isDigit(c)) return "digits in front of the point";
    }
    for (const char c : fraction) {
        if (!isDigit(c)) return "digits after the point, one point at most";
    }
    if (point != std::string_view::npos) {
        if (fraction.empty()) return "no bare point";
        if (fraction.back() == '0') return "no trailing zero after the point";
    }
    if (!whole.empty() && whole.front() == '0') return "no leading 0";
    if (whole.empty() && fraction.empty()) return "digits";

    int power = 0;
    if (e != std::string_view::npos) {
        if (whole.size() != 1) return "one digit in front of the point in the exponent form";
        const std::string_view signedPower = number.substr(e + 1);
        if (signedPower.size() < 2 || (signedPower[0] != '+' && signedPower[0] != '-')) return "a signed exponent";
        const std::string_view powerDigits = signedPower.substr(1);
        if (powerDigits.size() > 2 || powerDigits.front() == '0') return "exponent digits without leading zeros";
        for (const char c : powerDigits) {
            if (!isDigit(c)) return "exponent digits";
        }
        power = std::atoi(std::string(signedPower).c_str());
    }

    // value = 0.(whole fraction) * 10^(whole digits + power), then normalised.
    std::string digits = std::string(whole) + std::string(fraction);
    int exponent = static_cast<int>(whole.size()) + power;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "a non-zero value has a non-zero digit";
    exponent -= static_cast<int>(first);
    digits.erase(0, first);
    while (digits.back() == '0') digits.pop_back();
    if (digits.size() > 7) return "at most seven significant digits";

    const int k = static_cast<int>(digits.size());
    const bool plainFits = exponent >= k ? exponent <= 7 : k - exponent <= 7;
    if (plainFits != (e == std::string_view::npos)) return "the plain form exactly when it fits in seven places";
    value = {digits, exponent};
    return nullptr;
}

}  // namespace kovra::test
