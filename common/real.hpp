// Real: the one numeric type of KOVRA, and the rounding rules that go with it.
//
// Every stored quantity is an IEEE single-precision value. Each expression is
// evaluated with a 64-bit significand (x87 extended precision, `long double`
// on x86-64) and rounded once, to nearest-even, when it is stored. A value
// that would round to an infinity leaves the range of Real: it is never
// stored, it is reported as a RealOverflow instead.
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kovra {

using Real = float;
using Wide = long double;

static_assert(std::numeric_limits<Real>::is_iec559 && std::numeric_limits<Real>::digits == 24,
              "Real must be IEEE single precision");
static_assert(std::numeric_limits<Wide>::digits == 64,
              "expressions must be evaluated with a 64-bit significand (x86 extended precision)");

// A value has left the range of Real (error number 6 of the error stop).
struct RealOverflow : std::overflow_error {
    RealOverflow() : std::overflow_error("value beyond the range of Real") {}
};

// The one rounding step Wide -> Real. Magnitudes of 2^128 - 2^103 and more
// round to an infinity under nearest-even: those are the overflows.
inline Real store(Wide value) {
    const Real stored = static_cast<Real>(value);
    if (!std::isfinite(stored)) throw RealOverflow{};
    return stored;
}

// INT: rounds toward minus infinity. Exact for every Wide value. Rounding to
// the nearest whole number (the one rounding mode this program runs in) is a
// single x87 instruction; a conversion to an integer type would switch the
// rounding mode twice, which costs more than the whole rest of a step.
inline Wide intWide(Wide x) {
    const Wide nearest = std::rint(x);
    // nearest > x only for an x with a fraction, which lies below 2^63: exact.
    return nearest > x ? nearest - 1 : nearest;
}

// FIX: drops the fraction (rounds toward zero). Exact for every Wide value.
inline Wide fixWide(Wide x) { return x < 0 ? -intWide(-x) : intWide(x); }

}  // namespace kovra
