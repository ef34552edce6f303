// The number that begins an answer line.
#pragma once

#include <optional>
#include <string_view>

#include "common/real.hpp"

namespace kovra {

// The Real nearest to the number at the start of `line` (0 when the line has
// no leading number); std::nullopt when its magnitude is 2^128 - 2^103 or more
// (an overflow: error number 6).
std::optional<Real> answerNumber(std::string_view line);

// The same, always by scaling the digits: answerNumber takes a short path for
// plain runs of up to seven digits, and the tests prove it identical to this.
std::optional<Real> answerNumberGeneral(std::string_view line);

}  // namespace kovra
