// The number at the start of an answer line.
//
// Decimal form: [sign] digits with one optional point, then an optional
// exponent after E, e, D or d. At most 18 significant digits N are kept; the
// value N * 10^(P - n) is rounded once to a 64-bit significand (Extended) and
// then once more to a Real, and the overflow test looks at the Extended value.
// Radix form: "&", an optional radix letter, digits into 16 bits.
//
// Every byte that is not part of the syntax simply ends the number; nothing
// here depends on the locale, and nothing on the C library's strtold, whose
// long double is a different format on each platform.
#include "console/answer_number.hpp"

#include <array>
#include <cstdint>

#include "common/extended.hpp"
#include "console/answer_number_limbs.hpp"

namespace kovra {
namespace {

using detail::Limbs;

constexpr int kMaxDigits = 18;               // significant digits kept in N
constexpr int kMaxExponent = 9999;           // the exponent stays here once it gets past
constexpr long long kHugePosition = 4933;    // |P| from here on: 2^127 or 0
constexpr int kExactPowers = 27;             // 10^27 = 5^27 * 2^27 with 5^27 < 2^64
// From 10^39 on every N overflows; below 10^-79 even N < 10^18 is under
// 2^-200, far below half the smallest Real.
constexpr int kOverflowingPower = 39;
constexpr int kVanishingPower = -79;

// 2^128 - 2^103, from which on a value rounds to an infinity as a Real.
const Extended kOverflow = Extended::fromUint64(0xFFFFFF8000000000u).scaled(64);

// 10^k for k <= 27, each exact in 64 bits.
const std::array<Extended, kExactPowers + 1> kPow10 = [] {
    std::array<Extended, kExactPowers + 1> p{};
    p[0] = Extended(1);
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * Extended(10);
    return p;
}();

using detail::isBlank;
using detail::isDigit;

// Reads the line from a position on. Past the end it gives NUL, which ends
// every part of the syntax just as a NUL inside the line does.
class Cursor {
public:
    explicit Cursor(std::string_view line) : line_(line) {}
    char peek() const { return pos_ < line_.size() ? line_[pos_] : '\0'; }
    void advance() { ++pos_; }
    bool take(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

// The value of a digit 0-9, A-F or a-f; 16 for any other byte.
constexpr unsigned digitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return 16;
}

unsigned radixLetter(Cursor& in) {
    switch (in.peek()) {
        case 'H': case 'h': in.advance(); return 16;
        case 'O': case 'o': case 'Q': case 'q': in.advance(); return 8;
        case 'B': case 'b': in.advance(); return 2;
        default: return 8;  // no letter: the byte is read as a digit
    }
}

// After the "&": a 16-bit two's-complement value, 0 when it does not fit.
Real radixValue(Cursor& in) {
    const unsigned radix = radixLetter(in);
    std::uint32_t accumulated = 0;
    for (unsigned d = digitValue(in.peek()); d < radix; d = digitValue(in.peek())) {
        accumulated = accumulated * radix + d;
        if (accumulated > 0xFFFF) return 0;
        in.advance();
    }
    const long asSigned = accumulated >= 0x8000 ? static_cast<long>(accumulated) - 0x10000 : accumulated;
    return static_cast<int>(asSigned);
}

// The significand: N, its digit count n and the position before any exponent.
struct Significand {
    bool anyDigit = false;
    std::uint64_t n = 0;     // the first 18 significant digits
    int count = 0;           // how many of them
    long long position = 0;  // P without the exponent
};

Significand readSignificand(Cursor& in) {
    Significand s;
    bool point = false;
    long long wholeDigits = 0;      // significant digits in front of the point
    long long zerosAfterPoint = 0;  // zeros between the point and the first significant digit
    for (;; in.advance()) {
        const char c = in.peek();
        if (c == '.') {
            if (point) break;  // a second point ends the number
            point = true;
            continue;
        }
        if (!isDigit(c)) break;
        s.anyDigit = true;
        if (s.count == 0 && c == '0') {  // not significant
            if (point) ++zerosAfterPoint;
            continue;
        }
        if (s.count < kMaxDigits) {
            s.n = s.n * 10 + static_cast<unsigned>(c - '0');
            ++s.count;
        }
        if (!point) ++wholeDigits;
    }
    s.position = wholeDigits > 0 ? wholeDigits : -zerosAfterPoint;
    return s;
}

// The exponent after E, e, D or d; 0 without a letter or without digits.
int readExponent(Cursor& in) {
    const char letter = in.peek();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
    in.advance();
    const bool negative = in.take('-');
    if (!negative) in.take('+');
    int value = 0;
    for (; isDigit(in.peek()); in.advance()) {
        value = value * 10 + (in.peek() - '0');
        if (value > kMaxExponent) value = kMaxExponent;
    }
    return negative ? -value : value;
}

// x * 2^scale rounded to a 64-bit significand, nearest-even; `inexact` tells
// of a remainder below x's last bit. x has 65 bits or more.
Extended roundedToExtended(const Limbs& x, int scale, bool inexact) {
    const int low = x.bitLength() - 64;  // the lowest bit kept
    std::uint64_t top = x.bitsFrom(low);
    const bool half = x.bit(low - 1);
    const bool sticky = inexact || x.anyBitBelow(low - 1);
    // Rounding up may carry into 2^64: that is the significand 2^63 one place higher.
    if (half && (sticky || (top & 1) != 0) && ++top == 0) {
        return Extended::fromUint64(std::uint64_t{1} << 63).scaled(low + 1 + scale);
    }
    return Extended::fromUint64(top).scaled(low + scale);
}

// n * 10^power correctly rounded to an Extended; 0 < n < 10^18, |power| < 4952.
// Beyond the exact powers of ten the rounding is done on the exact value in
// integers; far outside the range of Real only overflow or 0 can result.
Extended scaleByPowerOfTen(std::uint64_t n, int power) {
    // Both operands are exact, so one operation rounds once.
    if (power >= 0 && power <= kExactPowers) return Extended(static_cast<std::int64_t>(n)) * kPow10[power];
    if (power < 0 && power >= -kExactPowers) return Extended(static_cast<std::int64_t>(n)) / kPow10[-power];
    if (power >= kOverflowingPower) return kOverflow;
    if (power <= kVanishingPower) return Extended(0);
    Limbs x(n);
    if (power > 0) {  // n * 5^k * 2^k
        x.multiplyByPowerOfFive(power);
        return roundedToExtended(x, power, false);
    }
    // n / (5^m * 2^m): at least 66 quotient bits of n * 2^s / 5^m, and
    // whether a remainder is left.
    Limbs divisor(1);
    divisor.multiplyByPowerOfFive(-power);
    const int shift = 66 + divisor.bitLength() - x.bitLength();
    x.shiftLeft(shift);
    bool remainderLeft = false;
    const Limbs quotient = Limbs::divide(x, divisor, remainderLeft);
    return roundedToExtended(quotient, power - shift, remainderLeft);
}

}  // namespace

std::optional<Real> answerNumberGeneral(std::string_view line) {
    Cursor in(line);
    while (isBlank(in.peek())) in.advance();
    if (in.take('&')) return radixValue(in);

    const bool negative = in.take('-');
    if (!negative) in.take('+');
    const Significand s = readSignificand(in);
    if (!s.anyDigit) return Real{0};
    const long long position = s.position + readExponent(in);
    if (s.count == 0) return Real{0};  // only zeros
    if (position <= -kHugePosition) return Real{0};

    Real rounded = 0x1p127f;
    if (position < kHugePosition) {
        const Extended magnitude = scaleByPowerOfTen(s.n, static_cast<int>(position - s.count));
        if (!(magnitude < kOverflow)) return std::nullopt;
        rounded = magnitude;  // below the threshold: no overflow
    }
    // Zero is the one zero: a negative answer too small for a Real gives +0.
    if (rounded == 0) return Real{0};
    return negative ? -rounded : rounded;
}

}  // namespace kovra
