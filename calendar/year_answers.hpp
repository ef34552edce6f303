// What the two year answers mean: the era label and the entered year that
// the report shows, and the year index that the calendar counts from. Every
// part of the program that turns answers into a conversion uses these.
#pragma once

#include "calendar/dates.hpp"
#include "common/real.hpp"

namespace kovra {

// "A.D." only for a positive A.D. answer; every other pair is a B.C. year.
inline EraLabel eraLabelOf(const EstimatedYear& year) {
    return year.adAnswer > 0 ? EraLabel::AD : EraLabel::BC;
}

// The year as answered: the B.C. answer plus the A.D. answer (one of them is
// 0 after the dialogue's checks). It can be negative.
inline Real enteredYearOf(const EstimatedYear& year) { return year.bcAnswer + year.adAnswer; }

// The year index: astronomical year + 4412 (index 1 = 4412 B.C., 4412 =
// 1 B.C., 4413 = 1 A.D.). A positive A.D. answer names its own year; every
// other pair names the B.C. year B + A, so a negative answer of either kind
// counts on into the A.D. years (B.C. -5 and A.D. -5 both mean 6 A.D.).
// Written once for the engine's Reals (each result rounded once, on return)
// and for the plain integers of its integer path.
template <class Number>
Number yearIndexOfAnswers(Number bcAnswer, Number adAnswer) {
    if (adAnswer > 0) return adAnswer + 4412;
    return 4413 - (bcAnswer + adAnswer);
}

inline Real yearIndexOf(const EstimatedYear& year) { return yearIndexOfAnswers(year.bcAnswer, year.adAnswer); }

}  // namespace kovra
