// SoftExtended: the 64-bit-significand evaluation in integer arithmetic, for
// every platform whose `long double` is not the x87 format.
//
// It models the x87 extended format exactly, so that both implementations
// give the same bits: a 64-bit significand with an explicit leading bit, an
// exponent range of 2^-16382 to 2^16383 with gradual underflow down to
// 2^-16445, infinities, and one NaN for the undefined operations. Each
// operation forms the exact result (or its leading 128 bits with a sticky
// bit), then rounds once, to nearest-even.
//
// Written by hand because no packaged library fits: Boost.Multiprecision's
// cpp_bin_float rounds some differences of far-apart operands toward zero,
// and MPFR brings GMP along, which is not available everywhere this must
// build. The tests compare every operation against both the x87 hardware
// and MPFR.
#pragma once

#include <bit>
#include <cstdint>

namespace kovra {

namespace soft_detail {

// A 128-bit unsigned integer as two words; value = hi * 2^64 + lo.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

// 64 x 64 -> 128-bit product, from 32-bit halves.
constexpr U128 multiplyWords(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

// (hi * 2^64 + lo) / d for hi < d and d >= 2^63: quotient and remainder by
// two steps of 32-bit digits (the normalized case of Knuth's algorithm D).
struct QuotientRemainder {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

constexpr QuotientRemainder divideWords(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    const std::uint64_t dHi = d >> 32, dLo = d & 0xFFFFFFFFu;
    std::uint64_t digits[2] = {lo >> 32, lo & 0xFFFFFFFFu};
    std::uint64_t rest = hi;  // < d
    std::uint64_t q = 0;
    for (const std::uint64_t digit : digits) {
        // Estimate the next 32-bit quotient digit from the top words, then
        // correct it: the estimate is at most two too large.
        std::uint64_t qd = rest / dHi;
        std::uint64_t r = rest % dHi;
        if (qd > 0xFFFFFFFFu) {
            r += (qd - 0xFFFFFFFFu) * dHi;
            qd = 0xFFFFFFFFu;
        }
        while (r <= 0xFFFFFFFFu && qd * dLo > ((r << 32) | digit)) {
            --qd;
            r += dHi;
        }
        // rest * 2^32 + digit - qd * d, which fits in 64 bits and is < d.
        rest = ((rest << 32) | digit) - qd * d;
        q = (q << 32) | qd;
    }
    return {q, rest};
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeU128;

constexpr U128 multiply(std::uint64_t a, std::uint64_t b) {
    const NativeU128 p = static_cast<NativeU128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
constexpr QuotientRemainder divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    const NativeU128 n = (static_cast<NativeU128>(hi) << 64) | lo;
    return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
}
#else
constexpr U128 multiply(std::uint64_t a, std::uint64_t b) { return multiplyWords(a, b); }
constexpr QuotientRemainder divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    return divideWords(hi, lo, d);
}
#endif

// x >> n for 0 < n, with every bit shifted out ORed into the lowest bit.
constexpr U128 shiftRightSticky(U128 x, int n) {
    if (n > 0 && n < 64) {
        const std::uint64_t lost = x.lo << (64 - n);
        return {x.hi >> n, (x.lo >> n) | (x.hi << (64 - n)) | (lost != 0 ? 1u : 0u)};
    }
    if (n <= 0) return x;
    if (n >= 128) return {0, (x.hi | x.lo) != 0 ? 1u : 0u};
    if (n >= 64) {
        const int s = n - 64;
        const std::uint64_t lost = (s == 0 ? 0 : x.hi << (64 - s)) | x.lo;
        return {0, (s == 0 ? x.hi : x.hi >> s) | (lost != 0 ? 1u : 0u)};
    }
    const std::uint64_t lost = x.lo << (64 - n);
    return {x.hi >> n, (x.lo >> n) | (x.hi << (64 - n)) | (lost != 0 ? 1u : 0u)};
}

constexpr U128 shiftLeft(U128 x, int n) {
    if (n <= 0) return x;
    if (n >= 64) return {x.lo << (n - 64), 0};
    return {(x.hi << n) | (x.lo >> (64 - n)), x.lo << n};
}

}  // namespace soft_detail

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    // Exact: a 64-bit significand holds every such integer.
    constexpr explicit SoftExtended(std::int64_t n)
        : SoftExtended(fromMagnitude(n < 0, n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n))) {}

