// CalendarEngine: an Egyptian civil date in a chosen Julian year, to the
// Julian date on which it falls and the proleptic Gregorian date of that day.
//
// A thin facade over the pure stages of calendar/core.hpp: it keeps what
// outlives one conversion, the leap-day count (which only the reset sets back
// to 0), the January anchor, the Julian month and day cells, the day number
// and the three month texts. Every stage is public so that each can be
// checked on its own; convertDate runs them in order, or, for whole-number
// answers within single precision's exact range, the integer path of
// calendar/integer_path.hpp (inline, below), which gives the same values. A value that leaves
// the range of Real throws RealOverflow.
#pragma once

#include <cstddef>
#include <string_view>

#include "calendar/core.hpp"
#include "calendar/dates.hpp"
#include "calendar/integer_path.hpp"
#include "calendar/month_names.hpp"
#include "common/real.hpp"

namespace kovra {

using detail::EraFactors;

class CalendarEngine {
public:
    // The whole conversion: the stages below in order.
    ConversionResult convertDate(const RealEgyptianDate& date, const EstimatedYear& year,
                                 Real enteredYear, EraLabel era);
    // The same, with the entered year and the label that the two year
    // answers give (calendar/year_answers.hpp).
    ConversionResult convertDate(const RealEgyptianDate& date, const EstimatedYear& year);
    // The whole conversion through the stages, whatever the answers: what
    // convertDate gives, also where it takes the integer path.
    ConversionResult convertDateByStages(const RealEgyptianDate& date, const EstimatedYear& year,
                                         Real enteredYear, EraLabel era);

    // Year index: astronomical year + 4412 (index 1 = 4412 B.C., 4413 = 1 A.D.).
    static Real yearIndexOf(const EstimatedYear& year);
    // Adds the number of Julian leap years with index 1..index-1 to the
    // count; returns the count.
    Real countLeapDays(Real yearIndex);
    // Reduces the count into 1..365 (0 stays 0) and stores the anchor.
    JanuaryAnchor januaryAnchorOf();
    void resetLeapDayCount();

    // Days from Julian January 1 to the first day on or after it that bears
    // the Egyptian date: 0..364 for whole answers.
    static Real dayOffsetOf(const RealEgyptianDate& date, const JanuaryAnchor& anchor);
    // 1 for a Julian leap year (index divisible by 4), else 0.
    static Real leapFlagOf(Real yearIndex);
    static MonthEndTable monthEndsFor(Real leapFlag);
    // Writes the Julian month and day cells.
    void julianMonthDayOf(Real dayOffset, const MonthEndTable& monthEnds);

    // "A.D." gives offset 0, sign 1; "B.C." gives -1, -1.
    static EraFactors eraFactorsOf(EraLabel era);
    // The Gregorian date of the Julian date in the entered year of the label.
    static RealGregorianDate julianToGregorian(Real julianMonth, Real julianDay, Real enteredYear,
                                           EraLabel era);

    Real leapDayCount() const { return leapDayCount_.stored; }
    JanuaryAnchor januaryAnchor() const { return anchor_; }
    Real julianMonth() const { return julianMonth_; }
    Real julianDay() const { return julianDay_; }
    // The day number (Julian Day Number) of the last completed conversion.
    Real julianDayNumber() const { return julianDayNumber_; }
    std::string_view egyptianMonthText() const { return egyptianMonthText_; }
    std::string_view julianMonthText() const { return julianMonthText_; }
    std::string_view gregorianMonthText() const { return gregorianMonthText_; }

private:
    detail::LeapDayCount leapDayCount_;
    JanuaryAnchor anchor_;
    Real julianMonth_ = 0;
    Real julianDay_ = 0;
    Real julianDayNumber_ = 0;
    std::string_view egyptianMonthText_;
    std::string_view julianMonthText_;
    std::string_view gregorianMonthText_;
};

// Inline, so that the integer path costs no call and its result is made in
// place; the stages stay out of line.
inline ConversionResult CalendarEngine::convertDate(const RealEgyptianDate& date, const EstimatedYear& year,
                                                    Real enteredYear, EraLabel era) {
    detail::IntegerConversion whole;
    if (!detail::convertInIntegers(date, year, enteredYear, era, leapDayCount_.stored, whole)) {
        return convertDateByStages(date, year, enteredYear, era);
    }

    const auto monthIndex = [](int month) { return static_cast<std::size_t>(month) - 1; };
    leapDayCount_ = {whole.leapDayCount, whole.leapDaysModulo365};
    anchor_ = *whole.anchor;
    julianMonth_ = whole.julian.month;
    julianDay_ = whole.julian.day;
    julianMonthText_ = julianMonthName[monthIndex(whole.julian.month)];
    egyptianMonthText_ = egyptianMonthName[monthIndex(static_cast<int>(date.month))];  // 1..13 on this path
    julianDayNumber_ = whole.dayNumber;
    gregorianMonthText_ = julianMonthName[monthIndex(whole.gregorian.month)];
    const RealGregorianDate gregorian{whole.gregorian.month, whole.gregorian.day, whole.gregorianYearNumber,
                                  whole.gregorianEra};
    return {date,      egyptianMonthText_, {julianMonth_, julianDay_, enteredYear, era}, julianMonthText_,
            gregorian, gregorianMonthText_};
}

}  // namespace kovra
