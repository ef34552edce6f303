// The screen text of a Real.
//
// The value is first taken to 18 significant decimal digits from its exact
// binary value, rounded to nearest with ties to even; those 18 digits are then
// rounded half up, on the eighth, to seven. (For every float the result equals
// one rounding half up of the exact value to seven digits; the two steps are
// kept because they are what defines the text.)
//
// Exact arithmetic, no printf: a finite float is m * 2^e with m < 2^24 and e
// in [-149, 104], so its value scaled by a power of ten is an integer ratio
// whose digits and remainder are computed exactly with a few 32-bit limbs.
#include "console/format_number.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace kovra {
namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr u64 kTen17 = 100'000'000'000'000'000ULL;
constexpr u64 kTen18 = 1'000'000'000'000'000'000ULL;
constexpr u64 kTen11 = 100'000'000'000ULL;

// 5^k for k <= 27 (5^27 < 2^63).
constexpr std::array<u64, 28> kPow5 = [] {
    std::array<u64, 28> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 5;
    return p;
}();

// 5^k for k <= 62 as five 32-bit limbs, least significant first. 62 is the
// largest scale up that a float needs: 2^-149 times 10^62 has 18 digits.
constexpr int kMaxScaleUp = 62;
using Limbs5 = std::array<u32, 5>;
constexpr std::array<Limbs5, kMaxScaleUp + 1> kPow5Limbs = [] {
    std::array<Limbs5, kMaxScaleUp + 1> table{};
    Limbs5 p{1, 0, 0, 0, 0};
    for (auto& entry : table) {
        entry = p;
        u64 carry = 0;
        for (u32& limb : p) {
            const u64 t = u64{limb} * 5 + carry;
            limb = static_cast<u32>(t);
            carry = t >> 32;
        }
    }
    return table;
}();

// What is cut off when an exact value is truncated to a whole number.
enum class Fraction { Zero, BelowHalf, Half, AboveHalf };

// floor(y) and the fraction of y, for some exact y > 0.
struct Truncated {
    u64 whole;
    Fraction fraction;
};

// The fraction left behind by a right shift of `bits` (`shift` >= 1) bits.
template <std::size_t N>
Fraction shiftedOut(const std::array<u32, N>& bits, int shift) {
    const auto bitAt = [&](int i) { return (bits[i / 32] >> (i % 32)) & 1u; };
    bool belowHalf = false;
    const int halfBit = shift - 1;
    for (int w = 0; w < halfBit / 32; ++w) belowHalf = belowHalf || bits[w] != 0;
    if (halfBit % 32 != 0) belowHalf = belowHalf || (bits[halfBit / 32] & ((u32{1} << (halfBit % 32)) - 1)) != 0;
    if (bitAt(halfBit)) return belowHalf ? Fraction::AboveHalf : Fraction::Half;
    return belowHalf ? Fraction::BelowHalf : Fraction::Zero;
}

// bits >> shift, known to fit in 64 bits.
template <std::size_t N>
u64 shiftRight(const std::array<u32, N>& bits, int shift) {
    const auto limb = [&](int j) { return j < static_cast<int>(N) ? u64{bits[j]} : u64{0}; };
    const int w = shift / 32;
    const int b = shift % 32;
    const u64 low = limb(w) | (limb(w + 1) << 32);
    return b == 0 ? low : (low >> b) | (limb(w + 2) << (64 - b));
}

// m * 5^k * 2^shift, exactly truncated; 0 <= k <= 62. The result fits in 64 bits.
Truncated scaleUp(u32 m, int k, int shift) {
    if (k < 18) {  // m * 5^17 < 2^64: one word suffices.
        const u64 product = u64{m} * kPow5[k];
        if (shift >= 0) return {product << shift, Fraction::Zero};
        std::array<u32, 2> bits{static_cast<u32>(product), static_cast<u32>(product >> 32)};
        return {product >> -shift, shiftedOut(bits, -shift)};
    }
    std::array<u32, 6> product{};
    u64 carry = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const u64 t = u64{kPow5Limbs[k][i]} * m + carry;
        product[i] = static_cast<u32>(t);
        carry = t >> 32;
    }
    product[5] = static_cast<u32>(carry);
    if (shift >= 0) return {(u64{product[0]} | (u64{product[1]} << 32)) << shift, Fraction::Zero};
    return {shiftRight(product, -shift), shiftedOut(product, -shift)};
}

// Divides the limbs in place by d (< 2^32) and returns the remainder.
u64 divideLimbs(std::array<u32, 4>& limbs, u32 d) {
    u64 remainder = 0;
    for (int i = 3; i >= 0; --i) {
        const u64 t = (remainder << 32) | limbs[i];
        limbs[i] = static_cast<u32>(t / d);
        remainder = t % d;
    }
    return remainder;
}

// m * 2^t / 5^s, exactly truncated; 1 <= s <= 21, m * 2^t < 2^128.
Truncated scaleDown(u32 m, int t, int s) {
    std::array<u32, 4> n{};
    const int w = t / 32;
    const int b = t % 32;
    const u64 shifted = u64{m} << b;  // m < 2^24, b < 32: fits
    n[w] = static_cast<u32>(shifted);
    if (w + 1 < 4) n[w + 1] = static_cast<u32>(shifted >> 32);
    // 5^s in two steps of at most 5^13 (< 2^31) each: N = a*q1 + r1 and
    // q1 = b*q2 + r2 give N = a*b*q2 + (a*r2 + r1).
    const int first = s < 13 ? s : 13;
    const u64 a = kPow5[first];
    const u64 r1 = divideLimbs(n, static_cast<u32>(a));
    const u64 r2 = s > first ? divideLimbs(n, static_cast<u32>(kPow5[s - first])) : 0;
    const u64 remainder = a * r2 + r1;
    const u64 quotient = u64{n[0]} | (u64{n[1]} << 32);
    // 5^s is odd, so the remainder is never exactly half of it.
    const Fraction fraction = remainder == 0                 ? Fraction::Zero
                              : 2 * remainder < kPow5[s]     ? Fraction::BelowHalf
                                                             : Fraction::AboveHalf;
    return {quotient, fraction};
}

