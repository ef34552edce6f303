// answerNumber on arbitrary answer lines.
//
// - The value is finite, or the answer is an overflow: never an infinity or
//   a NaN.
// - Blanks in front change nothing; a sign in front of a line that starts
//   with a digit or a point gives the same value, or its negation.
// - A decimal answer of at most 18 significant digits (exponent or not) is
//   the float of the correctly rounded long double of its digits, as the C
//   library's strtold reads them in the "C" locale; a magnitude of
//   2^128 - 2^103 or more of that long double is the overflow; a position of
//   4933 or more gives 2^127, of -4933 or less 0. (The reference needs the
//   x87 long double; the fuzzing runs on x86-64.)
// - The short path for plain digit runs gives what the general route gives.
// - A radix answer is the 16-bit two's-complement value of its longest run
//   of digits, as std::from_chars reads them, or 0 when they exceed 16 bits.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/answer_number.hpp"
#include "fuzz_check.hpp"

namespace {

using kovra::Real;
using kovra::fuzz::require;
using Answer = std::optional<Real>;

constexpr long double kOverflow = 0x1p128L - 0x1p103L;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool same(const Answer& a, const Answer& b) { return a.has_value() == b.has_value() && (!a || *a == *b); }

bool negated(const Answer& a, const Answer& b) { return a.has_value() == b.has_value() && (!a || *a == -*b); }

// What the answer must be when the reference knows; nothing otherwise (more
// than 18 significant digits).
struct Expected {
    bool known = false;
    Answer value;
};

Expected known(Answer value) { return {true, value}; }

Expected radixReference(std::string_view rest) {
    int radix = 8;
    if (!rest.empty()) {
        switch (rest.front()) {
            case 'H': case 'h': radix = 16; rest.remove_prefix(1); break;
            case 'O': case 'o': case 'Q': case 'q': rest.remove_prefix(1); break;
            case 'B': case 'b': radix = 2; rest.remove_prefix(1); break;
            default: break;
        }
    }
    const auto digitValue = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return 99;
    };
    std::size_t run = 0;
    while (run < rest.size() && digitValue(rest[run]) < radix) ++run;
    std::uint64_t value = 0;
    const std::from_chars_result read = std::from_chars(rest.data(), rest.data() + run, value, radix);
    if (run == 0 || read.ec != std::errc{} || value > 0xFFFF) return known(Real{0});
    return known(static_cast<Real>(value >= 0x8000 ? static_cast<long>(value) - 0x10000 : static_cast<long>(value)));
}

Expected reference(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i < line.size() && line[i] == '&') return radixReference(line.substr(i + 1));

    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    const std::size_t start = i;
    bool point = false;
    bool anyDigit = false;
    int significant = 0;
    long wholeSignificant = 0;  // significant digits in front of the point
    long zerosAfterPoint = 0;   // zeros between the point and the first significant digit
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '.') {
            if (point) break;
            point = true;
            continue;
        }
        if (!isDigit(c)) break;
        anyDigit = true;
        if (significant == 0 && c == '0') {
            if (point) ++zerosAfterPoint;
            continue;
        }
        ++significant;
        if (!point) ++wholeSignificant;
    }
    if (!anyDigit) return known(Real{0});
    if (significant > 18) return {};
    const std::string_view significand = line.substr(start, i - start);

    long exponent = 0;
    if (i < line.size() && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < line.size() && (line[j] == '-' || line[j] == '+')) negativeExponent = line[j++] == '-';
        for (; j < line.size() && isDigit(line[j]); ++j) exponent = std::min(exponent * 10 + (line[j] - '0'), 9999L);
        if (negativeExponent) exponent = -exponent;
    }
    if (significant == 0) return known(Real{0});

    const long position = (wholeSignificant > 0 ? wholeSignificant : -zerosAfterPoint) + exponent;
    if (position <= -4933) return known(Real{0});
    long double magnitude = 0x1p127L;
    if (position < 4933) {
        const std::string text = std::string(significand) + "e" + std::to_string(exponent);
        magnitude = std::strtold(text.c_str(), nullptr);
        if (magnitude >= kOverflow) return known(std::nullopt);
    }
    const Real rounded = static_cast<Real>(magnitude);
    return known(negative ? -rounded : rounded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const Answer value = kovra::answerNumber(line);
    require(!value || std::isfinite(value->value()), "a number answer is finite or an overflow", line);

    require(same(kovra::answerNumber(" \t\n" + std::string(line)), value), "blanks in front change nothing", line);
    if (!line.empty() && (isDigit(line.front()) || line.front() == '.')) {
        require(same(kovra::answerNumber("+" + std::string(line)), value), "a plus sign changes nothing", line);
        require(negated(kovra::answerNumber("-" + std::string(line)), value), "a minus sign negates", line);
    }

    require(same(kovra::answerNumberGeneral(line), value), "the short path agrees with the general route", line);

    const Expected expected = reference(line);
    if (expected.known) require(same(value, expected.value), "the correctly rounded value of the digits", line);
    return 0;
}