    static constexpr SoftExtended fromUint64(std::uint64_t n) { return fromMagnitude(false, n); }

    static constexpr SoftExtended fromFloat(float f) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        const bool negative = (bits >> 31) != 0;
        const int field = static_cast<int>((bits >> 23) & 0xFF);
        const std::uint64_t fraction = bits & 0x7FFFFF;
        if (field == 0xFF) return fraction == 0 ? infinity(negative) : nan();
        if (field == 0) {  // zero or subnormal: fraction * 2^-149
            if (fraction == 0) return zero(negative);
            const int lead = std::countl_zero(fraction);
            return {negative, 63 - lead - 149, fraction << lead};
        }
        return {negative, field - 127, (fraction | 0x800000) << 40};
    }

    // Rounds to nearest-even; a magnitude of 2^128 - 2^103 or more gives an
    // infinity, one below half the smallest subnormal a zero of its sign.
    constexpr float toFloat() const {
        const std::uint32_t sign = negative_ ? 0x80000000u : 0;
        if (exponent_ == kSpecial) return std::bit_cast<float>(sign | (significand_ == 0 ? 0x7F800000u : 0x7FC00000u));
        if (significand_ == 0 || exponent_ < -151) return std::bit_cast<float>(sign);
        if (exponent_ > 127) return std::bit_cast<float>(sign | 0x7F800000u);
        if (exponent_ >= -126) {  // a normal float: 24 bits kept, 40 dropped
            std::uint64_t top = significand_ >> 40;
            const std::uint64_t rest = significand_ & 0xFFFFFFFFFFu;
            top += (rest > 0x8000000000u || (rest == 0x8000000000u && (top & 1) != 0)) ? 1 : 0;
            // top is 2^23 .. 2^24; at 2^24 the carry moves into the exponent field by itself.
            const std::uint32_t bits = (static_cast<std::uint32_t>(exponent_ + 126) << 23) + static_cast<std::uint32_t>(top);
            return std::bit_cast<float>(sign | (bits >= 0x7F800000u ? 0x7F800000u : bits));
        }
        // Bits kept: 24, fewer for a subnormal result (down to 0 just below 2^-149).
        const int kept = exponent_ >= -126 ? 24 : exponent_ + 150;
        const int dropped = 64 - kept;  // 40 .. 65
        std::uint64_t top = 0;
        bool half = false;
        bool sticky = false;
        if (dropped >= 64) {
            half = dropped == 64;  // leading bit set
            sticky = dropped == 64 ? (significand_ << 1) != 0 : true;
        } else {
            top = significand_ >> dropped;
            half = ((significand_ >> (dropped - 1)) & 1) != 0;
            sticky = (significand_ << (65 - dropped)) != 0;
        }
        if (half && (sticky || (top & 1) != 0)) ++top;
        if (exponent_ < -126) return std::bit_cast<float>(sign | static_cast<std::uint32_t>(top));  // 2^23 is the smallest normal
        int e = exponent_;
        if (top == (std::uint64_t{1} << 24)) {
            top >>= 1;
            ++e;
        }
        if (e > 127) return std::bit_cast<float>(sign | 0x7F800000u);
        return std::bit_cast<float>(sign | static_cast<std::uint32_t>(e + 127) << 23 |
                                    (static_cast<std::uint32_t>(top) & 0x7FFFFFu));
    }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return add(a, b); }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return add(a, -b); }

    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.isSpecial() || b.isSpecial()) {
            if (a.isNan() || b.isNan() || a.isZero() || b.isZero()) return nan();  // 0 * infinity too
            return infinity(negative);
        }
        if (a.isZero() || b.isZero()) return zero(negative);
        const soft_detail::U128 p = soft_detail::multiply(a.significand_, b.significand_);
        // The product of two significands in [1, 2) lies in [1, 4).
        if ((p.hi >> 63) != 0) return rounded(negative, a.exponent_ + b.exponent_ + 1, p);
        return rounded(negative, a.exponent_ + b.exponent_, soft_detail::shiftLeft(p, 1));
    }

    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.isNan() || b.isNan()) return nan();
        if (a.isInfinity()) return b.isInfinity() ? nan() : infinity(negative);
        if (b.isInfinity()) return zero(negative);
        if (b.isZero()) return a.isZero() ? nan() : infinity(negative);
        if (a.isZero()) return zero(negative);
        // 64 quotient bits with the leading one on top, then the round bit
        // and the sticky bit from the remainder.
        const std::uint64_t n = a.significand_, d = b.significand_;
        const bool atLeastOne = n >= d;
        const soft_detail::QuotientRemainder qr =
            atLeastOne ? soft_detail::divide(n >> 1, n << 63, d) : soft_detail::divide(n, 0, d);
        const std::uint64_t r = qr.remainder;
        const bool roundBit = r >= d - r;  // 2r >= d
        const bool sticky = roundBit ? r != d - r : r != 0;
        const soft_detail::U128 q{qr.quotient, (roundBit ? std::uint64_t{1} << 63 : 0) | (sticky ? 1u : 0u)};
        return rounded(negative, a.exponent_ - b.exponent_ - (atLeastOne ? 0 : 1), q);
    }

    constexpr SoftExtended operator-() const {
        SoftExtended r = *this;
        r.negative_ = !negative_;
        return r;
    }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        if (a.isNan() || b.isNan()) return false;
        if (a.isZero() && b.isZero()) return true;
        return a.negative_ == b.negative_ && a.exponent_ == b.exponent_ && a.significand_ == b.significand_;
    }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
        if (a.isNan() || b.isNan()) return false;
        if (a.isZero() && b.isZero()) return false;
        if (a.negative_ != b.negative_) return a.negative_;
        return a.negative_ ? magnitudeLess(b, a) : magnitudeLess(a, b);
    }

    // INT: the largest whole number not above the value. Exact.
    constexpr SoftExtended floor() const {
        if (isSpecial() || isZero() || exponent_ >= 63) return *this;
        if (exponent_ < 0) return negative_ ? SoftExtended(-1) : zero(false);
        const std::uint64_t fraction = (std::uint64_t{1} << (63 - exponent_)) - 1;
        if ((significand_ & fraction) == 0) return *this;
        if (!negative_) return {false, exponent_, significand_ & ~fraction};
        const std::uint64_t up = (significand_ & ~fraction) + fraction + 1;
        if (up == 0) return {true, exponent_ + 1, std::uint64_t{1} << 63};  // carried into 2^(e+1)
        return {true, exponent_, up};
    }

    // FIX: drops the fraction. Exact.
    constexpr SoftExtended trunc() const {
        if (isSpecial() || isZero() || exponent_ >= 63) return *this;
        if (exponent_ < 0) return zero(negative_);
        const std::uint64_t fraction = (std::uint64_t{1} << (63 - exponent_)) - 1;
        return {negative_, exponent_, significand_ & ~fraction};
    }

    // The value times 2^e, exact while it stays within the format.
    constexpr SoftExtended scaled(int e) const {
        if (isSpecial() || isZero()) return *this;
        const long long target = static_cast<long long>(exponent_) + e;
        if (target > kMaxExponent) return infinity(negative_);
        if (target < kMinSubnormalExponent - 2) return zero(negative_);
        return rounded(negative_, static_cast<int>(target), {significand_, 0});
    }

    // The parts, for the tests that compare implementations bit for bit: the
    // value is (-1)^negative * significand * 2^(exponent - 63), with the
    // leading bit of a nonzero finite significand set.
    constexpr bool negative() const { return negative_; }
    constexpr int exponent() const { return exponent_; }
    constexpr std::uint64_t significand() const { return significand_; }
    constexpr bool isNan() const { return exponent_ == kSpecial && significand_ != 0; }
    constexpr bool isInfinity() const { return exponent_ == kSpecial && significand_ == 0; }

