// Extended: the evaluation format of every expression, a 64-bit significand
// with round-to-nearest-even after each operation.
//
// Two implementations give bit-identical results: the x87 hardware where
// `long double` is that format, and a portable one in integer arithmetic
// everywhere else. KOVRA_PORTABLE_ARITHMETIC (the CMake option of the same
// name) chooses the portable one on x86-64 too, so both are tested there.
#pragma once

#if !defined(KOVRA_PORTABLE_ARITHMETIC) &&                                                   \
    !(defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && defined(__LDBL_MAX_EXP__) && \
      __LDBL_MAX_EXP__ == 16384)
#define KOVRA_PORTABLE_ARITHMETIC 1
#endif

#if KOVRA_PORTABLE_ARITHMETIC
#include "common/extended_soft.hpp"
namespace kovra {
using Extended = SoftExtended;
inline constexpr bool kPortableArithmetic = true;
}  // namespace kovra
#else
#include "common/extended_x87.hpp"
namespace kovra {
using Extended = X87Extended;
inline constexpr bool kPortableArithmetic = false;
}  // namespace kovra
#endif
