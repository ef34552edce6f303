// How a Real shows in a test's failure message: its stored value, exactly.
#pragma once

#include <iomanip>
#include <ostream>

#include "common/real.hpp"

namespace kovra {

inline std::ostream& operator<<(std::ostream& out, Real value) {
    const auto precision = out.precision(9);
    out << value.value();
    out.precision(precision);
    return out;
}

}  // namespace kovra

namespace kovra::test {

// The stored float, for the C library's functions in a test's own reckoning.
inline float flt(Real value) { return value.value(); }
inline float flt(float value) { return value; }
inline double flt(double value) { return value; }

}  // namespace kovra::test
