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
#include <cstddef>
#include <cstdint>
#include <optional>

#include "calendar/core.hpp"
#include "calendar/dates.hpp"
#include "common/real.hpp"

namespace kovra::detail {

inline constexpr int exactWholeLimit = 1 << 24;  // whole numbers below it in magnitude are exact Reals
inline constexpr int lowestIntegerPathDayNumber = -(exactWholeLimit - 1);           // June 28, 50647 B.C.
inline constexpr int highestIntegerPathDayNumber = exactWholeLimit - 1 - 32044;     // October 12, 41133 A.D.

// Everything a conversion stores, as whole numbers.
struct IntegerConversion {
    int leapDayCount = 0;  // the reduced count
    WholeDate anchor;
    WholeDate julian;
    int dayNumber = 0;
    WholeDate gregorian;
    int gregorianYearNumber = 0;
    EraLabel gregorianEra = EraLabel::BC;
};

// The whole number a Real holds, when it is one below 2^24 in magnitude.
inline bool smallWholeNumber(Real value, int& whole) {
    const float v = value.value();
    if (!(v > -0x1p24f && v < 0x1p24f)) return false;  // NaN fails too
    whole = static_cast<int>(v);
    return static_cast<float>(whole) == v;
}

// INT of a quotient by a positive divisor.
constexpr int floorDivide(int numerator, int divisor) {
    return (numerator >= 0 ? numerator : numerator - (divisor - 1)) / divisor;
}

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

// The whole conversion in integers, or nothing when the answers or the
// count lie outside the path's domain.
inline std::optional<IntegerConversion> integerConversionOf(const EgyptianDate& date,
                                                            const EstimatedYear& year,
                                                            Real enteredYear, EraLabel era,
                                                            Real leapDayCount) {
    int month = 0, day = 0, count = 0, bc = 0, ad = 0, entered = 0;
    if (!smallWholeNumber(date.month, month) || !smallWholeNumber(date.day, day) ||
        !smallWholeNumber(leapDayCount, count) || !smallWholeNumber(year.bcAnswer, bc) ||
        !smallWholeNumber(year.adAnswer, ad) || !smallWholeNumber(enteredYear, entered)) {
        return std::nullopt;
    }
    if (month < 1 || month > 13 || day < 1 || day > (month == 13 ? 5 : 30)) return std::nullopt;
    if (count < 0 || count > egyptianYearDays) return std::nullopt;
    const int index = ad > 0 ? ad + 4412 : 4413 - (bc + ad);  // as yearIndexOf
    if (index <= -exactWholeLimit || index >= exactWholeLimit) return std::nullopt;
    const int astronomicalYear = era == EraLabel::AD ? entered : 1 - entered;
    if (astronomicalYear < -60000 || astronomicalYear > 60000) return std::nullopt;  // keeps int in range

    IntegerConversion c;
    const int leapYears = index >= 2 ? (index - 1) / 4 : 0;                           // [0, 2^22)
    const int counted = count + leapYears;                                            // [0, 2^22 + 365)
    c.leapDayCount = counted <= egyptianYearDays ? counted : (counted - 1) % egyptianYearDays + 1;  // [0, 365]
    const int anchorDay = (baseAnchorDayOfYear + c.leapDayCount) % egyptianYearDays;  // [0, 364]
    c.anchor = egyptianDateOfDay(anchorDay);
    const int dateDay = (month - 1) * 30 + day - 1;                                   // [0, 364]
    const int offset = (dateDay - anchorDay + egyptianYearDays) % egyptianYearDays;   // [0, 364]
    const MonthAndDay julian = julianDatesOfOffsets[index % 4 == 0 ? 1 : 0][static_cast<std::size_t>(offset)];
    c.julian = {julian.month, julian.day};

    const int janFeb = c.julian.month <= 2 ? 1 : 0;                                   // [0, 1]
    const int marchYear = 4800 + astronomicalYear - janFeb;                           // [-45846, 45933]
    const int marchMonth = janFeb * 12 + c.julian.month - 3;                          // [0, 11]
    c.dayNumber = (marchMonth * 153 + 2) / 5 + c.julian.day + 365 * marchYear + floorDivide(marchYear, 4) - 32083;
    if (c.dayNumber < lowestIntegerPathDayNumber || c.dayNumber > highestIntegerPathDayNumber) return std::nullopt;

    const int days = 32044 + c.dayNumber;                                             // [-16745171, 16777215]
    const int centuries = floorDivide(days * 4 + 3, 146097);                          // [-459, 459]
    const int dayOfCentury = days - floorDivide(146097 * centuries, 4);               // [0, 36524]
    const int yearOfCentury = (dayOfCentury * 4 + 3) / 1461;                          // [0, 99]
    const int dayOfYear = dayOfCentury - yearOfCentury * 1461 / 4;                    // [0, 365]
    const int monthFromMarch = (dayOfYear * 5 + 2) / 153;                             // [0, 11]
    c.gregorian.day = dayOfYear - (monthFromMarch * 153 + 2) / 5 + 1;                 // [1, 31]
    c.gregorian.month = 3 + monthFromMarch - monthFromMarch / 10 * 12;                // [1, 12]
    const int yearValue = 100 * centuries + yearOfCentury - 4800 + monthFromMarch / 10;  // [-50647, 41134]
    c.gregorianEra = yearValue > 0 ? EraLabel::AD : EraLabel::BC;
    c.gregorianYearNumber = yearValue > 0 ? yearValue : 1 - yearValue;               // [1, 50648]
    return c;
}

}  // namespace kovra::detail
