// The records that travel between the dialogue and the calendar engine, in
// the dialogue's single-precision Reals (the calendar family's whole-number
// dates are kovra::calendar::EgyptianDate, JulianDate, ...).
#pragma once

#include <string_view>

#include "common/real.hpp"

namespace kovra {

// A date of the Egyptian civil calendar: month 1..12 (the three seasons),
// 13 for the five epagomenal days; both exactly as answered.
struct RealEgyptianDate {
    Real month = 0;
    Real day = 0;
};

// The two year answers; after the dialogue's checks exactly one is non-zero.
struct EstimatedYear {
    Real bcAnswer = 0;
    Real adAnswer = 0;
};

enum class EraLabel { AD, BC };

// "A.D." or "B.C.", as the report prints it.
constexpr std::string_view eraLabelText(EraLabel label) {
    return label == EraLabel::AD ? "A.D." : "B.C.";
}

// The Julian date within the entered year; the year is the entered year as
// answered (it can be negative) with the label the dialogue gave it.
struct RealJulianDate {
    Real month = 0;
    Real day = 0;
    Real year = 0;
    EraLabel era = EraLabel::BC;
};

// The proleptic Gregorian date of the same day; the year number is positive
// and counted in the era of the label (1 B.C. directly precedes 1 A.D.).
struct RealGregorianDate {
    Real month = 0;
    Real day = 0;
    Real gregorianYearNumber = 0;
    EraLabel era = EraLabel::BC;
};

// Everything the report prints for one conversion. The month texts point into
// the static month-name tables (or are empty) and stay valid for ever.
struct ConversionResult {
    RealEgyptianDate egyptian;
    std::string_view egyptianMonthText;
    RealJulianDate julian;
    std::string_view julianMonthText;
    RealGregorianDate gregorian;
    std::string_view gregorianMonthText;
};

}  // namespace kovra
