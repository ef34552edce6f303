// X87Extended: the 64-bit-significand evaluation on hardware that has it.
//
// Where `long double` is the x87 extended format (x86-64 with GCC or Clang),
// each operation rounds once, to nearest-even, to a 64-bit significand, just
// as the definition asks. This wrapper only gives it the interface that the
// portable evaluation has too, so that Real is written once for both.
#pragma once

#include <cmath>
#include <cstdint>

namespace kovra {

class X87Extended {
public:
    constexpr X87Extended() = default;
    // Exact: a 64-bit significand holds every such integer.
    constexpr explicit X87Extended(std::int64_t n) : v_(static_cast<long double>(n)) {}
    static constexpr X87Extended fromFloat(float f) { return X87Extended(static_cast<long double>(f), 0); }
    static constexpr X87Extended fromUint64(std::uint64_t n) {
        return X87Extended(static_cast<long double>(n), 0);
    }
    // Rounds to nearest-even; a magnitude of 2^128 - 2^103 or more gives an infinity.
    constexpr float toFloat() const { return static_cast<float>(v_); }

    friend constexpr X87Extended operator+(X87Extended a, X87Extended b) { return {a.v_ + b.v_, 0}; }
    friend constexpr X87Extended operator-(X87Extended a, X87Extended b) { return {a.v_ - b.v_, 0}; }
    friend constexpr X87Extended operator*(X87Extended a, X87Extended b) { return {a.v_ * b.v_, 0}; }
    friend constexpr X87Extended operator/(X87Extended a, X87Extended b) { return {a.v_ / b.v_, 0}; }
    constexpr X87Extended operator-() const { return {-v_, 0}; }

    friend constexpr bool operator==(X87Extended a, X87Extended b) { return a.v_ == b.v_; }
    friend constexpr bool operator<(X87Extended a, X87Extended b) { return a.v_ < b.v_; }

    // INT: the largest whole number not above the value. Exact: rounding to
    // the nearest whole number is a single instruction in the one rounding
    // mode this program runs in, and nearest > x only for an x with a
    // fraction, which lies below 2^63.
    X87Extended floor() const {
        const long double nearest = std::rint(v_);
        return {nearest > v_ ? nearest - 1 : nearest, 0};
    }
    // FIX: drops the fraction. Exact.
    X87Extended trunc() const { return v_ < 0 ? -(-*this).floor() : floor(); }
    // The value times 2^e, exact while it stays within the format.
    X87Extended scaled(int e) const { return {std::ldexp(v_, e), 0}; }

    constexpr long double hardware() const { return v_; }

private:
    constexpr X87Extended(long double v, int) : v_(v) {}
    long double v_ = 0;
};

}  // namespace kovra
