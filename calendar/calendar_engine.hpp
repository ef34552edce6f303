// CalendarEngine: an Egyptian civil date in a chosen Julian year, to the
// Julian date on which it falls and the proleptic Gregorian date of that day.
//
// The engine rests on one correspondence: in its base year 4412 B.C. (year
// index 1), Julian January 1 is Egyptian month 5, day 4. Each Julian leap year
// since then moves the Egyptian date of the next January 1 one day later.
//
// Every stage is public so that each can be checked on its own; convertDate
// runs them in order. Every value is a Real, stored through `store`, so a
// value that leaves the range of Real throws RealOverflow.
#pragma once

#include <array>
#include <string_view>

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

class CalendarEngine {
public:
    // The whole conversion: the stages below in order.
    ConversionResult convertDate(const EgyptianDate& date, const EstimatedYear& year,
                                 Real enteredYear, EraLabel era);

    // Year index: astronomical year + 4412 (index 1 = 4412 B.C., 4413 = 1 A.D.).
    static Real yearIndexOf(const EstimatedYear& year);
    // Adds the number of Julian leap years with index 1..index-1 to the
    // accumulator; returns the accumulator.
    Real countLeapDays(Real yearIndex);
    // Reduces the accumulator into 1..365 (0 stays 0) and stores the anchor.
    JanuaryAnchor januaryAnchorOf();
    void resetLeapDayCount();

    // Days from Julian January 1 to the first day on or after it that bears
    // the Egyptian date: 0..364 for whole answers.
    static Real dayOffsetOf(const EgyptianDate& date, const JanuaryAnchor& anchor);
    // 1 for a Julian leap year (index divisible by 4), else 0.
    static Real leapFlagOf(Real yearIndex);
    static MonthEndTable monthEndsFor(Real leapFlag);
    // Writes the Julian month and day cells.
    void julianMonthDayOf(Real dayOffset, const MonthEndTable& monthEnds);

    // "A.D." gives eraOffset 0, eraSign 1; "B.C." gives -1, -1.
    void eraFactorsOf(EraLabel era);
    // The Gregorian date of the Julian date, with the era factors already set
    // from the entered year's label; also sets the Gregorian month text and
    // leaves the factors of the Gregorian label.
    GregorianDate julianToGregorian(Real julianMonth, Real julianDay, Real enteredYear);

    Real leapDayCount() const { return leapDayCount_; }
    JanuaryAnchor januaryAnchor() const { return anchor_; }
    Real julianMonth() const { return julianMonth_; }
    Real julianDay() const { return julianDay_; }
    Real eraOffset() const { return eraOffset_; }
    Real eraSign() const { return eraSign_; }
    // The day number (Julian Day Number) of the last julianToGregorian.
    Real julianDayNumber() const { return julianDayNumber_; }
    std::string_view egyptianMonthText() const { return egyptianMonthText_; }
    std::string_view julianMonthText() const { return julianMonthText_; }
    std::string_view gregorianMonthText() const { return gregorianMonthText_; }

private:
    Real leapDayCount_ = 0;
    JanuaryAnchor anchor_;
    Real julianMonth_ = 0;
    Real julianDay_ = 0;
    Real eraOffset_ = 0;
    Real eraSign_ = 0;
    Real julianDayNumber_ = 0;
    std::string_view egyptianMonthText_;
    std::string_view julianMonthText_;
    std::string_view gregorianMonthText_;
};

}  // namespace kovra
