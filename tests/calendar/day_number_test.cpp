// Day numbers of the calendar family against an independent reckoning (Meeus
// and Hinnant, in tests/support/egyptian_oracle.hpp), over every day of a
// span far wider than the accepted years, and against fixed dates of the
// literature.
#include <gtest/gtest.h>

#include <cstdint>

#include "calendar/egyptian.hpp"
#include "calendar/gregorian.hpp"
#include "calendar/julian.hpp"
#include "calendar/julian_day_number.hpp"
#include "calendar/wandering_year.hpp"
#include "support/egyptian_oracle.hpp"

namespace kovra::calendar {
namespace {

// From 4800 B.C. to A.D. 3000, in both calendars.
constexpr DayNumber firstDay = 0;
constexpr DayNumber lastDay = 2817152;

JulianDate julianOfOracle(const oracle::CalendarDate& date) { return {date.year, date.month, date.day}; }
GregorianDate gregorianOfOracle(const oracle::CalendarDate& date) { return {date.year, date.month, date.day}; }

TEST(DayNumber, EveryDayAgreesWithTheOracleBothWays) {
    for (DayNumber n = firstDay; n <= lastDay; ++n) {
        const JulianDate julian = julianDateOf(n);
        const GregorianDate gregorian = gregorianDateOf(n);
        ASSERT_EQ(julian, julianOfOracle(oracle::julianFromDayNumber(n))) << n;
        ASSERT_EQ(gregorian, gregorianOfOracle(oracle::gregorianFromDayNumber(n))) << n;
        ASSERT_EQ(dayNumberOf(julian), n);
        ASSERT_EQ(dayNumberOf(gregorian), n);
        ASSERT_EQ(dayNumberOf(egyptianDateOf(n)), n);
    }
}

// Stepping day by day through a calendar by its month lengths alone meets
// every day number in turn.
template <class Date>
void expectNextDayByMonthLengths(Date (*dateOf)(DayNumber), int (*monthLength)(std::int64_t, int)) {
    Date date = dateOf(firstDay);
    for (DayNumber n = firstDay; n <= lastDay; ++n) {
        ASSERT_EQ(dateOf(n), date) << n;
        if (++date.day > monthLength(date.year, date.month)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
}

TEST(DayNumber, NextDayFollowsTheMonthLengthsAndLeapRules) {
    expectNextDayByMonthLengths(julianDateOf, julianMonthLength);
    expectNextDayByMonthLengths(gregorianDateOf, gregorianMonthLength);
}

TEST(DayNumber, FixedDates) {
    struct Case {
        bool julian;  // else Gregorian
        std::int64_t year;
        int month, day;
        DayNumber dayNumber;
        int weekday;
    };
    const Case cases[] = {
        {true, -4712, 1, 1, 0, 1},             // the epoch, a Monday
        {true, -746, 2, 26, 1448638, 3},       // 1 Thoth of Nabonassar, a Wednesday
        {true, 139, 7, 20, 1772028, 0},        // 1 Thoth, Egyptian year 887
        {false, 139, 7, 19, 1772028, 0},
        {true, 1582, 10, 4, 2299160, 4},       // the last Julian day in Rome
        {false, 1582, 10, 15, 2299161, 5},     // the first Gregorian day, a Friday
        {false, 2000, 1, 1, 2451545, 6},       // J2000, a Saturday
        {false, 1970, 1, 1, 2440588, 4},       // a Thursday
        {true, 1, 1, 1, 1721424, 6},
        {false, 0, 12, 31, 1721425, 0},
    };
    for (const Case& c : cases) {
        if (c.julian) {
            const JulianDate date{c.year, c.month, c.day};
            EXPECT_EQ(dayNumberOf(date), c.dayNumber) << c.dayNumber;
            EXPECT_EQ(julianDateOf(c.dayNumber), date) << c.dayNumber;
        } else {
            const GregorianDate date{c.year, c.month, c.day};
            EXPECT_EQ(dayNumberOf(date), c.dayNumber) << c.dayNumber;
            EXPECT_EQ(gregorianDateOf(c.dayNumber), date) << c.dayNumber;
        }
        EXPECT_EQ(weekdayOf(c.dayNumber), c.weekday) << c.dayNumber;
    }
    EXPECT_EQ(weekdayName[static_cast<std::size_t>(weekdayOf(1772028))], "Sunday");
}

TEST(DayNumber, EgyptianYearsOfTheEraOfNabonassar) {
    EXPECT_EQ(egyptianDateOf(1448638), (EgyptianDate{1, 1, 1}));
    EXPECT_EQ(egyptianDateOf(1448637), (EgyptianDate{0, 13, 5}));  // the day before: year 0's last
    EXPECT_EQ(egyptianDateOf(1448638 + 364), (EgyptianDate{1, 13, 5}));
    EXPECT_EQ(egyptianDateOf(1448638 + 365), (EgyptianDate{2, 1, 1}));
    EXPECT_EQ(egyptianDateOf(1772028), (EgyptianDate{887, 1, 1}));
    EXPECT_EQ(egyptianDateOf(1448638 - 365 * 2), (EgyptianDate{-1, 1, 1}));
    // Every day of a few years before and after the epoch: one step on the
    // Egyptian calendar per day, 30-day months and 5 epagomenal days.
    EgyptianDate expected{-3, 1, 1};
    for (DayNumber n = dayNumberOf(expected); n < 1448638 + 365 * 4; ++n) {
        ASSERT_EQ(egyptianDateOf(n), expected) << n;
        if (++expected.day > (expected.month == 13 ? 5 : 30)) {
            expected.day = 1;
            if (++expected.month > 13) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

// Near its epoch a wandering date is reckoned in 32 bits, farther off in 64:
// every day across both ends of that window, and far beyond them, steps one
// day on the calendar and comes back to its day number.
TEST(DayNumber, WanderingDatesAcrossTheEndsOfThe32BitWindow) {
    constexpr DayNumber epoch = firstThothOfNabonassar;
    for (const DayNumber edge : {epoch - wanderingNearDays, epoch + wanderingNearDays, epoch - 400 * wanderingNearDays,
                                 epoch + 400 * wanderingNearDays}) {
        WanderingDate expected = wanderingDateOf(epoch, edge - 800);
        for (DayNumber n = edge - 800; n < edge + 800; ++n) {
            const WanderingDate date = wanderingDateOf(epoch, n);
            ASSERT_EQ(date, expected) << n;
            ASSERT_EQ(wanderingDayNumber(epoch, date), n);
            if (++expected.day > wanderingMonthLength(expected.month)) {
                expected.day = 1;
                if (++expected.month > addedMonth) {
                    expected.month = 1;
                    ++expected.year;
                }
            }
        }
    }
    EXPECT_EQ(wanderingDateOf(epoch, epoch + wanderingNearDays), (WanderingDate{wanderingNearYears + 1, 1, 1}));
    EXPECT_EQ(wanderingDateOf(epoch, epoch - wanderingNearDays - 1), (WanderingDate{-wanderingNearYears, 13, 5}));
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
        EXPECT_EQ(isJulianLeapYear(c.year), c.julianLeap) << c.year;
        EXPECT_EQ(isGregorianLeapYear(c.year), c.gregorianLeap) << c.year;
        EXPECT_EQ(gregorianMonthLength(c.year, 2), c.gregorianLeap ? 29 : 28) << c.year;
    }
    // A month outside 1..12 makes no date.
    EXPECT_FALSE(isValid(JulianDate{1, 0, 1}));
    EXPECT_FALSE(isValid(JulianDate{1, 13, 1}));
    EXPECT_FALSE(isValid(GregorianDate{1, 0, 1}));
    EXPECT_FALSE(isValid(GregorianDate{1, 13, 1}));
}

}  // namespace
}  // namespace kovra::calendar
