#include "calendar/calendar_engine.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "calendar/month_names.hpp"

namespace kovra {
namespace {

// The Egyptian civil year: twelve months of 30 days and the five epagomenal days.
constexpr int egyptianYearDays = 365;

// One row of the January anchor. A count of leap days above the previous
// row's `lastCount`, up to this row's, puts Julian January 1 in Egyptian month
// `month`, on day count - `countBefore`. Count 0 is the base year's anchor,
// month 5, day 4; from there each leap day walks one Egyptian day on, through
// the epagomenal days and round the year to month 5 again at 365.
struct AnchorRow {
    Real lastCount;
    Real month;
    Real countBefore;
};

constexpr std::array<AnchorRow, 14> anchorRows = {{
    {26, 5, -4},    {56, 6, 26},    {86, 7, 56},    {116, 8, 86},   {146, 9, 116},
    {176, 10, 146}, {206, 11, 176}, {236, 12, 206}, {241, 13, 236}, {271, 1, 241},
    {301, 2, 271},  {331, 3, 301},  {361, 4, 331},  {365, 5, 361},
}};

// Day offset of the last day of each Julian month in a common year. A leap
// day falls in February, so from T2 on each end lies one day later in a leap
// year; all are small whole numbers, so adding the flag is exact.
constexpr std::array<Real, 12> commonYearMonthEnds = {30,  58,  89,  119, 150, 180,
                                                      211, 242, 272, 303, 333, 364};

// A whole, positive Real modulo m, exactly. A Real is a 24-bit whole number
// times 2^e, so the remainder is that of the number times that of 2^e.
std::uint32_t wholeRemainder(Real value, std::uint32_t m) {
    if (value.value() < 0x1p24f) return static_cast<std::uint32_t>(value.value()) % m;
    int exponent = 0;
    const float fraction = std::frexp(value.value(), &exponent);
    std::uint64_t rest = static_cast<std::uint64_t>(std::ldexp(fraction, 24)) % m;
    for (int e = exponent - 24; e > 0; --e) rest = rest * 2 % m;
    return static_cast<std::uint32_t>(rest);
}

}  // namespace

Real CalendarEngine::yearIndexOf(const EstimatedYear& year) {
    // Index 1 is 4412 B.C. A positive A.D. answer names its own year; every
    // other pair names the B.C. year B + A, so a negative answer of either
    // kind counts on into the A.D. years (B.C. -5 and A.D. -5 both mean 6 A.D.).
    if (year.adAnswer > 0) return Real(year.adAnswer + 4412);
    return Real(4413 - (year.bcAnswer + year.adAnswer));
}

Real CalendarEngine::countLeapDays(Real yearIndex) {
    // The years before the target year are indices 1..N; the leap years among
    // them are the multiples of 4 (the base year itself is common).
    const Real yearsBefore = yearIndex - 1;
    const Extended leapYears = yearsBefore < 1 ? widen(0) : intOf(yearsBefore / 4);
    leapDayCount_ = leapDayCount_ + leapYears;
    return leapDayCount_;
}

JanuaryAnchor CalendarEngine::januaryAnchorOf() {
    // 365 leap days bring January 1 round to the same Egyptian date: a larger
    // count is reduced exactly into 1..365 (a count of 0 stays 0). The count
    // is always a whole number, so below 2^31 an integer remainder is exact.
    if (leapDayCount_ > egyptianYearDays) {
        const std::uint32_t rest = wholeRemainder(leapDayCount_, egyptianYearDays);
        leapDayCount_ = rest == 0 ? egyptianYearDays : static_cast<int>(rest);
    }
    // The rows follow one another without gaps, so the first row that reaches
    // the count is the one whose range holds it.
    const Real count = leapDayCount_;
    for (const AnchorRow& row : anchorRows) {
        if (count <= row.lastCount) {
            anchor_ = {row.month, Real(count - row.countBefore)};
            break;
        }
    }
    return anchor_;
}

void CalendarEngine::resetLeapDayCount() { leapDayCount_ = 0; }

Real CalendarEngine::dayOffsetOf(const EgyptianDate& date, const JanuaryAnchor& anchor) {
    const Real month = date.month;
    const Real day = date.day;
    const Real anchorMonth = anchor.month;
    const Real anchorDay = anchor.day;

    // The anchor's own month: on or after the anchor day it is this Egyptian
    // year; before it, the date comes round only in the next one.
    if (anchorMonth == month) {
        return anchorDay <= day ? Real(day - anchorDay)
                                : Real(egyptianYearDays - (anchorDay - day));
    }

    // Another month: the rest of the anchor month, the whole months between,
    // and the days into the entered month.
    const Real restOfAnchorMonth =
        anchorMonth < 13 ? Real(30 - anchorDay) : Real(5 - anchorDay);
    const Real monthsAhead = month - anchorMonth;
    Real monthsBetween;
    if (monthsAhead > 0) {
        monthsBetween = (monthsAhead - 1) * 30;
    } else if (anchorMonth != 13) {
        // Round the end of the year: the epagomenal days lie after month 12.
        monthsBetween = (monthsAhead + 11) * 30 + 5;
    } else {
        monthsBetween = (monthsAhead + 12) * 30;
    }
    return Real(monthsBetween + restOfAnchorMonth + day);
}

Real CalendarEngine::leapFlagOf(Real yearIndex) {
    // Index 4412 (1 B.C.) is a Julian leap year, so the Julian leap years are
    // the indices divisible by 4; a fractional index never is.
    const Real quarter = yearIndex / 4;
    const Real whole = fixOf(quarter);
    return quarter == whole ? 1 : 0;
}

MonthEndTable CalendarEngine::monthEndsFor(Real leapFlag) {
    MonthEndTable ends{};
    ends[0] = commonYearMonthEnds[0];  // January ends before the leap day
    for (std::size_t k = 1; k < ends.size(); ++k) {
        ends[k] = leapFlag + commonYearMonthEnds[k];
    }
    return ends;
}

void CalendarEngine::julianMonthDayOf(Real dayOffset, const MonthEndTable& monthEnds) {
    // January has no lower bound and December no upper one, so every offset,
    // fractional ones too, lands in a month of this conversion.
    if (dayOffset <= monthEnds[0]) {
        julianMonth_ = 1;
        julianDay_ = dayOffset + 1;
        return;
    }
    std::size_t k = 1;  // February
    while (k < 11 && dayOffset > monthEnds[k]) ++k;
    julianMonth_ = static_cast<int>(k + 1);
    julianDay_ = dayOffset - monthEnds[k - 1];
}

void CalendarEngine::eraFactorsOf(EraLabel era) {
    // The astronomical year is (eraOffset + year) * eraSign: n A.D. is n,
    // n B.C. is 1 - n.
    if (era == EraLabel::AD) {
        eraOffset_ = 0;
        eraSign_ = 1;
    } else {
        eraOffset_ = -1;
        eraSign_ = -1;
    }
}

GregorianDate CalendarEngine::julianToGregorian(Real julianMonth, Real julianDay,
                                                Real enteredYear) {
    // Julian calendar date to day number: the year is counted from March, so
    // that the leap day ends it, and from 4801 B.C., so that it stays positive.
    const Real year = (eraOffset_ + enteredYear) * eraSign_;
    const Real janFeb = intOf((14 - julianMonth) / 12);
    const Real marchYear = 4800 + year - janFeb;
    const Real marchMonth = janFeb * 12 + julianMonth - 3;
    julianDayNumber_ = Real(intOf((marchMonth * 153 + 2) / 5) + julianDay +
                             365 * marchYear + intOf(marchYear / 4) - 32083);

    // Day number to a proleptic Gregorian date: 400-year cycles, years within
    // the cycle, then the March-based month and the day.
    const Real days = 32044 + julianDayNumber_;
    const Real cycles = intOf((days * 4 + 3) / 146097);
    const Real daysInCycle = days - intOf((146097 * cycles) / 4);
    const Real yearsInCycle = intOf((daysInCycle * 4 + 3) / 1461);
    const Real dayOfYear = daysInCycle - intOf((yearsInCycle * 1461) / 4);
    const Real monthFromMarch = intOf((dayOfYear * 5 + 2) / 153);
    GregorianDate gregorian;
    gregorian.day = dayOfYear - intOf((monthFromMarch * 153 + 2) / 5) + 1;
    gregorian.month = 3 + monthFromMarch - intOf(monthFromMarch / 10) * 12;
    const Real yearValue = Real(100 * cycles + yearsInCycle - 4800 +
                                 intOf(monthFromMarch / 10));

    // Year value 0 is 1 B.C.: the label's factors turn it into a positive
    // number, (G - eraOffset * eraSign) / eraSign. The sign is 1 or -1, so the
    // division is the multiplication by it, exact either way and far cheaper.
    gregorian.era = yearValue > 0 ? EraLabel::AD : EraLabel::BC;
    eraFactorsOf(gregorian.era);
    gregorian.gregorianYearNumber = (yearValue - eraOffset_ * eraSign_) * eraSign_;
    gregorianMonthText_ = monthNameOf(gregorian.month, julianMonthName);
    return gregorian;
}

ConversionResult CalendarEngine::convertDate(const EgyptianDate& date, const EstimatedYear& year,
                                             Real enteredYear, EraLabel era) {
    const Real yearIndex = yearIndexOf(year);
    countLeapDays(yearIndex);
    const JanuaryAnchor anchor = januaryAnchorOf();

    julianMonthDayOf(dayOffsetOf(date, anchor), monthEndsFor(leapFlagOf(yearIndex)));
    julianMonthText_ = monthNameOf(julianMonth_, julianMonthName);
    egyptianMonthText_ = monthNameOf(date.month, egyptianMonthName);

    eraFactorsOf(era);
    const JulianDate julian{julianMonth_, julianDay_, enteredYear, era};
    const GregorianDate gregorian = julianToGregorian(julian.month, julian.day, enteredYear);
    return {date, egyptianMonthText_, julian, julianMonthText_, gregorian, gregorianMonthText_};
}

}  // namespace kovra
