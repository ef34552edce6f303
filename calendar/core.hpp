// The calendar's arithmetic, stage by stage, as pure functions of values.
//
// The whole conversion rests on one correspondence: in the base year
// 4412 B.C. (year index 1), Julian January 1 is Egyptian month 5, day 4. Each
// Julian leap year since then moves the Egyptian date of the next January 1
// one day later, and 1,460 Julian years are 1,461 Egyptian years, so the
// Julian date of an Egyptian date depends only on the year modulo 1460.
//
// Every value is a Real and every line is one assignment, rounded once when
// it is stored; a value that leaves the range of Real throws RealOverflow.
// The ranges in the comments are those of whole-number answers in the years
// that single precision holds exactly (see integer_path.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/dates.hpp"
#include "common/real.hpp"

namespace kovra {

// The Egyptian date that falls on Julian January 1 of the target year.
struct JanuaryAnchor {
    Real month = 0;  // 1..13
    Real day = 0;    // 1..30 (1..5 in month 13)
};

// T1..T12: the 0-based day offset of the last day of each Julian month.
using MonthEndTable = std::array<Real, 12>;

namespace detail {

// The Egyptian civil year: twelve months of 30 days and the five epagomenal days.
inline constexpr int egyptianYearDays = 365;

// ---------------------------------------------------------------------------
// Leap years before the target year, and the count that the engine keeps

// The leap years among the years before the index, INT((index - 1) / 4):
// indices 1..index-1 hold the multiples of 4 (the base year itself is
// common), and there are none below index 2. Exact while the index is below
// 2^64; beyond, index - 1 no longer fits a 64-bit significand.
Extended leapYearsBefore(Real yearIndex);

// The same count modulo 365, exact for every finite index.
int leapYearsBeforeModulo365(Real yearIndex);

// A whole, non-negative Real modulo m, exactly, however large: the Real is a
// 24-bit whole number times a power of 2.
std::uint32_t wholeModulo(Real value, std::uint32_t m);

// The leap-day count: the stored Real, which is exact below 2^24 and rounded
// above like every stored value, and its exact value modulo 365, from which
// the reduction into 1..365 is exact at every magnitude.
struct LeapDayCount {
    Real stored = 0;
    int modulo365 = 0;  // [0, 364]
};

// The count with the leap years before the index added.
LeapDayCount withLeapYearsBefore(LeapDayCount count, Real yearIndex);

// 365 leap days bring January 1 round to the same Egyptian date: a count
// above 365 is brought into 1..365; one of 0..365 stays as it is.
LeapDayCount reducedIntoYear(LeapDayCount count);

// ---------------------------------------------------------------------------
// The January anchor

struct WholeDate {
    int month = 0;
    int day = 0;
};

// The base year's January 1, month 5, day 4, as a day of the Egyptian year
// counted from 0.
inline constexpr int baseAnchorDayOfYear = (5 - 1) * 30 + (4 - 1);

// Month and day of a day of the Egyptian year counted from 0.
constexpr WholeDate egyptianDateOfDay(int dayOfYear) {  // [0, 364]
    const int monthsBefore = dayOfYear / 30;               // [0, 12]
    return {monthsBefore + 1, dayOfYear - monthsBefore * 30 + 1};  // [1, 13], [1, 30]
}

// The anchor after a whole count of leap days: (123 + count) mod 365.
constexpr WholeDate anchorAfterLeapDays(int count) {  // [0, 365]
    return egyptianDateOfDay((baseAnchorDayOfYear + count) % egyptianYearDays);
}

// One row of the anchor chain, read off the closed form: a count above the
// previous row's `lastCount`, up to this row's, puts January 1 in Egyptian
// month `month`, on day count - `countBefore`. Fourteen rows: the months from
// 5 round the year (through the epagomenal days) and into month 5 again.
struct AnchorRow {
    Real lastCount;
    Real month;
    Real countBefore;
};

constexpr std::array<AnchorRow, 14> anchorRowsOfTheClosedForm() {
    std::array<AnchorRow, 14> rows{};
    std::size_t row = 0;
    for (int count = 0; count <= egyptianYearDays; ++count) {
        const WholeDate anchor = anchorAfterLeapDays(count);
        const bool lastOfItsMonth =
            count == egyptianYearDays || anchorAfterLeapDays(count + 1).month != anchor.month;
        if (lastOfItsMonth) rows[row++] = {count, anchor.month, count - anchor.day};
    }
    return rows;
}
inline constexpr std::array<AnchorRow, 14> anchorRows = anchorRowsOfTheClosedForm();

// The anchor of a count of 0..365 through the row chain, exclusive lower and
// inclusive upper bounds, so that a fractional count (which counting never
// gives) lands where the chain puts it; the first row has no lower bound.
JanuaryAnchor anchorForLeapDays(Real count);

// ---------------------------------------------------------------------------
// Day offset, month ends, Julian month and day

// Days from Julian January 1 to the first day on or after it that bears the
// Egyptian date: [0, 364] for whole answers.
Real dayOffsetOf(const RealEgyptianDate& date, const JanuaryAnchor& anchor);

// 1 for a Julian leap year (an index divisible by 4), else 0.
Real leapFlagOf(Real yearIndex);

// The days of the Julian months in a common year.
inline constexpr std::array<int, 12> julianMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The day offset of each month's last day in a common year: 30, 58, ..., 364.
inline constexpr std::array<int, 12> commonYearMonthEnds = [] {
    std::array<int, 12> ends{};
    int daysBefore = 0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        daysBefore += julianMonthDays[k];
        ends[k] = daysBefore - 1;
    }
    return ends;
}();

// The month ends for the leap flag: from February on, one day later in a leap year.
MonthEndTable monthEndsFor(Real leapFlag);

struct JulianMonthDay {
    Real month = 0;
    Real day = 0;
};

// The month whose range holds the offset, and the day in it. January has no
// lower bound and December no upper one, so every offset lands in a month.
JulianMonthDay julianMonthAndDay(Real dayOffset, const MonthEndTable& monthEnds);

// ---------------------------------------------------------------------------
// Era factors, day number, Gregorian date

// The astronomical year is (offset + year) * sign: n A.D. is n, n B.C. is 1 - n.
struct EraFactors {
    Real offset;
    Real sign;
};
constexpr EraFactors eraFactorsOf(EraLabel era) {
    return era == EraLabel::AD ? EraFactors{0, 1} : EraFactors{-1, -1};
}

Real astronomicalYearOf(Real enteredYear, EraLabel era);

// The Julian Day Number of a Julian calendar date.
Real dayNumberOf(Real julianMonth, Real julianDay, Real astronomicalYear);

// The proleptic Gregorian date of a day number, with its label and its
// positive year number.
RealGregorianDate gregorianDateOf(Real dayNumber);

}  // namespace detail
}  // namespace kovra
