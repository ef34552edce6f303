#include "calendar/core.hpp"

#include <cmath>

namespace kovra::detail {

Extended leapYearsBefore(Real yearIndex) {
    // Below 2^64 index - 1 and its quarter are exact in Extended; stored
    // first as a Real, index - 1 would round from 2^24 on.
    if (yearIndex - 1 < 1) return widen(0);
    return intOf((yearIndex - 1) / 4);
}

std::uint32_t wholeModulo(Real value, std::uint32_t m) {
    const float v = value.value();
    if (!(v >= 0 && v < 0x1p24f)) {
        if (!std::isfinite(v) || v < 0) return 0;  // no whole number: the count never gives one
        int exponent = 0;
        const float fraction = std::frexp(v, &exponent);  // v = fraction * 2^exponent, fraction in [1/2, 1)
        std::uint64_t rest = static_cast<std::uint64_t>(std::ldexp(fraction, 24)) % m;
        for (int e = exponent - 24; e > 0; --e) rest = rest * 2 % m;
        return static_cast<std::uint32_t>(rest);
    }
    return static_cast<std::uint32_t>(v) % m;
}

int leapYearsBeforeModulo365(Real yearIndex) {
    if (yearIndex < 2) return 0;
    if (yearIndex < 0x1p64f) {
        // The whole years before the index: floor(index) - 1 of them.
        const std::uint64_t yearsBefore = static_cast<std::uint64_t>(yearIndex.value()) - 1;
        return static_cast<int>(yearsBefore / 4 % egyptianYearDays);
    }
    // From 2^64 on every Real is a multiple of 2^41, so the count is index/4 - 1,
    // and index/4 modulo 365 is (index modulo 1460) / 4.
    const std::uint32_t inCycle = wholeModulo(yearIndex, 4 * egyptianYearDays);
    return static_cast<int>((inCycle / 4 + egyptianYearDays - 1) % egyptianYearDays);
}

LeapDayCount withLeapYearsBefore(LeapDayCount count, Real yearIndex) {
    return {count.stored + leapYearsBefore(yearIndex),
            (count.modulo365 + leapYearsBeforeModulo365(yearIndex)) % egyptianYearDays};
}

LeapDayCount reducedIntoYear(LeapDayCount count) {
    // Rounding keeps a count above 365 above it, so the stored value tells
    // whether to reduce; the exact remainder tells where the count ends.
    if (count.stored <= egyptianYearDays) return count;
    const int reduced = count.modulo365 == 0 ? egyptianYearDays : count.modulo365;
    return {reduced, count.modulo365};
}

JanuaryAnchor anchorForLeapDays(Real count) {
    // The rows follow one another without gaps, so the first row that reaches
    // the count is the one whose range holds it.
    for (const AnchorRow& row : anchorRows) {
        if (count <= row.lastCount) return {row.month, Real(count - row.countBefore)};
    }
    return {};  // above 365: the reduction never leaves such a count
}

Real dayOffsetOf(const RealEgyptianDate& date, const JanuaryAnchor& anchor) {
    const Real month = date.month;
    const Real day = date.day;
    const Real anchorMonth = anchor.month;
    const Real anchorDay = anchor.day;

    // The anchor's own month: on or after the anchor day it is this Egyptian
    // year; before it, the date comes round only in the next one.
    if (anchorMonth == month) {
        return anchorDay <= day ? Real(day - anchorDay)                            // [0, 29]
                                : Real(egyptianYearDays - (anchorDay - day));      // [336, 364]
    }

    // Another month: the rest of the anchor month, the whole months between,
    // and the days into the entered month.
    const Real restOfAnchorMonth =
        anchorMonth < 13 ? Real(30 - anchorDay) : Real(5 - anchorDay);  // [0, 29]
    const Real monthsAhead = month - anchorMonth;                        // [-12, 12]
    Real monthsBetween;
    if (monthsAhead > 0) {
        monthsBetween = (monthsAhead - 1) * 30;  // [0, 330]
    } else if (anchorMonth != 13) {
        // Round the end of the year: the epagomenal days lie after month 12.
        monthsBetween = (monthsAhead + 11) * 30 + 5;  // [5, 305]
    } else {
        monthsBetween = (monthsAhead + 12) * 30;  // [0, 330]
    }
    return Real(monthsBetween + restOfAnchorMonth + day);  // [1, 364]
}

Real leapFlagOf(Real yearIndex) {
    // Index 4412 (1 B.C.) is a Julian leap year, so the Julian leap years are
    // the indices divisible by 4; a fractional index never is.
    const Real quarter = yearIndex / 4;
    const Real whole = fixOf(quarter);
    return quarter == whole ? 1 : 0;
}

MonthEndTable monthEndsFor(Real leapFlag) {
    MonthEndTable ends{};
    ends[0] = commonYearMonthEnds[0];  // January ends before the leap day
    for (std::size_t k = 1; k < ends.size(); ++k) ends[k] = leapFlag + commonYearMonthEnds[k];
    return ends;
}

JulianMonthDay julianMonthAndDay(Real dayOffset, const MonthEndTable& monthEnds) {
    if (dayOffset <= monthEnds[0]) return {1, dayOffset + 1};
    std::size_t k = 1;  // February
    while (k < 11 && dayOffset > monthEnds[k]) ++k;
    return {static_cast<int>(k + 1), dayOffset - monthEnds[k - 1]};
}

Real astronomicalYearOf(Real enteredYear, EraLabel era) {
    const EraFactors factors = eraFactorsOf(era);
    return (factors.offset + enteredYear) * factors.sign;
}

Real dayNumberOf(Real julianMonth, Real julianDay, Real astronomicalYear) {
    // The year is counted from March, so that the leap day ends it, and from
    // 4801 B.C., so that it stays positive for every year since.
    const Real janFeb = intOf((14 - julianMonth) / 12);            // [0, 1]
    const Real marchYear = 4800 + astronomicalYear - janFeb;        // [-45846, 45933]
    const Real marchMonth = janFeb * 12 + julianMonth - 3;          // [0, 11]
    return intOf((marchMonth * 153 + 2) / 5) + julianDay + 365 * marchYear +
           intOf(marchYear / 4) - 32083;                            // [-16777215, 16745171]
}

RealGregorianDate gregorianDateOf(Real dayNumber) {
    // Centuries of 36524.25 days counted from March 1, 4801 B.C., the years
    // of the century, then the March-based month and the day.
    const Real days = 32044 + dayNumber;                                      // [-16745171, 16777215]
    const Real centuries = intOf((days * 4 + 3) / 146097);                    // [-459, 459]
    const Real dayOfCentury = days - intOf((146097 * centuries) / 4);         // [0, 36524]
    const Real yearOfCentury = intOf((dayOfCentury * 4 + 3) / 1461);          // [0, 99]
    const Real dayOfYear = dayOfCentury - intOf((yearOfCentury * 1461) / 4);  // [0, 365]
    const Real monthFromMarch = intOf((dayOfYear * 5 + 2) / 153);             // [0, 11]
    RealGregorianDate gregorian;
    gregorian.day = dayOfYear - intOf((monthFromMarch * 153 + 2) / 5) + 1;     // [1, 31]
    gregorian.month = 3 + monthFromMarch - intOf(monthFromMarch / 10) * 12;   // [1, 12]
    const Real yearValue =
        100 * centuries + yearOfCentury - 4800 + intOf(monthFromMarch / 10);  // [-50647, 41134]

    // Year value 0 is 1 B.C.: the label's factors turn it into a positive
    // number, (G - offset * sign) / sign. The sign is 1 or -1, so the
    // division is the multiplication by it, exact either way and far cheaper.
    gregorian.era = yearValue > 0 ? EraLabel::AD : EraLabel::BC;
    const EraFactors factors = eraFactorsOf(gregorian.era);
    gregorian.gregorianYearNumber = (yearValue - factors.offset * factors.sign) * factors.sign;  // [1, 50648]
    return gregorian;
}

}  // namespace kovra::detail
