// Included before every source of the web build. The C++ library that comes
// with Debian's emscripten 3.1.6 predates std::bit_cast; the compiler has the
// builtin, so supply the function where the library lacks it.
#pragma once

#include <bit>
#include <cmath>  // some sources reach std::isfinite through other headers, which this library does not do
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
