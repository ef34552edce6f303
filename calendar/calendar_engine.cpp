#include "calendar/calendar_engine.hpp"

#include "calendar/month_names.hpp"
#include "calendar/year_answers.hpp"

namespace kovra {

Real CalendarEngine::yearIndexOf(const EstimatedYear& year) { return kovra::yearIndexOf(year); }

Real CalendarEngine::countLeapDays(Real yearIndex) {
    leapDayCount_ = detail::withLeapYearsBefore(leapDayCount_, yearIndex);
    return leapDayCount_.stored;
}

JanuaryAnchor CalendarEngine::januaryAnchorOf() {
    leapDayCount_ = detail::reducedIntoYear(leapDayCount_);
    anchor_ = detail::anchorForLeapDays(leapDayCount_.stored);
    return anchor_;
}

void CalendarEngine::resetLeapDayCount() { leapDayCount_ = {}; }

Real CalendarEngine::dayOffsetOf(const RealEgyptianDate& date, const JanuaryAnchor& anchor) {
    return detail::dayOffsetOf(date, anchor);
}

Real CalendarEngine::leapFlagOf(Real yearIndex) { return detail::leapFlagOf(yearIndex); }

MonthEndTable CalendarEngine::monthEndsFor(Real leapFlag) { return detail::monthEndsFor(leapFlag); }

void CalendarEngine::julianMonthDayOf(Real dayOffset, const MonthEndTable& monthEnds) {
    const detail::JulianMonthDay julian = detail::julianMonthAndDay(dayOffset, monthEnds);
    julianMonth_ = julian.month;
    julianDay_ = julian.day;
}

EraFactors CalendarEngine::eraFactorsOf(EraLabel era) { return detail::eraFactorsOf(era); }

RealGregorianDate CalendarEngine::julianToGregorian(Real julianMonth, Real julianDay, Real enteredYear,
                                                EraLabel era) {
    return detail::gregorianDateOf(
        detail::dayNumberOf(julianMonth, julianDay, detail::astronomicalYearOf(enteredYear, era)));
}

ConversionResult CalendarEngine::convertDateByStages(const RealEgyptianDate& date, const EstimatedYear& year,
                                                     Real enteredYear, EraLabel era) {
    const Real yearIndex = yearIndexOf(year);
    countLeapDays(yearIndex);
    const JanuaryAnchor anchor = januaryAnchorOf();

    julianMonthDayOf(dayOffsetOf(date, anchor), monthEndsFor(leapFlagOf(yearIndex)));
    julianMonthText_ = monthNameOfReal(julianMonth_, julianMonthName);
    egyptianMonthText_ = monthNameOfReal(date.month, egyptianMonthName);

    // Nothing of the Gregorian side is kept unless all of it is computed: a
    // day number beyond the range of Real stops the conversion here.
    const Real dayNumber =
        detail::dayNumberOf(julianMonth_, julianDay_, detail::astronomicalYearOf(enteredYear, era));
    const RealGregorianDate gregorian = detail::gregorianDateOf(dayNumber);
    julianDayNumber_ = dayNumber;
    gregorianMonthText_ = monthNameOfReal(gregorian.month, julianMonthName);
    return {date,      egyptianMonthText_, {julianMonth_, julianDay_, enteredYear, era}, julianMonthText_,
            gregorian, gregorianMonthText_};
}

ConversionResult CalendarEngine::convertDate(const RealEgyptianDate& date, const EstimatedYear& year) {
    return convertDate(date, year, enteredYearOf(year), eraLabelOf(year));
}

}  // namespace kovra
