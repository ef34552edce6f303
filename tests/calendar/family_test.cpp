// The calendar family against first principles: each calendar's dates walked
// day by day from one known day, by its month lengths alone, on every day of
// the accepted years and a year beyond each end, both ways; then the facts
// that tie the calendars to one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "calendar/alexandrian.hpp"
#include "calendar/armenian.hpp"
#include "calendar/calendars.hpp"
#include "calendar/egyptian.hpp"
#include "calendar/gregorian.hpp"
#include "calendar/julian.hpp"
#include "calendar/julian_day_number.hpp"
#include "calendar/years.hpp"
#include "calendar_walk.hpp"
#include "support/egyptian_oracle.hpp"

namespace kovra {
namespace {

using calendar::DayNumber;

// January 1, 4300 B.C. to December 31, 2200 A.D., by the test oracle's count.
const DayNumber firstDay = oracle::julianJanuaryFirst(-4299);
const DayNumber lastDay = oracle::julianJanuaryFirst(2201) - 1;
const std::int64_t spanDays = lastDay - firstDay + 1;

// Each calendar's first principles: a day whose day number the sources
// print, and its month lengths as the calendar's rule states them. The walk
// reaches every calendar through the table's own conversions.
using MonthLength = int (*)(std::int64_t year, int month);

constexpr bool divides(std::int64_t divisor, std::int64_t year) { return ((year % divisor) + divisor) % divisor == 0; }
constexpr int westernLength(bool leap, int month) {
    constexpr int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap ? 29 : common[month - 1];
}
constexpr int julianLength(std::int64_t year, int month) { return westernLength(divides(4, year), month); }
constexpr int gregorianLength(std::int64_t year, int month) {
    return westernLength(divides(4, year) && (!divides(100, year) || divides(400, year)), month);
}
constexpr int wanderingLength(std::int64_t, int month) { return month == 13 ? 5 : 30; }
// A sixth added day in the years that leave 3 when divided by 4.
constexpr int fixedLength(std::int64_t year, int month) { return month == 13 ? (divides(4, year + 1) ? 6 : 5) : 30; }

struct Walk {
    calendar::CalendarId id;
    calendar::CalendarDate known;
    DayNumber knownDay;  // as the sources print it (calendar/data/sources.md)
    MonthLength length;
};
const Walk walks[] = {
    {calendar::CalendarId::Egyptian, {1, 1, 1}, 1448638, wanderingLength},  // 1 Thoth of Nabonassar 1
    {calendar::CalendarId::Alexandrian, {1, 1, 1}, 1825030, fixedLength},   // 1 Thoth of AM 1
    {calendar::CalendarId::Armenian, {1, 1, 1}, 1922868, wanderingLength},  // 1 Navasard of year 1
    {calendar::CalendarId::Ethiopian, {1, 1, 1}, 1724221, fixedLength},     // 1 Meskerem of Amete Mihret 1
    // 26 February 747 B.C.; 1 January 1970 (the epoch of Hinnant's days_from_civil)
    {calendar::CalendarId::Julian, {-746, 2, 26}, 1448638, julianLength},
    {calendar::CalendarId::Gregorian, {1970, 1, 1}, 2440588, gregorianLength},
};

// A calendar added to the table needs its first principles here.
TEST(Family, EveryCalendarHasItsWalk) {
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        const bool found = std::any_of(std::begin(walks), std::end(walks), [&](const Walk& w) { return w.id == info.id; });
        EXPECT_TRUE(found) << info.name << " has no known day and month lengths to walk from";
    }
}

class CalendarWalk : public testing::TestWithParam<Walk> {};

TEST_P(CalendarWalk, OnEveryDay) {
    const Walk& walk = GetParam();
    const calendar::CalendarInfo& info = calendar::calendarInfo(walk.id);
    EXPECT_EQ(test::walkEveryDay(walk.known, walk.knownDay, firstDay, lastDay, info.monthCount, walk.length,
                                 info.dateOf,
                                 [&](const calendar::CalendarDate& d) {
                                     return info.dayNumberOf(d.year, d.month, d.day).value_or(-1);
                                 }),
              spanDays);
}

INSTANTIATE_TEST_SUITE_P(Table, CalendarWalk, testing::ValuesIn(walks), [](const auto& info) {
    return std::string(calendar::calendarInfo(info.param.id).name);
});

// The types of the calendar files walk too: the table's rows are made from
// them, but the files are also used on their own.
TEST(Family, CalendarFilesAgreeWithTheirRows) {
    for (DayNumber day = firstDay; day <= lastDay; day += 97) {
        const auto same = [&](calendar::CalendarId id, const auto& date) {
            const calendar::CalendarDate row = calendar::calendarInfo(id).dateOf(day);
            return row == calendar::CalendarDate{date.year, date.month, date.day} && calendar::dayNumberOf(date) == day;
        };
        ASSERT_TRUE(same(calendar::CalendarId::Egyptian, calendar::egyptianDateOf(day))) << day;
        ASSERT_TRUE(same(calendar::CalendarId::Alexandrian, calendar::alexandrianDateOf(day))) << day;
        ASSERT_TRUE(same(calendar::CalendarId::Armenian, calendar::armenianDateOf(day))) << day;
        ASSERT_TRUE(same(calendar::CalendarId::Julian, calendar::julianDateOf(day))) << day;
        ASSERT_TRUE(same(calendar::CalendarId::Gregorian, calendar::gregorianDateOf(day))) << day;
    }
}

// Validity agrees with the month lengths, at the edges that matter.
TEST(Family, ValidDatesAreThoseOfTheMonthLengths) {
    EXPECT_TRUE(isValid(calendar::JulianDate{-4, 2, 29}));  // 5 B.C., a Julian leap year
    EXPECT_FALSE(isValid(calendar::JulianDate{-3, 2, 29}));
    EXPECT_TRUE(isValid(calendar::JulianDate{1900, 2, 29}));
    EXPECT_FALSE(isValid(calendar::GregorianDate{1900, 2, 29}));
    EXPECT_TRUE(isValid(calendar::GregorianDate{2000, 2, 29}));
    EXPECT_FALSE(isValid(calendar::JulianDate{2000, 13, 1}));
    EXPECT_FALSE(isValid(calendar::JulianDate{2000, 4, 31}));
    EXPECT_TRUE(isValid(calendar::EgyptianDate{1, 13, 5}));
    EXPECT_FALSE(isValid(calendar::EgyptianDate{1, 13, 6}));
    EXPECT_FALSE(isValid(calendar::EgyptianDate{1, 12, 31}));
    EXPECT_FALSE(isValid(calendar::EgyptianDate{1, 0, 1}));
    EXPECT_FALSE(isValid(calendar::ArmenianDate{1, 13, 6}));
    EXPECT_TRUE(isValid(calendar::AlexandrianDate{3, 13, 6}));
    EXPECT_TRUE(isValid(calendar::AlexandrianDate{-1, 13, 6}));
    EXPECT_FALSE(isValid(calendar::AlexandrianDate{4, 13, 6}));
    EXPECT_FALSE(isValid(calendar::AlexandrianDate{0, 13, 6}));
}

// ---------------------------------------------------------------------------
// Facts that tie the calendars together (calendar/data/sources.md#the-epochs).

// The epochs are computed from their Julian dates; the day numbers that the
// sources print are a second route to them.
TEST(Family, EpochsAreThePublishedDayNumbers) {
    EXPECT_EQ(calendar::julianMarchEpoch, 1721118);  // 1 March 1 B.C.
    EXPECT_EQ(calendar::gregorianMarchEpoch, 1721120);
    EXPECT_EQ(calendar::julianEpoch, 1721424);
    EXPECT_EQ(calendar::gregorianEpoch, 1721426);
    EXPECT_EQ(calendar::firstThothOfNabonassar, 1448638);
    EXPECT_EQ(calendar::firstThothOfDiocletian, 1825030);
    EXPECT_EQ(calendar::firstNavasardOfArmenianEra, 1922868);
    EXPECT_EQ(calendar::firstSixthAddedDay, 1713628);
}

TEST(Family, EpochsFallOnTheirJulianDates) {
    EXPECT_EQ(calendar::julianDateOf(calendar::firstThothOfNabonassar), (calendar::JulianDate{-746, 2, 26}));
    EXPECT_EQ(calendar::julianDateOf(calendar::firstThothOfDiocletian), (calendar::JulianDate{284, 8, 29}));
    EXPECT_EQ(calendar::weekdayOf(calendar::firstThothOfDiocletian), 5);  // a Friday
    EXPECT_EQ(calendar::julianDateOf(calendar::firstNavasardOfArmenianEra), (calendar::JulianDate{552, 7, 11}));
    EXPECT_EQ(calendar::julianDateOf(1603398), (calendar::JulianDate{-323, 11, 12}));  // Philip 1
    EXPECT_EQ(calendar::egyptianDateOf(1603398), (calendar::EgyptianDate{425, 1, 1}));
    EXPECT_EQ(calendar::julianDateOf(calendar::dayNumberOf(calendar::EgyptianDate{887, 1, 1})),
              (calendar::JulianDate{139, 7, 20}));
}

// 1 Thoth is 29 August, or 30 August in a Julian year before a Julian leap
// year, in every year of the range.
TEST(Family, AlexandrianNewYearFollowsTheJulianLeapYears) {
    for (std::int64_t year = -4300; year <= 2200; ++year) {
        const calendar::JulianDate julian{283 + year, 0, 0};
        const int expectedDay = (julian.year + 1) % 4 == 0 ? 30 : 29;
        const calendar::JulianDate newYear = calendar::julianDateOf(calendar::dayNumberOf(calendar::AlexandrianDate{year, 1, 1}));
        ASSERT_EQ(newYear, (calendar::JulianDate{283 + year, 8, expectedDay})) << year << " AM";
    }
}

// The fixed year run backwards agrees with the wandering year from 30 August
// 26 B.C. until 28 August 22 B.C.; they first differ on 29 August 22 B.C.,
// JDN 1713628, the first sixth added day. Before it, results are proleptic.
TEST(Family, AlexandrianAndWanderingYearsMeetBeforeTheFirstSixthDay) {
    const DayNumber from = calendar::dayNumberOf(calendar::JulianDate{-25, 8, 30});
    ASSERT_EQ(calendar::julianDateOf(calendar::firstSixthAddedDay), (calendar::JulianDate{-21, 8, 29}));
    const auto same = [](DayNumber day) {
        const calendar::AlexandrianDate a = calendar::alexandrianDateOf(day);
        const calendar::EgyptianDate e = calendar::egyptianDateOf(day);
        return a.month == e.month && a.day == e.day;
    };
    EXPECT_FALSE(same(from - 1));
    for (DayNumber day = from; day < calendar::firstSixthAddedDay; ++day) ASSERT_TRUE(same(day)) << day;
    EXPECT_FALSE(same(calendar::firstSixthAddedDay));
    EXPECT_EQ(calendar::alexandrianDateOf(calendar::firstSixthAddedDay).day, 6);
    EXPECT_EQ(calendar::egyptianDateOf(calendar::firstSixthAddedDay), (calendar::EgyptianDate{727, 1, 1}));
    EXPECT_TRUE(calendar::isBeforeAlexandrianReform(calendar::firstSixthAddedDay - 1));
    EXPECT_FALSE(calendar::isBeforeAlexandrianReform(calendar::firstSixthAddedDay));
}

TEST(Family, WeekdaysRepeatEverySevenDays) {
    // 1 January 1970 (JDN 2440588) was a Thursday.
    EXPECT_EQ(calendar::weekdayName[static_cast<std::size_t>(calendar::weekdayOf(2440588))], "Thursday");
    for (DayNumber day = firstDay; day <= firstDay + 20; ++day) {
        EXPECT_EQ(calendar::weekdayOf(day + 7), calendar::weekdayOf(day));
        EXPECT_EQ(calendar::weekdayOf(day + 1), (calendar::weekdayOf(day) + 1) % 7);
    }
    EXPECT_EQ(calendar::weekdayOf(-1), 0);  // floor arithmetic before day 0
}

}  // namespace
}  // namespace kovra
