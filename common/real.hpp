// Real: the one numeric type of KOVRA, and the rounding rules that go with it.
//
// Every stored quantity is an IEEE single-precision value. Every expression
// of Reals and whole-number constants is evaluated in Extended (a 64-bit
// significand, nearest-even after each operation) and rounded once, to
// nearest-even, when it is assigned to a Real. A value that would round to an
// infinity leaves the range of Real: it is never stored, the assignment
// throws RealOverflow instead (error number 6).
//
//     Real day = offset - monthEnd;            // one rounding, on assignment
//     Real year = (eraOffset + entered) * eraSign;
//
// Arithmetic on Reals yields an Extended, never a float, so an expression
// cannot be evaluated in single precision by mistake.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "common/extended.hpp"

namespace kovra {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24,
              "Real must be IEEE single precision");

// A value has left the range of Real (error number 6 of the error stop).
struct RealOverflow : std::overflow_error {
    RealOverflow() : std::overflow_error("value beyond the range of Real") {}
};

class Real {
public:
    constexpr Real() = default;
    constexpr Real(float value) : value_(value) {}  // NOLINT: a float is a stored value already
    // Whole-number constants; exact up to 2^24 in magnitude.
    template <std::integral I>
    constexpr Real(I n) : value_(static_cast<float>(n)) {}  // NOLINT
    // The one rounding step Extended -> Real. Magnitudes of 2^128 - 2^103 and
    // more round to an infinity under nearest-even: those are the overflows.
    Real(Extended value) : value_(value.toFloat()) {  // NOLINT: assignment rounds, by definition
        if (value_ - value_ != 0) throw RealOverflow{};  // only an infinity fails this
    }

    constexpr float value() const { return value_; }
    // static_cast<T>(real) for a test or an index: the stored value, converted.
    template <class T> requires std::is_arithmetic_v<T>
    constexpr explicit operator T() const { return static_cast<T>(value_); }
    constexpr Real operator-() const { return Real(-value_); }  // exact

    // Stored values compare exactly.
    friend constexpr bool operator==(Real a, Real b) { return a.value_ == b.value_; }
    friend constexpr bool operator<(Real a, Real b) { return a.value_ < b.value_; }
    friend constexpr bool operator>(Real a, Real b) { return a.value_ > b.value_; }
    friend constexpr bool operator<=(Real a, Real b) { return a.value_ <= b.value_; }
    friend constexpr bool operator>=(Real a, Real b) { return a.value_ >= b.value_; }

private:
    float value_ = 0;
};

// The operands of an expression, each widened exactly to Extended.
template <class T>
concept Operand = std::same_as<T, Real> || std::same_as<T, Extended> || std::integral<T>;

inline Extended widen(Real r) { return Extended::fromFloat(r.value()); }
inline Extended widen(Extended e) { return e; }
template <std::integral I>
Extended widen(I n) {
    return Extended(static_cast<std::int64_t>(n));
}

template <class A, class B>
concept MixedOperands = Operand<A> && Operand<B> && !(std::integral<A> && std::integral<B>);

template <class A, class B> requires MixedOperands<A, B>
Extended operator+(A a, B b) { return widen(a) + widen(b); }
template <class A, class B> requires MixedOperands<A, B>
Extended operator-(A a, B b) { return widen(a) - widen(b); }
template <class A, class B> requires MixedOperands<A, B>
Extended operator*(A a, B b) { return widen(a) * widen(b); }
template <class A, class B> requires MixedOperands<A, B>
Extended operator/(A a, B b) { return widen(a) / widen(b); }

// Comparisons that involve a constant or an Extended are exact too.
template <class A, class B> requires MixedOperands<A, B> && (!(std::same_as<A, Real> && std::same_as<B, Real>))
bool operator==(A a, B b) { return widen(a) == widen(b); }
template <class A, class B> requires MixedOperands<A, B> && (!(std::same_as<A, Real> && std::same_as<B, Real>))
bool operator<(A a, B b) { return widen(a) < widen(b); }
template <class A, class B> requires MixedOperands<A, B> && (!(std::same_as<A, Real> && std::same_as<B, Real>))
bool operator>(A a, B b) { return widen(b) < widen(a); }
template <class A, class B> requires MixedOperands<A, B> && (!(std::same_as<A, Real> && std::same_as<B, Real>))
bool operator<=(A a, B b) { return widen(a) < widen(b) || widen(a) == widen(b); }
template <class A, class B> requires MixedOperands<A, B> && (!(std::same_as<A, Real> && std::same_as<B, Real>))
bool operator>=(A a, B b) { return widen(b) < widen(a) || widen(a) == widen(b); }

// INT: rounds toward minus infinity. FIX: drops the fraction. Both exact.
inline Extended intOf(Extended x) { return x.floor(); }
inline Extended fixOf(Extended x) { return x.trunc(); }
inline Extended intOf(Real x) { return widen(x).floor(); }
inline Extended fixOf(Real x) { return widen(x).trunc(); }

}  // namespace kovra
