// The number parser of the x87 build before its scaling became integer
// arithmetic: the reference the tests compare answerNumber with on x86-64.
#pragma once

#include <optional>
#include <string_view>

#include "common/real.hpp"

namespace kovra::test {

// What answerNumber gave with the x87 long double and strtold.
std::optional<Real> answerNumberByStrtold(std::string_view line);

}  // namespace kovra::test
