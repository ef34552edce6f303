// Included before every source of the web build. The C++ library that comes
// with Debian's emscripten 3.1.6 (libc++ 13) predates std::bit_cast and the
// floating-point std::to_chars; supply what the program uses, where the
// library lacks it. Nothing here is compiled into the native program.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>  // some sources reach std::isfinite through other headers, which this library does not do
#include <cstdio>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// Scientific notation with a precision, as printf's %.*e writes it: the exact
// binary value rounded to that many digits (the C library converts exactly).
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    if (format != chars_format::scientific || last <= first) return {last, errc::value_too_large};
    const int size = snprintf(first, static_cast<size_t>(last - first), "%.*e", precision,
                              static_cast<double>(value));
    if (size < 0 || size >= last - first) return {last, errc::value_too_large};
    return {first + size, errc{}};
}

}  // namespace std
#endif
