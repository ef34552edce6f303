// The sections of the platform digest; each writes its lines to the sink
// and gives how many it wrote.
#pragma once

#include <cstdint>

#include "platform/digest_sink.hpp"

namespace kovra::platform {

// numberTextOf on boundary classes of bit patterns and on random finite ones.
std::uint64_t digestNumberTexts(DigestSink& sink);
// answerNumber on boundary answers and on random answers of many shapes.
std::uint64_t digestAnswerNumbers(DigestSink& sink);
// The dialogue's conversion of every Egyptian date of every accepted year.
std::uint64_t digestAcceptedYears(DigestSink& sink);
// The same conversion for far, fractional and overflowing answers.
std::uint64_t digestFarAnswers(DigestSink& sink);

}  // namespace kovra::platform
