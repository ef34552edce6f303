// The number parser as it was before it scaled the digits in integers: the
// 64-bit scaling by the x87 long double and the C library's strtold. Kept as
// the reference for the tests on x86-64, where those are the 64-bit format.
//
// Original notes:
// Decimal form: [sign] digits with one optional point, then an optional
// exponent after E, e, D or d. At most 18 significant digits N are kept; the
// value N * 10^(P - n) is rounded once to a 64-bit significand (Wide) and
// then once more to a Real, and the overflow test looks at the Wide value.
// Radix form: "&", an optional radix letter, digits into 16 bits.
//
// Every byte that is not part of the syntax simply ends the number; nothing
// here depends on the locale.
#include "console/answer_number_strtold.hpp"

// Only where long double is the x87 format.
#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace kovra::test {
namespace {

using Wide = long double;

constexpr int kMaxDigits = 18;               // significant digits kept in N
constexpr int kMaxExponent = 9999;           // the exponent stays here once it gets past
constexpr long long kHugePosition = 4933;    // |P| from here on: 2^127 or 0
constexpr int kExactPowers = 27;             // 10^27 = 5^27 * 2^27 with 5^27 < 2^64
constexpr Wide kOverflow = 0x1p128L - 0x1p103L;  // rounds to infinity as a Real

constexpr std::array<Wide, kExactPowers + 1> kPow10 = [] {
    std::array<Wide, kExactPowers + 1> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

// n * 10^power correctly rounded to a Wide; n < 10^18, |power| < 4952.
Wide scaleByPowerOfTen(std::uint64_t n, int power) {
    // Both operands are exact, so one operation rounds once.
    if (power >= 0 && power <= kExactPowers) return static_cast<Wide>(n) * kPow10[power];
    if (power < 0 && power >= -kExactPowers) return static_cast<Wide>(n) / kPow10[-power];
    // Digits and exponent only, no point: strtold reads that the same in every locale.
    char text[32];  // up to 18 digits, "e", "-", 4 digits, NUL
    char* const digitsEnd = std::to_chars(text, text + 18, n).ptr;
    *digitsEnd = 'e';
    char* const end = std::to_chars(digitsEnd + 1, digitsEnd + 6, power).ptr;
    *end = '\0';
    const int savedErrno = errno;  // ERANGE for tiny results is no concern of the caller
    const Wide value = std::strtold(text, nullptr);
    errno = savedErrno;
    return value;
}

}  // namespace

std::optional<Real> answerNumberByStrtold(std::string_view line) {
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

    Wide magnitude = 0x1p127L;
    if (position < kHugePosition) {
        magnitude = scaleByPowerOfTen(s.n, static_cast<int>(position - s.count));
        if (magnitude >= kOverflow) return std::nullopt;
    }
    const Real rounded = static_cast<float>(magnitude);
    // Zero is the one zero: a negative answer too small for a Real gives +0.
    if (rounded == 0) return Real{0};
    return negative ? -rounded : rounded;
}

}  // namespace kovra::test

#endif
