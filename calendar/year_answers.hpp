// What the two year answers mean: the era label and the entered year that
// the report shows, and the year index that the calendar counts from. Every
// part of the program that turns answers into a conversion uses these.
#pragma once

#include "calendar/dates.hpp"
#include "calendar/years.hpp"
#include "common/real.hpp"

namespace kovra {

// "A.D." only for a positive A.D. answer; every other pair is a B.C. year.
inline EraLabel eraLabelOf(const EstimatedYear& year) {
    return year.adAnswer > 0 ? EraLabel::AD : EraLabel::BC;
}

// The year as answered: the B.C. answer plus the A.D. answer (one of them is
// 0 after the dialogue's checks). It can be negative.
inline Real enteredYearOf(const EstimatedYear& year) { return year.bcAnswer + year.adAnswer; }

// The year index that the calendar counts from (astronomical year + 4412),
// by the rule in calendar/years.hpp, written once there for the engine's
// Reals and for the plain integers of its integer path.
using calendar::yearIndexOfAnswers;

inline Real yearIndexOf(const EstimatedYear& year) { return yearIndexOfAnswers(year.bcAnswer, year.adAnswer); }

}  // namespace kovra
