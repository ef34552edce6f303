// The number text of a float the long way round, through the C library, for
// the tests and the fuzz target to hold formatNumber against.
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
//    point and the exponent's leading zeros go.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kovra::test {

// The seven-digit rounding of |v| (v finite, not 0) as a decimal string
// "d.ddddddE<X-1>", which strtod reads.
inline std::string sevenDigitRounding(float v) {
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.17e", std::fabs(static_cast<double>(v)));
    // "d.ddddddddddddddddde<power>"
    std::string digits = std::string(1, printed[0]) + std::string(printed + 2, 6);
    int power = std::atoi(std::strchr(printed, 'e') + 1);
    if (printed[8] >= '5') {  // the eighth digit
        int i = 6;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits = "1000000";
            ++power;
        }
    }
    return digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(power);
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
    const double r = std::strtod(sevenDigitRounding(v).c_str(), nullptr);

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
    // A power of 0 is never written in exponent form.
    std::string text = sign;
    text.append(mantissa).append("E").append(power > 0 ? "+" : "").append(std::to_string(power));
    return text + " ";
}

}  // namespace kovra::test
