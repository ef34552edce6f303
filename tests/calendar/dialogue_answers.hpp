// Hands answers to the engine the way the dialogue does: a fresh leap-day
// count, then the conversion with the entered year and label of the answers.
#pragma once

#include "calendar/calendar_engine.hpp"
#include "calendar/year_answers.hpp"

namespace kovra::test {

inline ConversionResult convertAnswers(CalendarEngine& engine, Real month, Real day,
                                       Real bcAnswer, Real adAnswer) {
    engine.resetLeapDayCount();
    return engine.convertDate({month, day}, {bcAnswer, adAnswer});
}

}  // namespace kovra::test
