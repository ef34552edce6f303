// Day numbers against an independent reckoning (Meeus and Hinnant, in
// tests/support/egyptian_oracle.hpp), over every day of a span far wider than
// the accepted years, and against fixed dates of the literature.
#include <gtest/gtest.h>

#include "calendar/day_number.hpp"
#include "support/egyptian_oracle.hpp"

namespace kovra {
namespace {

// From 4800 B.C. to A.D. 3000, in both calendars.
constexpr DayNumber firstDay = 0;
constexpr DayNumber lastDay = 2817152;

CalendarDay fromOracle(const oracle::CalendarDate& date) { return {date.year, date.month, date.day}; }

TEST(DayNumber, EveryDayAgreesWithTheOracleBothWays) {
    for (DayNumber n = firstDay; n <= lastDay; ++n) {
        const CalendarDay julian = calendarDayOf(CalendarKind::Julian, n);
        const CalendarDay gregorian = calendarDayOf(CalendarKind::Gregorian, n);
        ASSERT_EQ(julian, fromOracle(oracle::julianFromDayNumber(n))) << n;
        ASSERT_EQ(gregorian, fromOracle(oracle::gregorianFromDayNumber(n))) << n;
        ASSERT_EQ(dayNumberOf(CalendarKind::Julian, julian), n);
        ASSERT_EQ(dayNumberOf(CalendarKind::Gregorian, gregorian), n);
        ASSERT_EQ(dayNumberOf(egyptianDayOf(n)), n);
    }
}

TEST(DayNumber, NextDayFollowsTheMonthLengthsAndLeapRules) {
    // Stepping day by day through the calendar by its month lengths alone
    // meets every day number in turn.
    for (const CalendarKind kind : {CalendarKind::Julian, CalendarKind::Gregorian}) {
        CalendarDay date = calendarDayOf(kind, firstDay);
        for (DayNumber n = firstDay; n <= lastDay; ++n) {
            ASSERT_EQ(calendarDayOf(kind, n), date) << n;
            if (++date.day > daysInMonth(kind, date.year, date.month)) {
                date.day = 1;
                if (++date.month > 12) {
                    date.month = 1;
                    ++date.year;
                }
            }
        }
    }
}

TEST(DayNumber, FixedDates) {
    struct Case {
        CalendarKind kind;
        CalendarDay date;
        DayNumber dayNumber;
        int weekday;
    };
    const Case cases[] = {
        {CalendarKind::Julian, {-4712, 1, 1}, 0, 1},              // the epoch, a Monday
        {CalendarKind::Julian, {-746, 2, 26}, 1448638, 3},        // 1 Thoth of Nabonassar, a Wednesday
        {CalendarKind::Julian, {139, 7, 20}, 1772028, 0},         // 1 Thoth, Egyptian year 887
        {CalendarKind::Gregorian, {139, 7, 19}, 1772028, 0},
        {CalendarKind::Julian, {1582, 10, 4}, 2299160, 4},        // the last Julian day in Rome
        {CalendarKind::Gregorian, {1582, 10, 15}, 2299161, 5},    // the first Gregorian day, a Friday
        {CalendarKind::Gregorian, {2000, 1, 1}, 2451545, 6},      // J2000, a Saturday
        {CalendarKind::Gregorian, {1970, 1, 1}, 2440588, 4},      // a Thursday
        {CalendarKind::Julian, {1, 1, 1}, 1721424, 6},
        {CalendarKind::Gregorian, {0, 12, 31}, 1721425, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dayNumberOf(c.kind, c.date), c.dayNumber) << c.dayNumber;
        EXPECT_EQ(calendarDayOf(c.kind, c.dayNumber), c.date) << c.dayNumber;
        EXPECT_EQ(weekdayOf(c.dayNumber), c.weekday) << c.dayNumber;
    }
    EXPECT_EQ(weekdayName[static_cast<std::size_t>(weekdayOf(1772028))], "Sunday");
}

TEST(DayNumber, EgyptianYearsOfTheEraOfNabonassar) {
    EXPECT_EQ(egyptianDayOf(1448638), (EgyptianDay{1, 1, 1}));
    EXPECT_EQ(egyptianDayOf(1448637), (EgyptianDay{0, 13, 5}));  // the day before: year 0's last
    EXPECT_EQ(egyptianDayOf(1448638 + 364), (EgyptianDay{1, 13, 5}));
    EXPECT_EQ(egyptianDayOf(1448638 + 365), (EgyptianDay{2, 1, 1}));
    EXPECT_EQ(egyptianDayOf(1772028), (EgyptianDay{887, 1, 1}));
    EXPECT_EQ(egyptianDayOf(1448638 - 365 * 2), (EgyptianDay{-1, 1, 1}));
    // Every day of a few years before and after the epoch: one step on the
    // Egyptian calendar per day, 30-day months and 5 epagomenal days.
    EgyptianDay expected{-3, 1, 1};
    for (DayNumber n = dayNumberOf(expected); n < 1448638 + 365 * 4; ++n) {
        ASSERT_EQ(egyptianDayOf(n), expected) << n;
        if (++expected.day > (expected.month == 13 ? 5 : 30)) {
            expected.day = 1;
            if (++expected.month > 13) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

TEST(DayNumber, LeapYearsAndMonthLengths) {
    struct Case {
        std::int64_t year;
        bool julianLeap;
        bool gregorianLeap;
    };
    const Case cases[] = {{1900, true, false}, {2000, true, true}, {2023, false, false}, {2024, true, true},
                          {0, true, true},     {-1, false, false}, {-4, true, true},    {-100, true, false},
                          {-400, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(isLeapYear(CalendarKind::Julian, c.year), c.julianLeap) << c.year;
        EXPECT_EQ(isLeapYear(CalendarKind::Gregorian, c.year), c.gregorianLeap) << c.year;
        EXPECT_EQ(daysInMonth(CalendarKind::Gregorian, c.year, 2), c.gregorianLeap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(daysInMonth(CalendarKind::Julian, 1, 0), 0);
    EXPECT_EQ(daysInMonth(CalendarKind::Julian, 1, 13), 0);
}

}  // namespace
}  // namespace kovra
