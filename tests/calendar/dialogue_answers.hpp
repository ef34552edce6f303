// Hands answers to the engine the way the dialogue does: a fresh leap-day
// count, the entered year B + A, and "A.D." only for a positive A.D. answer.
#pragma once

#include "calendar/calendar_engine.hpp"

namespace kovra::test {

inline EraLabel eraLabelOf(Real adAnswer) { return adAnswer > 0 ? EraLabel::AD : EraLabel::BC; }

inline ConversionResult convertAnswers(CalendarEngine& engine, Real month, Real day,
                                       Real bcAnswer, Real adAnswer) {
    engine.resetLeapDayCount();
    return engine.convertDate({month, day}, {bcAnswer, adAnswer}, bcAnswer + adAnswer,
                              eraLabelOf(adAnswer));
}

}  // namespace kovra::test