// v * 10^-s truncated, for v = m * 2^e.
Truncated scaled(u32 m, int e, int s) {
    if (s <= 0) return scaleUp(m, -s, e - s);  // m * 5^-s * 2^(e-s)
    return scaleDown(m, e - s, s);             // m * 2^(e-s) / 5^s; e > s here
}

// The 18 significant digits d1..d18 as one integer and X with
// v ~ 0.d1d2...d18 * 10^X.
struct Digits18 {
    u64 digits;
    int exponent;
};

// floor(n log10 2) for the binary exponents of a float.
constexpr int floorLog10Pow2(int n) { return (n * 78913) >> 18; }  // 78913 / 2^18 ~ log10 2

static_assert([] {
    for (int n = -150; n <= 128; ++n) {
        // log10 2 to 14 places is far closer than any n log10 2 comes to a whole number.
        const long long scaled = n * 30'102'999'566'398LL;
        const long long exact = scaled >= 0 ? scaled / 100'000'000'000'000LL
                                            : -((-scaled + 99'999'999'999'999LL) / 100'000'000'000'000LL);
        if (floorLog10Pow2(n) != exact) return false;
    }
    return true;
}());

Digits18 eighteenDigits(u32 m, int e) {
    // v lies in [2^(b-1), 2^b), so X is floor((b-1) log10 2) + 1 or one more;
    // start from the smaller and correct when 19 digits come out.
    const int b = e + std::bit_width(m);
    int exponent = floorLog10Pow2(b - 1) + 1;
    Truncated t = scaled(m, e, exponent - 18);
    if (t.whole >= kTen18) {  // X was one more: drop one digit into the fraction.
        const int dropped = static_cast<int>(t.whole % 10);
        t.whole /= 10;
        const bool rest = t.fraction != Fraction::Zero;
        t.fraction = dropped > 5 || (dropped == 5 && rest) ? Fraction::AboveHalf
                     : dropped == 5                         ? Fraction::Half
                     : dropped > 0 || rest                  ? Fraction::BelowHalf
                                                            : Fraction::Zero;
        ++exponent;
    }
    if (t.fraction == Fraction::AboveHalf || (t.fraction == Fraction::Half && (t.whole & 1) != 0)) ++t.whole;
    if (t.whole == kTen18) {
        t.whole = kTen17;
        ++exponent;
    }
    return {t.whole, exponent};
}

// The text of a positive value: its k digits (1 to 7) and X, laid out.
struct Rounded7 {
    u32 digits;  // no trailing zeros
    int count;   // k
    int exponent;
};

Rounded7 sevenDigits(Digits18 d) {
    u32 top = static_cast<u32>(d.digits / kTen11);
    int exponent = d.exponent;
    if (d.digits % kTen11 >= kTen11 / 2) ++top;  // the eighth digit is 5 or more
    if (top == 10'000'000) {
        top = 1'000'000;
        ++exponent;
    }
    int count = 7;
    while (top % 10 == 0) {
        top /= 10;
        --count;
    }
    return {top, count, exponent};
}

char* putDigits(char* out, const char* digits, int count) {
    for (int i = 0; i < count; ++i) *out++ = digits[i];
    return out;
}

char* putZeros(char* out, int count) {
    for (int i = 0; i < count; ++i) *out++ = '0';
    return out;
}

char* putExponentForm(char* out, const char* digits, int k, int x) {
    *out++ = digits[0];
    if (k > 1) {
        *out++ = '.';
        out = putDigits(out, digits + 1, k - 1);
    }
    *out++ = 'E';
    int power = x - 1;
    if (power > 0) *out++ = '+';
    if (power < 0) {
        *out++ = '-';
        power = -power;
    }
    if (power >= 10) *out++ = static_cast<char>('0' + power / 10);
    *out++ = static_cast<char>('0' + power % 10);
    return out;
}

char* putMagnitude(char* out, Rounded7 r) {
    char digits[7]{};  // k of them are set
    u32 rest = r.digits;
    for (int i = r.count - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    const int k = r.count;
    const int x = r.exponent;
    if (x >= k) {  // a whole number
        if (x > 7) return putExponentForm(out, digits, k, x);
        return putZeros(putDigits(out, digits, k), x - k);
    }
    if (k - x > 7) return putExponentForm(out, digits, k, x);
    if (x > 0) {
        out = putDigits(out, digits, x);
        *out++ = '.';
        return putDigits(out, digits + x, k - x);
    }
    *out++ = '.';
    return putDigits(putZeros(out, -x), digits, k);
}

}  // namespace

std::string formatNumber(Real value) {
    const u32 bits = std::bit_cast<u32>(value);
    const u32 field = (bits >> 23) & 0xFFu;
    const u32 fraction = bits & 0x7FFFFFu;
    if (field == 0 && fraction == 0) return " 0 ";
    // Subnormals have no hidden bit and the exponent of the smallest normals.
    const u32 m = field == 0 ? fraction : fraction | 0x800000u;
    const int e = (field == 0 ? 1 : static_cast<int>(field)) - 150;

    char text[16];  // at most "-1.234567E+38 ": 14 characters
    char* out = text;
    *out++ = (bits >> 31) != 0 ? '-' : ' ';
    out = putMagnitude(out, sevenDigits(eighteenDigits(m, e)));
    *out++ = ' ';
    return std::string(text, out);
}

}  // namespace kovra
