// The conversion of whole-number answers in plain integers.
//
// Single precision holds every whole number below 2^24 in magnitude exactly,
// and the 64-bit evaluation of each line is then exact as well (a quotient
// rounded to 64 bits keeps its floor). So where every stored quantity of
// every stage is a whole number below 2^24, the engine's arithmetic gives
// exactly what integer arithmetic gives, and this path writes the same bytes.
//
// The largest stored quantities are the day number and, in the Gregorian
// breakdown, the day number + 32044. Every other one (index, count, anchor,
// offsets, the March-based year, centuries, year, month and day) is far
// smaller. The path therefore takes whole Egyptian dates (month 1..13, day
// 1..30, 1..5 in month 13) with whole year answers and a whole leap-day
// count of 0..365 (what every conversion and the reset leave), as long as the
// day number lies in [-(2^24 - 1), 2^24 - 1 - 32044]: from Julian June 28,
// 50647 B.C. to Julian October 12, 41133 A.D. The answers of the dialogue's
// years, 4299 B.C. to 2199 A.D., and those that negative answers reach up to
// 41133 A.D. all lie within it. Everything else goes the general way.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "calendar/core.hpp"
#include "calendar/dates.hpp"
#include "calendar/gregorian.hpp"
#include "calendar/year_answers.hpp"
#include "calendar/years.hpp"
#include "common/real.hpp"