private:
    static constexpr int kMaxExponent = 16383;
    static constexpr int kMinNormalExponent = -16382;
    static constexpr int kMinSubnormalExponent = -16445;
    static constexpr int kSpecial = 1 << 20;  // infinity (significand 0) or NaN

    constexpr SoftExtended(bool negative, int exponent, std::uint64_t significand)
        : significand_(significand), exponent_(exponent), negative_(negative) {}

    static constexpr SoftExtended zero(bool negative) { return {negative, 0, 0}; }
    static constexpr SoftExtended infinity(bool negative) { return {negative, kSpecial, 0}; }
    static constexpr SoftExtended nan() { return {true, kSpecial, 1}; }

    static constexpr SoftExtended fromMagnitude(bool negative, std::uint64_t m) {
        if (m == 0) return zero(false);
        const int lead = std::countl_zero(m);
        return {negative, 63 - lead, m << lead};
    }

    constexpr bool isSpecial() const { return exponent_ == kSpecial; }
    constexpr bool isZero() const { return significand_ == 0 && exponent_ != kSpecial; }

    static constexpr bool magnitudeLess(SoftExtended a, SoftExtended b) {
        if (a.isZero()) return !b.isZero();
        if (b.isZero()) return false;
        if (a.exponent_ != b.exponent_) return a.exponent_ < b.exponent_;
        return a.significand_ < b.significand_;
    }

    // Rounds the value m * 2^(e - 127), m with its leading bit set (bit 127),
    // to a 64-bit significand, nearest-even; the lowest bit of m may carry the
    // sticky bit of anything below it. Below 2^-16382 fewer bits remain
    // (gradual underflow); beyond 2^16384 the value is an infinity.
    static constexpr SoftExtended rounded(bool negative, int e, soft_detail::U128 m) {
        if (e >= kMinNormalExponent) {
            std::uint64_t top = m.hi;
            if ((m.lo >> 63) != 0 && ((m.lo << 1) != 0 || (top & 1) != 0)) {
                if (++top == 0) {
                    top = std::uint64_t{1} << 63;
                    ++e;
                }
            }
            if (e > kMaxExponent) return infinity(negative);
            return {negative, e, top};
        }
        // Subnormal: the unit of the last place is 2^-16445.
        const soft_detail::U128 s = soft_detail::shiftRightSticky(m, kMinNormalExponent - e);
        std::uint64_t top = s.hi;
        if ((s.lo >> 63) != 0 && ((s.lo << 1) != 0 || (top & 1) != 0)) ++top;
        if (top == 0) return zero(negative);
        const int lead = std::countl_zero(top);
        return {negative, kMinNormalExponent - lead, top << lead};
    }

    static constexpr SoftExtended add(SoftExtended a, SoftExtended b) {
        if (a.significand_ != 0 && b.significand_ != 0 && a.exponent_ != kSpecial && b.exponent_ != kSpecial) {
            return addFinite(a, b);
        }
        if (a.isSpecial() || b.isSpecial()) {
            if (a.isNan() || b.isNan()) return nan();
            if (a.isInfinity() && b.isInfinity()) return a.negative_ == b.negative_ ? a : nan();
            return a.isInfinity() ? a : b;
        }
        if (b.isZero()) return a.isZero() ? zero(a.negative_ && b.negative_) : a;
        return b;  // a is zero
    }

    // Both finite and nonzero.
    static constexpr SoftExtended addFinite(SoftExtended a, SoftExtended b) {
        if (a.exponent_ < b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ < b.significand_)) {
            const SoftExtended t = a;
            a = b;
            b = t;
        }
        // |a| >= |b|: line b up below a, with a sticky bit for what falls off.
        const soft_detail::U128 big{a.significand_, 0};
        const soft_detail::U128 small =
            soft_detail::shiftRightSticky({b.significand_, 0}, a.exponent_ - b.exponent_);
        if (a.negative_ == b.negative_) {
            soft_detail::U128 sum{big.hi + small.hi, big.lo + small.lo};
            if (sum.lo < big.lo) ++sum.hi;
            if (sum.hi < big.hi) {  // carried out of 128 bits: the sum is in [2, 4)
                const soft_detail::U128 halved = soft_detail::shiftRightSticky(sum, 1);
                return rounded(a.negative_, a.exponent_ + 1, {halved.hi | (std::uint64_t{1} << 63), halved.lo});
            }
            return rounded(a.negative_, a.exponent_, sum);
        }
        soft_detail::U128 difference{big.hi - small.hi - (big.lo < small.lo ? 1 : 0), big.lo - small.lo};
        if (difference.hi == 0 && difference.lo == 0) return zero(false);  // x - x is +0
        const int lead = difference.hi != 0 ? std::countl_zero(difference.hi) : 64 + std::countl_zero(difference.lo);
        difference = soft_detail::shiftLeft(difference, lead);
        return rounded(a.negative_, a.exponent_ - lead, difference);
    }

    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    bool negative_ = false;
};

}  // namespace kovra
