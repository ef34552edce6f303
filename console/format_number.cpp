// The screen text of a Real.
//
// The magnitude is taken to 18 significant decimal digits of its exact binary
// value, rounded to nearest with ties to even; those 18 digits are then
// rounded half up, on the eighth, to seven. std::to_chars with a precision
// gives exactly those 18 digits (it converts the exact value, like printf,
// but without locale or stdio); the seven-digit rounding and the layout are
// done here on its digit string.
//
// A whole number below 10^7 in magnitude needs none of that: its seven-digit
// rounding is the number itself and its text is its plain decimal digits, so
// it takes the integer conversion, which is several times faster. Report
// lines are made mostly of such numbers (days and years).
#include "console/format_number.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace kovra {
namespace {

// The rounded magnitude 0.d1...dk * 10^X: digits d1 to dk (k is 1 to 7, dk
// not 0) and X.
struct SevenDigits {
    char digits[7];
    int count;     // k
    int exponent;  // X
};

SevenDigits sevenDigitsOf(float magnitude) {
    // "d.ddddddddddddddddde-XX": the 18 digits are text[0] and text[2..18].
    char text[32];
    const std::to_chars_result printed =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
    SevenDigits r{};
    r.digits[0] = text[0];
    for (int i = 1; i < 7; ++i) r.digits[i] = text[i + 1];
    int power = 0;  // the exponent of d.ddd, one less than X
    std::from_chars(text[20] == '+' ? text + 21 : text + 20, printed.ptr, power);
    r.exponent = power + 1;

    if (text[8] >= '5') {  // the eighth digit: 1 is added to the seventh, with carry
        int i = 6;
        while (i >= 0 && r.digits[i] == '9') r.digits[i--] = '0';
        if (i >= 0) {
            ++r.digits[i];
        } else {  // 9999999 became 10000000
            r.digits[0] = '1';
            ++r.exponent;
        }
    }
    r.count = 7;
    while (r.digits[r.count - 1] == '0') --r.count;
    return r;
}

char* putDigits(char* out, const char* digits, int count) {
    for (int i = 0; i < count; ++i) *out++ = digits[i];
    return out;
}

char* putZeros(char* out, int count) {
    for (int i = 0; i < count; ++i) *out++ = '0';
    return out;
}

char* putExponentForm(char* out, const SevenDigits& r) {
    *out++ = r.digits[0];
    if (r.count > 1) {
        *out++ = '.';
        out = putDigits(out, r.digits + 1, r.count - 1);
    }
    *out++ = 'E';
    int power = r.exponent - 1;  // never 0: such numbers are written plainly
    if (power > 0) *out++ = '+';
    if (power < 0) {
        *out++ = '-';
        power = -power;
    }
    if (power >= 10) *out++ = static_cast<char>('0' + power / 10);
    *out++ = static_cast<char>('0' + power % 10);
    return out;
}

char* putMagnitude(char* out, const SevenDigits& r) {
    const int k = r.count;
    const int x = r.exponent;
    if (x >= k) {  // a whole number: plain up to seven places
        if (x > 7) return putExponentForm(out, r);
        return putZeros(putDigits(out, r.digits, k), x - k);
    }
    if (k - x > 7) return putExponentForm(out, r);  // more than seven places after the point
    if (x > 0) {
        out = putDigits(out, r.digits, x);
        *out++ = '.';
        return putDigits(out, r.digits + x, k - x);
    }
    *out++ = '.';
    return putDigits(putZeros(out, -x), r.digits, k);
}

// The text of a value that is finite and not 0, by its decimal digits.
void putByDigits(NumberText& text, float v) {
    char* out = text.bytes.data();
    *out++ = v < 0 ? '-' : ' ';
    out = putMagnitude(out, sevenDigitsOf(std::fabs(v)));
    *out++ = ' ';
    text.size = static_cast<std::size_t>(out - text.bytes.data());
}

}  // namespace

// One object, filled in place and returned by every path (no copy, and no
// zeroing: the screen copies the text with wide loads right after, which
// stall on a buffer written first as a whole and then byte by byte; that
// cost 16-19 ns a number with the copy, 11-12 ns without it).
NumberText numberTextOf(Real value) {
    const float v = value.value();
    NumberText text;
    if (std::uint32_t whole = 0; wholeBelowTenMillion(v, whole)) {
        char* const first = text.bytes.data();
        first[0] = v < 0 ? '-' : ' ';  // -0 is not below 0: " 0 "
        char* out = std::to_chars(first + 1, first + text.bytes.size() - 1, whole).ptr;  // 1 to 7 digits
        *out++ = ' ';
        text.size = static_cast<std::size_t>(out - first);
        return text;
    }
    if (std::isfinite(v)) putByDigits(text, v);  // else no text; printNumber stops with error 6 first
    return text;
}

std::string formatNumber(Real value) { return std::string(numberTextOf(value).view()); }

std::string formatNumberByDigits(Real value) {
    const float v = value.value();
    if (v == 0) return " 0 ";
    if (!std::isfinite(v)) return {};
    NumberText text;
    putByDigits(text, v);
    return std::string(text.view());
}

}  // namespace kovra
