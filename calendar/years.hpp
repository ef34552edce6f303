// Years of an era: the one home for a year as people write it, the years the
// program accepts, the dialogue's rule for its two year answers, astronomical
// years, and the eras counted in Egyptian and Armenian years.
//
// Sources of the epochs: calendar/data/sources.md#the-epochs.
#pragma once

#include <cstdint>
#include <optional>

#include "calendar/julian_day_number.hpp"

namespace kovra::calendar {

enum class Era {
    BC,          // Julian years before Christ
    AD,          // Julian years of the Christian era
    Nabonassar,  // Egyptian civil years from 1 Thoth, 26 February 747 B.C.
    Philip,      // Egyptian civil years from 1 Thoth of Nabonassar 425, 12 November 324 B.C.
    Diocletian,  // Alexandrian years, Anno Martyrum, from 1 Thoth, 29 August A.D. 284
    Armenian,    // Armenian years from 1 Navasard, 11 July A.D. 552
};

// A year as people write it: a number counted in its era.
struct EraYear {
    std::int64_t number = 0;
    Era era = Era::AD;
    friend bool operator==(const EraYear&, const EraYear&) = default;
};

// ---------------------------------------------------------------------------
// Astronomical years: n A.D. is n, n B.C. is 1 - n (1 B.C. is 0).

template <class Int>
constexpr Int astronomicalYearOfNumber(Int number, bool beforeChrist) {
    return beforeChrist ? Int(1 - number) : number;
}
// The number of an astronomical year in its era, B.C. for year 0 and below: [1, ...).
template <class Int>
constexpr Int yearNumberOfAstronomical(Int year) {
    return year > 0 ? year : Int(1 - year);
}

// The astronomical year of a B.C. or A.D. year; other eras have none.
constexpr std::int64_t astronomicalYearOf(EraYear year) {  // year.era is BC or AD
    return astronomicalYearOfNumber(year.number, year.era == Era::BC);
}
constexpr EraYear eraYearOfAstronomical(std::int64_t year) {
    return {yearNumberOfAstronomical(year), year > 0 ? Era::AD : Era::BC};
}

// ---------------------------------------------------------------------------
// The accepted years, written once: 4299 B.C. to 2199 A.D. The dialogue takes
// a B.C. answer below 4300 and an A.D. answer below 2200, the same range
// written as the first numbers it refuses.

inline constexpr EraYear firstAcceptedYear{4299, Era::BC};
inline constexpr EraYear lastAcceptedYear{2199, Era::AD};
inline constexpr std::int64_t firstAcceptedAstronomicalYear = astronomicalYearOf(firstAcceptedYear);  // -4298
inline constexpr std::int64_t lastAcceptedAstronomicalYear = astronomicalYearOf(lastAcceptedYear);    // 2199
inline constexpr std::int64_t bcAnswerRefusedFrom = firstAcceptedYear.number + 1;  // 4300
inline constexpr std::int64_t adAnswerRefusedFrom = lastAcceptedYear.number + 1;   // 2200

constexpr bool isAcceptedJulianYear(std::int64_t astronomicalYear) {
    return astronomicalYear >= firstAcceptedAstronomicalYear && astronomicalYear <= lastAcceptedAstronomicalYear;
}

// ---------------------------------------------------------------------------
// The dialogue's two year answers. A positive A.D. answer names its own year;
// every other pair names the B.C. year B + A, so that a negative answer of
// either kind counts on into the A.D. years (B.C. -5 and A.D. -5 both mean
// 6 A.D.). The engine counts a year index, astronomical year + 4412 (index 1
// is 4412 B.C.). Written once for the engine's Reals and for plain integers.

inline constexpr int yearIndexOfYearZero = 4412;

template <class Number>
Number yearIndexOfAnswers(Number bcAnswer, Number adAnswer) {
    if (adAnswer > 0) return adAnswer + yearIndexOfYearZero;
    return (yearIndexOfYearZero + 1) - (bcAnswer + adAnswer);
}

// The astronomical year that a pair of answers names.
inline std::int64_t astronomicalYearOfAnswers(std::int64_t bcAnswer, std::int64_t adAnswer) {
    return yearIndexOfAnswers(bcAnswer, adAnswer) - yearIndexOfYearZero;
}

// The inverse: the answers that name a B.C. or A.D. year, the number in its
// own era's question and 0 in the other.
struct YearAnswers {
    std::int64_t bcAnswer = 0;
    std::int64_t adAnswer = 0;
    friend bool operator==(const YearAnswers&, const YearAnswers&) = default;
};
constexpr YearAnswers answersOf(EraYear year) {  // year.era is BC or AD
    return year.era == Era::AD ? YearAnswers{0, year.number} : YearAnswers{year.number, 0};
}

// ---------------------------------------------------------------------------
// The eras of the Egyptian, Alexandrian and Armenian years.

inline constexpr std::int64_t nabonassarYearOfPhilip1 = 425;

constexpr std::int64_t nabonassarYearOfPhilip(std::int64_t philipYear) {
    return philipYear + nabonassarYearOfPhilip1 - 1;
}
constexpr std::int64_t philipYearOfNabonassar(std::int64_t nabonassarYear) {
    return nabonassarYear - (nabonassarYearOfPhilip1 - 1);
}
// Results give a Philip year from the era's first year on.
constexpr std::optional<std::int64_t> philipYearOf(std::int64_t nabonassarYear) {
    if (nabonassarYear < nabonassarYearOfPhilip1) return std::nullopt;
    return philipYearOfNabonassar(nabonassarYear);
}

// The Egyptian civil year (its Nabonassar number) that a year of the era of
// Nabonassar or of Philip names; none for the other eras.
constexpr std::optional<std::int64_t> egyptianYearOf(EraYear year) {
    if (year.era == Era::Nabonassar) return year.number;
    if (year.era == Era::Philip) return nabonassarYearOfPhilip(year.number);
    return std::nullopt;
}

// The first day of a year of any era: 1 January (Julian), 1 Thoth or
// 1 Navasard.
DayNumber firstDayOf(EraYear year);

}  // namespace kovra::calendar
