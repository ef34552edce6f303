// Both questions over their whole domain: every Egyptian date in every
// accepted year through the dialogue's engine, checked against the day-number
// arithmetic and the oracle, and turned back by `egyptian` from its Julian and
// from its Gregorian date.
#include <gtest/gtest.h>

#include "command/conversions.hpp"
#include "support/egyptian_oracle.hpp"
#include "support/emulation.hpp"

namespace kovra::command {
namespace {

CalendarDay fromOracle(const oracle::CalendarDate& date) { return {date.year, date.month, date.day}; }

TEST(Conversions, EveryDateOfEveryYearBothWaysInBothCalendars) {
    long conversions = 0;
    long twoDays = 0;
    long leapYears = 0;
    // A stride of 7 still meets every year of the four-year leap cycle.
    const int stride = kovra::test::emulatorStride(7, "years converted both ways");
    long years = 0;
    for (std::int64_t year = astronomicalYearOf(firstYear); year <= astronomicalYearOf(lastYear); year += stride) {
        ++years;
        if (isLeapYear(CalendarKind::Julian, year)) ++leapYears;
        for (int month = 1; month <= 13; ++month) {
            for (int day = 1; day <= (month == 13 ? 5 : 30); ++day) {
                const ConvertAnswer answer = answerConvert({month, day, yearOfAstronomical(year)});
                const DayRecord& first = answer.days[0];
                ++conversions;

                // The engine's Julian date, read by the day-number arithmetic,
                // is the day the engine numbered; that day bears the Egyptian
                // date, and the oracle finds the same first day in the year.
                ASSERT_EQ(first.julian.year, year);
                ASSERT_EQ(dayNumberOf(CalendarKind::Julian, first.julian), first.dayNumber)
                    << month << " " << day << " " << year;
                ASSERT_EQ(first.gregorian, calendarDayOf(CalendarKind::Gregorian, first.dayNumber));
                const oracle::EgyptianDay expected = oracle::egyptianDateIn(month, day, year);
                ASSERT_EQ(first.dayNumber, expected.dayNumber);
                ASSERT_EQ(first.gregorian, fromOracle(expected.gregorian));
                ASSERT_EQ(first.weekday, weekdayOf(first.dayNumber));

                // A second day exactly for January 1 of a leap year: December 31.
                const bool januaryFirstOfLeapYear = first.julian.month == 1 && first.julian.day == 1 &&
                                                    isLeapYear(CalendarKind::Julian, year);
                ASSERT_EQ(answer.dayCount, januaryFirstOfLeapYear ? 2u : 1u);
                if (januaryFirstOfLeapYear) {
                    ++twoDays;
                    ASSERT_EQ(answer.days[1].julian, (CalendarDay{year, 12, 31}));
                    ASSERT_EQ(answer.days[1].egyptian.year, first.egyptian.year + 1);
                }

                for (const DayRecord& found : answer.dates()) {
                    ASSERT_EQ(found.egyptian.month, month);
                    ASSERT_EQ(found.egyptian.day, day);
                    // And back: egyptian(convert(M, D, Y)) gives M and D, from
                    // either calendar's date of that day.
                    for (const CalendarKind kind : {CalendarKind::Julian, CalendarKind::Gregorian}) {
                        const CalendarDay& date = kind == CalendarKind::Julian ? found.julian : found.gregorian;
                        const Reading<DayQuestion> question = readCalendarDayQuestion(
                            calendar::CalendarId::Egyptian, kind,
                            std::to_string(yearOfAstronomical(date.year).number) + (date.year > 0 ? "AD" : "BC"),
                            std::to_string(date.month), std::to_string(date.day));
                        ASSERT_TRUE(question.value) << question.error;
                        const DayRecord back = dayRecordOf(question.value->dayNumber);
                        ASSERT_EQ(back.egyptian, found.egyptian);
                        ASSERT_EQ(back.dayNumber, found.dayNumber);
                        ASSERT_EQ(back.julian, found.julian);
                        ASSERT_EQ(back.gregorian, found.gregorian);
                    }
                }
            }
        }
    }
    EXPECT_EQ(conversions, years * 365);
    // One date of the 365 falls on January 1 in each leap year.
    EXPECT_EQ(twoDays, leapYears);
    if (stride == 1) {
        EXPECT_EQ(years, 6498);
        EXPECT_EQ(leapYears, 1624);
    }
}

TEST(Conversions, TheFixedCorrespondences) {
    // 1 Thoth of Egyptian year 887 in 139 A.D.
    const ConvertAnswer thoth = answerConvert({1, 1, {139, EraLabel::AD}});
    ASSERT_EQ(thoth.dayCount, 1u);
    EXPECT_EQ(thoth.days[0].julian, (CalendarDay{139, 7, 20}));
    EXPECT_EQ(thoth.days[0].gregorian, (CalendarDay{139, 7, 19}));
    EXPECT_EQ(thoth.days[0].dayNumber, 1772028);
    EXPECT_EQ(thoth.days[0].egyptian.year, 887);
    // 1 Thoth of year 1 of the era, and the engine's base correspondence in 4299 B.C.
    const ConvertAnswer epoch = answerConvert({1, 1, {747, EraLabel::BC}});
    EXPECT_EQ(epoch.days[0].dayNumber, firstThothOfNabonassar);
    EXPECT_EQ(epoch.days[0].julian, (CalendarDay{-746, 2, 26}));
    const ConvertAnswer anchor = answerConvert({6, 2, {4299, EraLabel::BC}});
    EXPECT_EQ(anchor.days[0].julian, (CalendarDay{-4298, 1, 1}));
    EXPECT_EQ(anchor.dayCount, 1u);  // 4299 B.C. is a common year
}

}  // namespace
}  // namespace kovra::command