namespace kovra::detail {

// The family's epochs, in the path's plain ints: March 1 of the Gregorian
// year 0 and 1 January A.D. 1 (Julian).
inline constexpr int gregorianMarchFirstOfYearZero = static_cast<int>(calendar::gregorianMarchEpoch);
inline constexpr int julianJanuaryFirstOfYearOne = static_cast<int>(calendar::dayNumberOf(calendar::JulianDate{1, 1, 1}));

inline constexpr int exactWholeLimit = 1 << 24;  // whole numbers below it in magnitude are exact Reals
inline constexpr int lowestIntegerPathDayNumber = -(exactWholeLimit - 1);           // June 28, 50647 B.C.
inline constexpr int highestIntegerPathDayNumber = exactWholeLimit - 1 - 32044;     // October 12, 41133 A.D.

// Everything a conversion stores, as whole numbers.
struct IntegerConversion {
    int leapDayCount = 0;  // the reduced count
    int leapDaysModulo365 = 0;
    const JanuaryAnchor* anchor = nullptr;  // a row of januaryAnchors
    WholeDate julian;
    int dayNumber = 0;
    WholeDate gregorian;
    int gregorianYearNumber = 0;
    EraLabel gregorianEra = EraLabel::BC;
};

// The whole number a Real holds, when it is one below 2^24 in magnitude.
// (-0 goes the general way.) One comparison for the range, NaN included, and one
// of the bits for the fraction.
inline bool smallWholeNumber(Real value, int& whole) {
    const float v = value.value();
    if (!(std::fabs(v) < 0x1p24f)) return false;
    whole = static_cast<int>(v);
    return std::bit_cast<std::uint32_t>(static_cast<float>(whole)) == std::bit_cast<std::uint32_t>(v);
}

// The anchor of each day of the Egyptian year as the engine stores it, read
// off once: a conversion then copies a row instead of dividing by 30 and
// converting the two numbers.
inline constexpr std::array<JanuaryAnchor, egyptianYearDays> januaryAnchors = [] {
    std::array<JanuaryAnchor, egyptianYearDays> rows{};
    for (int day = 0; day < egyptianYearDays; ++day) {
        const WholeDate date = egyptianDateOfDay(day);
        rows[static_cast<std::size_t>(day)] = {date.month, date.day};
    }
    return rows;
}();

// The Julian month and day of each day offset of a common and of a leap
// year, read off the month ends.
struct MonthAndDay {
    std::uint8_t month;
    std::uint8_t day;
};
inline constexpr std::array<std::array<MonthAndDay, egyptianYearDays>, 2> julianDatesOfOffsets = [] {
    std::array<std::array<MonthAndDay, egyptianYearDays>, 2> dates{};
    for (int leap = 0; leap <= 1; ++leap) {
        const auto end = [leap](std::size_t k) { return commonYearMonthEnds[k] + (k > 0 ? leap : 0); };
        std::size_t k = 0;
        for (int offset = 0; offset < egyptianYearDays; ++offset) {
            while (k < 11 && offset > end(k)) ++k;
            const int day = k == 0 ? offset + 1 : offset - end(k - 1);
            dates[static_cast<std::size_t>(leap)][static_cast<std::size_t>(offset)] = {
                static_cast<std::uint8_t>(k + 1), static_cast<std::uint8_t>(day)};
        }
    }
    return dates;
}();

// A proleptic Gregorian date with its astronomical year (0 = 1 B.C.).
struct WholeGregorianDate {
    int year;
    int month;
    int day;
};

// The Gregorian date of a day number of the path's domain: Neri and
// Schneider's breakdown by Euclidean affine functions ("Euclidean affine
// functions and their application to calendar algorithms", 2022): one
// division and multiplications, where the engine's breakdown takes five
// dependent divisions. The tests compare it with a first-principles
// breakdown on every day number of the domain. The count starts 128 cycles
// of 400 years before March 1 of year 0, so that it is positive throughout.
constexpr WholeGregorianDate gregorianDateOfDayNumber(int dayNumber) {
    constexpr int cyclesBefore = 128;
    const auto days = static_cast<std::uint32_t>(dayNumber - gregorianMarchFirstOfYearZero + 146097 * cyclesBefore);  // [202081, 33724467]
    const std::uint32_t quarterDays = 4 * days + 3;                                    // [808327, 134897871]
    const std::uint32_t centuries = quarterDays / 146097;                              // [5, 923]
    const std::uint32_t dayOfCentury = quarterDays % 146097 / 4;                       // [0, 36524]
    const std::uint64_t yearProduct = std::uint64_t{2939745} * (4 * dayOfCentury + 3); // below 2^39
    const auto yearOfCentury = static_cast<std::uint32_t>(yearProduct >> 32);          // [0, 99]
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(yearProduct) / 2939745 / 4;  // [0, 365], from March 1
    const std::uint32_t monthAndDay = 2141 * dayOfYear + 197913;                       // [197913, 979378]
    const auto month = static_cast<int>(monthAndDay >> 16);                            // [3, 14]: March to February
    const bool januaryOrFebruary = dayOfYear >= 306;
    return {static_cast<int>(100 * centuries + yearOfCentury) - 400 * cyclesBefore + (januaryOrFebruary ? 1 : 0),
            januaryOrFebruary ? month - 12 : month,                                    // [1, 12]
            static_cast<int>((monthAndDay & 0xFFFF) / 2141) + 1};                      // [1, 31]
}

// The whole conversion in integers into `c`; false, with `c` unspecified,
// when the answers or the count lie outside the path's domain.
inline bool convertInIntegers(const RealEgyptianDate& date, const EstimatedYear& year, Real enteredYear,
                              EraLabel era, Real leapDayCount, IntegerConversion& c) {
    int month = 0, day = 0, count = 0, bc = 0, ad = 0, entered = 0;
    if (!smallWholeNumber(date.month, month) || !smallWholeNumber(date.day, day) ||
        !smallWholeNumber(leapDayCount, count) || !smallWholeNumber(year.bcAnswer, bc) ||
        !smallWholeNumber(year.adAnswer, ad) || !smallWholeNumber(enteredYear, entered)) {
        return false;
    }
    if (month < 1 || month > 13 || day < 1 || day > (month == 13 ? 5 : 30)) return false;
    if (count < 0 || count > egyptianYearDays) return false;
    const int index = yearIndexOfAnswers(bc, ad);  // |bc|, |ad| < 2^24: no overflow
    if (index <= -exactWholeLimit || index >= exactWholeLimit) return false;
    const int astronomicalYear = calendar::astronomicalYearOfNumber(entered, era == EraLabel::BC);
    if (astronomicalYear < -60000 || astronomicalYear > 60000) return false;  // keeps int in range

    // The count and the anchor, as countLeapDays and januaryAnchorOf leave them.
    const int leapYears = index >= 2 ? (index - 1) / 4 : 0;                            // [0, 2^22)
    const int counted = count + leapYears;                                             // [0, 2^22 + 365)
    c.leapDaysModulo365 = counted % egyptianYearDays;                                  // [0, 364]
    c.leapDayCount = counted <= egyptianYearDays ? counted                             // [0, 365]
                     : c.leapDaysModulo365 == 0 ? egyptianYearDays : c.leapDaysModulo365;
    const int anchorSum = baseAnchorDayOfYear + c.leapDaysModulo365;                   // [123, 487]
    const int anchorDay = anchorSum >= egyptianYearDays ? anchorSum - egyptianYearDays : anchorSum;  // [0, 364]
    c.anchor = &januaryAnchors[static_cast<std::size_t>(anchorDay)];

    // The first day on or after January 1 that bears the Egyptian date.
    const int fromAnchor = (month - 1) * 30 + day - 1 - anchorDay;                     // [-364, 364]
    const int offset = fromAnchor < 0 ? fromAnchor + egyptianYearDays : fromAnchor;    // [0, 364]
    const int indexLeap = index % 4 == 0 ? 1 : 0;                                      // [0, 1]
    const MonthAndDay julian = julianDatesOfOffsets[static_cast<std::size_t>(indexLeap)][static_cast<std::size_t>(offset)];
    c.julian = {julian.month, julian.day};

    // The day number of that Julian month and day in the astronomical year:
    // its January 1 and the day of that year. The month and day are those of
    // the index's year, so from March on a leap day that only one of the two
    // years has moves the day (they differ only for answers the dialogue
    // never makes). Shifts by 2 are INT(x / 4), negative x included.
    const int yearsBefore = astronomicalYear - 1;                                      // [-60001, 59999]
    const int januaryFirst = julianJanuaryFirstOfYearOne + 365 * yearsBefore + (yearsBefore >> 2);         // [-20193942, 23636058]
    const int yearLeap = (astronomicalYear & 3) == 0 ? 1 : 0;                          // [0, 1]
    const int marchFirst = 59 + indexLeap;  // the day offset of March 1 in the index's year
    c.dayNumber = januaryFirst + offset + (offset >= marchFirst ? yearLeap - indexLeap : 0);
    if (c.dayNumber < lowestIntegerPathDayNumber || c.dayNumber > highestIntegerPathDayNumber) return false;

    const WholeGregorianDate gregorian = gregorianDateOfDayNumber(c.dayNumber);
    c.gregorian = {gregorian.month, gregorian.day};
    const int yearValue = gregorian.year;                                              // [-50647, 41134]
    c.gregorianEra = yearValue > 0 ? EraLabel::AD : EraLabel::BC;
    c.gregorianYearNumber = calendar::yearNumberOfAstronomical(yearValue);                // [1, 50648]
    return true;
}

}  // namespace kovra::detail
