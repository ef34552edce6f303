// The calendar engine stage by stage, on the calendar's reference dates, its
// fractional answers, the rules that keep each conversion self-contained, and
// the one place where an extreme year leaves the range of Real.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/emulation.hpp"
#include "support/real_printing.hpp"
#include "calendar/calendar_engine.hpp"
#include "calendar/core.hpp"
#include "calendar/month_names.hpp"
#include "calendar/year_answers.hpp"
#include "dialogue_answers.hpp"
#include "support/egyptian_oracle.hpp"
#include "support/every_egyptian_date.hpp"

namespace kovra {
namespace {

using test::convertAnswers;

struct YearAnswer {
    Real bc = 0;
    Real ad = 0;
};
constexpr YearAnswer bcYear(Real year) { return {year, 0}; }
constexpr YearAnswer adYear(Real year) { return {0, year}; }

std::string describe(YearAnswer y) {
    return "B.C. answer " + std::to_string(test::flt(y.bc)) + ", A.D. answer " + std::to_string(test::flt(y.ad));
}
std::string describe(Real month, Real day, YearAnswer y) {
    return "Egyptian " + std::to_string(test::flt(month)) + "/" + std::to_string(test::flt(day)) + ", " + describe(y);
}

// The Egyptian date of Julian January 1 after `count` leap days since the
// base year: its day of the Egyptian year, counted from 0, is (123 + count)
// mod 365, since the base year's January 1 is month 5, day 4.
JanuaryAnchor anchorAfter(long count) {
    const long dayOfYear = (123 + count) % 365;
    return {static_cast<Real>(dayOfYear / 30 + 1), static_cast<Real>(dayOfYear % 30 + 1)};
}

void expectAnchor(const JanuaryAnchor& actual, const JanuaryAnchor& expected) {
    EXPECT_EQ(actual.month, expected.month);
    EXPECT_EQ(actual.day, expected.day);
}

// Counting the leap years one year at a time from the base year, and bringing
// the count into 1..365 by repeated subtraction of 365: the engine must give
// what this long count gives wherever the count comes to an end.
struct LongCount {
    Real accumulator;
    Real reduced;
};
LongCount countYearByYear(Real startAccumulator, Real yearIndex) {
    Real accumulator = startAccumulator;
    const Real yearsBefore = yearIndex - 1;
    for (Real year = 1; year <= yearsBefore; year = 1 + year) {
        const Real quarter = year / 4;
        if (quarter == std::trunc(test::flt(quarter))) accumulator = 1 + accumulator;
    }
    Real reduced = accumulator;
    while (reduced > 365) reduced = reduced - 365;
    return {accumulator, reduced};
}

// ---------------------------------------------------------------------------
// Year index, leap-day count and January anchor

struct YearCase {
    YearAnswer year;
    Real index;
    Real counted;
    Real reduced;
    JanuaryAnchor anchor;
    Real leapFlag;
};

const YearCase yearCases[] = {
    {bcYear(4299), 114, 28, 28, {6, 2}, 0},
    {bcYear(747), 3666, 916, 186, {11, 10}, 0},
    {bcYear(2), 4411, 1102, 7, {5, 11}, 0},
    {bcYear(1), 4412, 1102, 7, {5, 11}, 1},
    {adYear(1), 4413, 1103, 8, {5, 12}, 0},
    {adYear(4), 4416, 1103, 8, {5, 12}, 1},
    {bcYear(5), 4408, 1101, 6, {5, 10}, 1},
    {adYear(139), 4551, 1137, 42, {6, 16}, 0},
    {adYear(1582), 5994, 1498, 38, {6, 12}, 0},
    {adYear(1999), 6411, 1602, 142, {9, 26}, 0},
    {adYear(2000), 6412, 1602, 142, {9, 26}, 1},
    {adYear(2199), 6611, 1652, 192, {11, 16}, 0},
    {bcYear(-5), 4418, 1104, 9, {5, 13}, 0},  // the year 6 A.D.
    {adYear(-5), 4418, 1104, 9, {5, 13}, 0},  // also 6 A.D., like the report names it
    {bcYear(100.5), 4312.5, 1077, 347, {4, 16}, 0},
};

TEST(YearStages, ReferenceYearsGiveIndexCountAnchorAndLeapFlag) {
    for (const YearCase& c : yearCases) {
        SCOPED_TRACE(describe(c.year));
        CalendarEngine engine;
        const Real index = CalendarEngine::yearIndexOf({c.year.bc, c.year.ad});
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(engine.countLeapDays(index), c.counted);
        expectAnchor(engine.januaryAnchorOf(), c.anchor);
        EXPECT_EQ(engine.leapDayCount(), c.reduced);
        expectAnchor(engine.januaryAnchor(), c.anchor);
        EXPECT_EQ(CalendarEngine::leapFlagOf(index), c.leapFlag);
    }
}

// The index is the astronomical year + 4412 for every kind of answer, a
// negative A.D. answer included (its label is "B.C.", its year B + A).
TEST(YearStages, IndexFollowsTheYearTheReportNames) {
    struct Case {
        YearAnswer year;
        Real index;
    };
    const Case cases[] = {
        {adYear(-5), 4418},     {bcYear(-5), 4418},   {adYear(-3), 4416},
        {adYear(-0.5), 4413.5}, {bcYear(44), 4369},   {adYear(139), 4551},
        {adYear(0.5), 4412.5},  {bcYear(4299.5), 113.5}, {adYear(-40000), 44413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.year));
        EXPECT_EQ(CalendarEngine::yearIndexOf({c.year.bc, c.year.ad}), c.index);
    }
}

// Every count 0..365 and every row boundary of the anchor, reached through the
// count of index 4X + 1 (whose years before it hold exactly X leap years).
TEST(YearStages, AnchorOfEveryCountUpTo365) {
    for (long count = 0; count <= 365; ++count) {
        SCOPED_TRACE("count " + std::to_string(count));
        CalendarEngine engine;
        engine.countLeapDays(static_cast<Real>(4 * count + 1));
        expectAnchor(engine.januaryAnchorOf(), anchorAfter(count));
        EXPECT_EQ(engine.leapDayCount(), count);
    }
    struct Boundary {
        long count;
        JanuaryAnchor anchor;
    };
    const Boundary boundaries[] = {
        {0, {5, 4}},    {26, {5, 30}},  {27, {6, 1}},   {236, {12, 30}}, {237, {13, 1}},
        {241, {13, 5}}, {242, {1, 1}},  {361, {4, 30}}, {362, {5, 1}},   {365, {5, 4}},
    };
    for (const Boundary& b : boundaries) {
        SCOPED_TRACE("boundary count " + std::to_string(b.count));
        CalendarEngine engine;
        engine.countLeapDays(static_cast<Real>(4 * b.count + 1));
        expectAnchor(engine.januaryAnchorOf(), b.anchor);
    }
}

// The row chain is read off the closed form (123 + count) mod 365. Through
// the chain every whole count gives the closed form's date, and a count
// between two whole ones belongs with the one above it (exclusive lower,
// inclusive upper bounds): 26.5 is month 6, day 0.5. The first row has no
// lower bound.
TEST(YearStages, AnchorChainAgreesWithTheClosedForm) {
    for (long count = 0; count <= 365; ++count) {
        SCOPED_TRACE("count " + std::to_string(count));
        expectAnchor(detail::anchorForLeapDays(static_cast<Real>(count)), anchorAfter(count));
        for (const float below : {0.5f, 0.25f, 0x1p-14f}) {
            const JanuaryAnchor above = anchorAfter(count == 0 ? 1 : count);
            const Real fraction = count == 0 ? -below : static_cast<float>(count) - below;
            const JanuaryAnchor expected = count == 0 ? JanuaryAnchor{5, 4 - below}
                                                      : JanuaryAnchor{above.month, test::flt(above.day) - below};
            expectAnchor(detail::anchorForLeapDays(fraction), expected);
        }
    }
}

TEST(YearStages, LargerCountsReduceInto1To365) {
    struct Case {
        long count;
        Real reduced;
        JanuaryAnchor anchor;
    };
    const Case cases[] = {{366, 1, {5, 5}}, {730, 365, {5, 4}}, {731, 1, {5, 5}}, {1137, 42, {6, 16}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        CalendarEngine engine;
        engine.countLeapDays(static_cast<Real>(4 * c.count + 1));
        expectAnchor(engine.januaryAnchorOf(), c.anchor);
        EXPECT_EQ(engine.leapDayCount(), c.reduced);
    }
}

// Without a reset the next count adds onto the reduced count; the reset
// brings it back to 0.
TEST(YearStages, CountCarriesOverUntilReset) {
    CalendarEngine engine;
    engine.countLeapDays(4551);  // 139 A.D.: 1137, reduced to 42
    engine.januaryAnchorOf();
    EXPECT_EQ(engine.countLeapDays(4551), 42 + 1137);
    expectAnchor(engine.januaryAnchorOf(), anchorAfter(1179));
    EXPECT_EQ(engine.leapDayCount(), 84);
    engine.resetLeapDayCount();
    EXPECT_EQ(engine.leapDayCount(), 0);
    EXPECT_EQ(engine.countLeapDays(4551), 1137);
}

// The count needs no pass per year, yet equals the year-by-year count for
// every index at which that count ends: whole and fractional indices, after
// a carried-over count, and up to the largest index single precision can
// still count through (B.C. answer -16772804, N = 2^24 - 1).
TEST(YearStages, CountEqualsTheYearByYearCount) {
    std::vector<Real> indices;
    const int stride = test::emulatorStride(7, "indices counted year by year");
    for (int index = -3; index <= 7000; index += stride) indices.push_back(static_cast<Real>(index));
    for (int index = 0; index <= 7000; index += 37) {
        for (const Real fraction : {0.25f, 0.5f, 0.75f}) indices.push_back(index + fraction);
    }
    indices.push_back(CalendarEngine::yearIndexOf({-16772804, 0}));  // 2^24
    indices.push_back(8388609.5f);                                  // 2^23 + 1.5
    for (const Real start : {0.0f, 1.0f, 42.0f, 365.0f}) {
        for (const Real index : indices) {
            SCOPED_TRACE("start " + std::to_string(test::flt(start)) + ", index " + std::to_string(test::flt(index)));
            if (start != 0 && index > 7000) continue;  // one long count of each is enough
            const LongCount expected = countYearByYear(start, index);
            CalendarEngine engine;
            if (start != 0) {
                engine.countLeapDays(4 * start + 1);
                engine.januaryAnchorOf();
            }
            ASSERT_EQ(engine.countLeapDays(index), expected.accumulator);
            const JanuaryAnchor anchor = engine.januaryAnchorOf();
            ASSERT_EQ(engine.leapDayCount(), expected.reduced);
            ASSERT_EQ(anchor.month, anchorAfter(static_cast<long>(expected.reduced)).month);
            ASSERT_EQ(anchor.day, anchorAfter(static_cast<long>(expected.reduced)).day);
        }
    }
}

// Far beyond the accepted years the year index is stored rounded, and the
// date is that of the year the stored index names: the leap years before it
// are counted exactly (the stored count is the exact count, rounded once),
// the count is reduced exactly, and with them the Julian month and day of
// every Egyptian date are those of first principles. The conversion gives
// them too, unless its day number leaves the range of Real.
void expectTheJulianDatesOfTheYearOfTheStoredIndex(YearAnswer year, const std::vector<RealEgyptianDate>& dates) {
    SCOPED_TRACE(describe(year));
    const Real index = CalendarEngine::yearIndexOf({year.bc, year.ad});
    ASSERT_GE(index, 2);
    const oracle::Whole128 exactIndex = oracle::wholeValueOf(test::flt(index));
    const oracle::Whole128 leapYears = (exactIndex - 1) / 4;
    const long reduced = leapYears <= 365 ? static_cast<long>(leapYears) : static_cast<long>((leapYears - 1) % 365) + 1;
    for (const RealEgyptianDate& date : dates) {
        SCOPED_TRACE(describe(date.month, date.day, year));
        CalendarEngine engine;
        ASSERT_EQ(engine.countLeapDays(index), static_cast<float>(leapYears));
        const JanuaryAnchor anchor = engine.januaryAnchorOf();
        ASSERT_EQ(engine.leapDayCount(), reduced);
        expectAnchor(anchor, anchorAfter(reduced));
        engine.julianMonthDayOf(CalendarEngine::dayOffsetOf(date, anchor),
                                CalendarEngine::monthEndsFor(CalendarEngine::leapFlagOf(index)));
        const oracle::CalendarDate expected = oracle::julianDateInYearOfIndex(
            static_cast<int>(date.month), static_cast<int>(date.day), exactIndex);
        ASSERT_EQ(engine.julianMonth(), expected.month);
        ASSERT_EQ(engine.julianDay(), expected.day);
        try {
            const ConversionResult r = convertAnswers(engine, date.month, date.day, year.bc, year.ad);
            ASSERT_EQ(r.julian.month, expected.month);
            ASSERT_EQ(r.julian.day, expected.day);
            ASSERT_EQ(r.julianMonthText, julianMonthName[static_cast<std::size_t>(expected.month) - 1]);
        } catch (const RealOverflow&) {
            ASSERT_GT(index, 9e35f);  // only there does the day number leave Real
        }
    }
}

std::vector<RealEgyptianDate> everyEgyptianDate() {
    std::vector<RealEgyptianDate> dates;
    test::forEveryEgyptianDate(
        [&dates](int month, int day) { dates.push_back({static_cast<Real>(month), static_cast<Real>(day)}); });
    return dates;
}

TEST(FarYears, NamedCasesGiveTheirJulianDates) {
    struct Case {
        YearAnswer year;
        Real index;
        Real julianMonth;
        Real julianDay;
    };
    const Case cases[] = {
        {bcYear(-20000000), 20004412, 1, 6},   // 20,000,000 A.D., a leap year
        {bcYear(-16777000), 16781412, 7, 19},  // 16,777,000 A.D.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.year));
        EXPECT_EQ(CalendarEngine::yearIndexOf({c.year.bc, c.year.ad}), c.index);
        CalendarEngine engine;
        const ConversionResult r = convertAnswers(engine, 1, 1, c.year.bc, c.year.ad);
        EXPECT_EQ(r.julian.month, c.julianMonth);
        EXPECT_EQ(r.julian.day, c.julianDay);
    }
}

// Every Egyptian date at the magnitudes where single precision first steps
// by 2, by 4 and by 8, and where a 64-bit significand no longer holds the
// index, and at the largest answers.
TEST(FarYears, EveryDateOfFarYearsIsTheDateOfFirstPrinciples) {
    const std::vector<RealEgyptianDate> dates = everyEgyptianDate();
    for (const Real answer : {-16772804.0f, -16772805.0f, -16777000.0f, -20000000.0f, -33550024.0f,
                              -33554433.0f, -67108864.0f, -0x1p64f, -0x1.000002p64f, -1e30f, -9.2e35f,
                              -FLT_MAX}) {
        expectTheJulianDatesOfTheYearOfTheStoredIndex(bcYear(answer), dates);
        expectTheJulianDatesOfTheYearOfTheStoredIndex(adYear(answer), dates);
    }
}

// Random Egyptian dates in random years of every binary magnitude from 2^24
// to 2^127, named by a negative answer of either kind and, for the engine
// alone, by a positive A.D. answer.
TEST(FarYears, RandomDatesAtEveryMagnitudeAreTheDatesOfFirstPrinciples) {
    std::mt19937_64 random(20260101);
    const std::vector<RealEgyptianDate> dates = everyEgyptianDate();
    for (int magnitude = 24; magnitude <= 127; ++magnitude) {
        for (int draw = 0; draw < 8; ++draw) {
            const auto significand = static_cast<float>((1u << 23) | (random() & 0x7FFFFFu));  // [2^23, 2^24)
            const float answer = std::ldexp(significand, magnitude - 23);
            std::vector<RealEgyptianDate> some;
            for (int k = 0; k < 6; ++k) some.push_back(dates[random() % dates.size()]);
            for (const YearAnswer year : {bcYear(-answer), adYear(-answer), adYear(answer)}) {
                expectTheJulianDatesOfTheYearOfTheStoredIndex(year, some);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Day offset, month ends, Julian month and day

// Each month end is the day offset of the month's last day in a real Julian
// year, walked day by day through the oracle's calendar: common and leap
// years, among them century years that the Gregorian rule would make common.
TEST(JulianStages, MonthEndsAreTheLastDaysOfTheMonthsOfJulianYears) {
    for (const auto& [year, leapFlag] : {std::pair{1, 0}, {4, 1}, {100, 1}, {1583, 0}, {1900, 1}, {-746, 0}}) {
        SCOPED_TRACE("astronomical year " + std::to_string(year));
        const std::int64_t januaryFirst = oracle::julianJanuaryFirst(year);
        MonthEndTable ends{};
        for (int offset = 0; offset < 366; ++offset) {
            const oracle::CalendarDate date = oracle::julianFromDayNumber(januaryFirst + offset);
            if (date.year == year) ends[static_cast<std::size_t>(date.month) - 1] = offset;  // the last one seen
        }
        EXPECT_EQ(CalendarEngine::leapFlagOf(year + 4412), leapFlag);
        EXPECT_EQ(CalendarEngine::monthEndsFor(leapFlag), ends);
    }
}

struct JulianCase {
    Real month;
    Real day;
    YearAnswer year;
    JanuaryAnchor anchor;
    Real offset;
    Real leapFlag;
    Real julianMonth;
    Real julianDay;
};

const JulianCase julianCases[] = {
    {1, 1, adYear(139), {6, 16}, 200, 0, 7, 20},
    {1, 1, bcYear(747), {11, 10}, 56, 0, 2, 26},
    {13, 1, bcYear(747), {11, 10}, 51, 0, 2, 21},
    {13, 2, bcYear(747), {11, 10}, 52, 0, 2, 22},
    {13, 3, bcYear(747), {11, 10}, 53, 0, 2, 23},
    {13, 4, bcYear(747), {11, 10}, 54, 0, 2, 24},
    {13, 5, bcYear(747), {11, 10}, 55, 0, 2, 25},
    {13, 1, adYear(139), {6, 16}, 195, 0, 7, 15},
    {13, 5, adYear(139), {6, 16}, 199, 0, 7, 19},
    {12, 30, adYear(139), {6, 16}, 194, 0, 7, 14},
    {1, 30, adYear(139), {6, 16}, 229, 0, 8, 18},
    {6, 30, bcYear(1), {5, 11}, 49, 1, 2, 19},
    {4, 15, adYear(1), {5, 12}, 338, 0, 12, 5},
    {4, 15, adYear(4), {5, 12}, 338, 1, 12, 4},
    {6, 1, adYear(1), {5, 12}, 19, 0, 1, 20},
    {1, 1, bcYear(4299), {6, 2}, 214, 0, 8, 3},
    {1, 1, adYear(2199), {11, 16}, 50, 0, 2, 20},
    {9, 26, adYear(2000), {9, 26}, 0, 1, 1, 1},  // also December 31: January 1 wins
    {9, 25, adYear(2000), {9, 26}, 364, 1, 12, 30},
    {9, 27, adYear(2000), {9, 26}, 1, 1, 1, 2},
    {9, 25, adYear(1999), {9, 26}, 364, 0, 12, 31},
    {5, 8, adYear(1), {5, 12}, 361, 0, 12, 28},
    // 920 A.D. counts 1332 leap days, reduced to 237: January 1 is 13/1.
    {13, 1, adYear(920), {13, 1}, 0, 1, 1, 1},
    {1, 1, adYear(920), {13, 1}, 5, 1, 1, 6},
    {12, 30, adYear(920), {13, 1}, 364, 1, 12, 30},
    // Fractional answers, each step rounded to single precision.
    {2.5, 10, adYear(1000), {1, 16}, 39, 1, 2, 9},
    {3, 10.5, adYear(1000), {1, 16}, 54.5, 1, 2, 24.5},
    {6.5, 1, adYear(139), {6, 16}, 0, 0, 1, 1},
    {3, 10, bcYear(100.5), {4, 16}, 329, 0, 11, 26},
    // Offsets past November's end belong to December, without upper bound.
    {6, 15.5, adYear(139), {6, 16}, 364.5, 0, 12, 31.5},
    {5.9f, 30, adYear(139), {6, 16}, 376, 0, 12, 43},
};

TEST(JulianStages, ReferenceDatesGiveOffsetLeapFlagAndJulianDate) {
    for (const JulianCase& c : julianCases) {
        SCOPED_TRACE(describe(c.month, c.day, c.year));
        CalendarEngine engine;
        const Real index = CalendarEngine::yearIndexOf({c.year.bc, c.year.ad});
        engine.countLeapDays(index);
        const JanuaryAnchor anchor = engine.januaryAnchorOf();
        expectAnchor(anchor, c.anchor);
        const Real offset = CalendarEngine::dayOffsetOf({c.month, c.day}, anchor);
        EXPECT_EQ(offset, c.offset);
        const Real flag = CalendarEngine::leapFlagOf(index);
        EXPECT_EQ(flag, c.leapFlag);
        engine.julianMonthDayOf(offset, CalendarEngine::monthEndsFor(flag));
        EXPECT_EQ(engine.julianMonth(), c.julianMonth);
        EXPECT_EQ(engine.julianDay(), c.julianDay);

        // The whole conversion reports the same Julian date and its name, and
        // the cells keep that date: the Gregorian stage stores nothing there.
        const ConversionResult r = convertAnswers(engine, c.month, c.day, c.year.bc, c.year.ad);
        EXPECT_EQ(r.julian.month, c.julianMonth);
        EXPECT_EQ(r.julian.day, c.julianDay);
        EXPECT_EQ(engine.julianMonth(), c.julianMonth);
        EXPECT_EQ(engine.julianDay(), c.julianDay);
        EXPECT_EQ(r.julianMonthText, julianMonthName[static_cast<std::size_t>(c.julianMonth) - 1]);
    }
}

// The month chain: January has no lower bound, December no upper bound, and
// each month runs from just past the previous end up to its own end.
TEST(JulianStages, EveryOffsetLandsInAMonth) {
    struct Case {
        Real offset;
        Real leapFlag;
        Real month;
        Real day;
    };
    const Case cases[] = {
        {-5, 0, 1, -4},     {0, 0, 1, 1},        {30, 0, 1, 31},    {30.5, 0, 2, 0.5},
        {58, 0, 2, 28},     {59, 0, 3, 1},       {59, 1, 2, 29},    {60, 1, 3, 1},
        {333, 0, 11, 30},   {333.5, 0, 12, 0.5}, {364, 0, 12, 31},  {364.5, 0, 12, 31.5},
        {365, 1, 12, 31},   {365.5, 1, 12, 31.5}, {376, 0, 12, 43}, {1000, 1, 12, 666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(test::flt(c.offset)) + ", leap " + std::to_string(test::flt(c.leapFlag)));
        CalendarEngine engine;
        engine.julianMonthDayOf(c.offset, CalendarEngine::monthEndsFor(c.leapFlag));
        EXPECT_EQ(engine.julianMonth(), c.month);
        EXPECT_EQ(engine.julianDay(), c.day);
    }
}

// The parts of an offset: the rest of the anchor month (30 or, in the
// epagomenal days, 5 days), the whole months between, round the year end
// with or without the epagomenal days, and the days into the entered month.
TEST(JulianStages, DayOffsetAcrossMonthsAndTheYearEnd) {
    struct Case {
        RealEgyptianDate date;
        JanuaryAnchor anchor;
        Real offset;
    };
    const Case cases[] = {
        {{5, 10}, {5, 4}, 6},       {{5, 3}, {5, 4}, 364},     {{5, 4}, {5, 4}, 0},
        {{6, 1}, {5, 4}, 27},       {{4, 30}, {5, 4}, 361},    {{13, 5}, {5, 4}, 241},
        {{1, 1}, {13, 3}, 3},       {{12, 30}, {13, 3}, 362},  {{13, 1}, {12, 30}, 1},
        {{13, 2}, {13, 3}, 364},    {{13, 5.5f}, {13, 5}, 0.5},
        // 5.9 - 6 is stored as -0.0999999, and (d + 11) * 30 + 5 as 332.
        {{5.9f, 30}, {6, 16}, 376}, {{12.5, 1}, {13, 3}, 348}, {{2.5, 10}, {1, 16}, 39},
        // The smallest month above 1: d = -12 + 2^-23 is stored as -12, so R2 is 0.
        {{0x1.000002p0f, 1}, {13, 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Egyptian " + std::to_string(test::flt(c.date.month)) + "/" + std::to_string(test::flt(c.date.day)) +
                     " from anchor " + std::to_string(test::flt(c.anchor.month)) + "/" + std::to_string(test::flt(c.anchor.day)));
        EXPECT_EQ(CalendarEngine::dayOffsetOf(c.date, c.anchor), c.offset);
    }
}

// ---------------------------------------------------------------------------
// Day number, Gregorian date, labels and month texts

struct GregorianCase {
    Real month;
    Real day;
    YearAnswer year;
    Real julianMonth;
    Real julianDay;
    Real dayNumber;
    Real gregorianMonth;
    Real gregorianDay;
    Real gregorianYear;
    EraLabel gregorianEra;
};

const GregorianCase gregorianCases[] = {
    {1, 1, adYear(139), 7, 20, 1772028, 7, 19, 139, EraLabel::AD},
    {1, 1, bcYear(747), 2, 26, 1448638, 2, 18, 747, EraLabel::BC},
    {1, 1, bcYear(4299), 8, 3, 151428, 6, 30, 4299, EraLabel::BC},
    {1, 1, adYear(2199), 2, 20, 2524293, 3, 6, 2199, EraLabel::AD},
    {12, 30, adYear(2199), 2, 14, 2524287, 2, 28, 2199, EraLabel::AD},
    {4, 15, adYear(1600), 10, 31, 2305762, 11, 10, 1600, EraLabel::AD},
    {4, 15, adYear(1700), 10, 6, 2342262, 10, 17, 1700, EraLabel::AD},
    {4, 15, adYear(2000), 7, 23, 2451762, 8, 5, 2000, EraLabel::AD},
    {3, 20, adYear(1582), 10, 11, 2299167, 10, 21, 1582, EraLabel::AD},
    {5, 28, adYear(1582), 12, 18, 2299235, 12, 28, 1582, EraLabel::AD},
    {5, 12, adYear(1), 1, 1, 1721424, 12, 30, 1, EraLabel::BC},  // year value 0
    {5, 13, adYear(1), 1, 2, 1721425, 12, 31, 1, EraLabel::BC},
    {5, 11, bcYear(1), 1, 1, 1721058, 12, 30, 2, EraLabel::BC},
    {9, 25, adYear(1999), 12, 31, 2451557, 1, 13, 2000, EraLabel::AD},
    {9, 25, adYear(2000), 12, 30, 2451922, 1, 12, 2001, EraLabel::AD},
    // Both kinds of negative answer name 6 A.D.
    {1, 1, bcYear(-5), 8, 22, 1723483, 8, 20, 6, EraLabel::AD},
    {1, 1, adYear(-5), 8, 22, 1723483, 8, 20, 6, EraLabel::AD},
    // Fractions carry through the day number into the Gregorian day.
    {3, 10.5, adYear(1000), 2, 24.5, 2086362.5, 3, 1.5, 1000, EraLabel::AD},
    {3, 10, bcYear(100.5), 11, 26, 1685045.5, 5, 25.5, 100, EraLabel::BC},
    {6, 15.5, adYear(139), 12, 31.5, 1772192.5, 12, 30.5, 139, EraLabel::AD},
    {5.9f, 30, adYear(139), 12, 43, 1772204, 1, 11, 140, EraLabel::AD},  // Julian Jan 12, 140
};

TEST(GregorianStages, ReferenceDatesGiveDayNumberGregorianDateAndLabels) {
    for (const GregorianCase& c : gregorianCases) {
        SCOPED_TRACE(describe(c.month, c.day, c.year));
        CalendarEngine engine;
        const ConversionResult r = convertAnswers(engine, c.month, c.day, c.year.bc, c.year.ad);
        EXPECT_EQ(r.egyptian.month, c.month);
        EXPECT_EQ(r.egyptian.day, c.day);
        EXPECT_EQ(r.julian.month, c.julianMonth);
        EXPECT_EQ(r.julian.day, c.julianDay);
        EXPECT_EQ(r.julian.year, c.year.bc + c.year.ad);
        EXPECT_EQ(r.julian.era, eraLabelOf({c.year.bc, c.year.ad}));
        EXPECT_EQ(engine.julianDayNumber(), c.dayNumber);
        EXPECT_EQ(r.gregorian.month, c.gregorianMonth);
        EXPECT_EQ(r.gregorian.day, c.gregorianDay);
        EXPECT_EQ(r.gregorian.gregorianYearNumber, c.gregorianYear);
        EXPECT_EQ(r.gregorian.era, c.gregorianEra);
        EXPECT_EQ(r.gregorianMonthText, julianMonthName[static_cast<std::size_t>(c.gregorianMonth) - 1]);
    }
}

// The day numbers of the reference dates, whole and fractional, are those of
// an independent count of days.
TEST(GregorianStages, ReferenceDayNumbersAgreeWithAnIndependentCount) {
    for (const GregorianCase& c : gregorianCases) {
        if (std::trunc(test::flt(c.month)) != c.month || std::trunc(test::flt(c.day)) != c.day ||
            std::trunc(test::flt(c.year.bc)) != c.year.bc) {
            continue;
        }
        SCOPED_TRACE(describe(c.month, c.day, c.year));
        const long year = c.year.ad > 0 ? static_cast<long>(c.year.ad)
                                        : 1 - static_cast<long>(Real(c.year.bc + c.year.ad));
        const auto expected = oracle::egyptianDateIn(static_cast<int>(c.month), static_cast<int>(c.day), year);
        EXPECT_EQ(expected.dayNumber, static_cast<long>(c.dayNumber));
    }
}

// The era factors through both of their uses: the entered year of either
// label to the astronomical year, and the Gregorian year value back to a
// label and a positive year number. For years of either label, negative
// ones too, Julian January 1 and December 31 give the oracle's Gregorian
// dates, and n B.C. the same date as 1 - n A.D.
TEST(GregorianStages, EraFactorsGiveTheAstronomicalYearAndTheYearNumber) {
    for (int n = -4500; n <= 4500; ++n) {
        for (const EraLabel era : {EraLabel::AD, EraLabel::BC}) {
            const int astronomicalYear = era == EraLabel::AD ? n : 1 - n;
            for (const std::pair<int, int>& monthAndDay : {std::pair{1, 1}, {12, 31}}) {
                const int month = monthAndDay.first;
                const int day = monthAndDay.second;
                const RealGregorianDate g = CalendarEngine::julianToGregorian(month, day, n, era);
                const std::int64_t dayNumber = oracle::julianJanuaryFirst(astronomicalYear) +
                                               (month == 1 ? 0 : oracle::julianJanuaryFirst(astronomicalYear + 1) -
                                                                     oracle::julianJanuaryFirst(astronomicalYear) - 1);
                const oracle::CalendarDate expected = oracle::gregorianFromDayNumber(dayNumber);
                const bool ad = expected.year > 0;
                const auto where = [&] {
                    return "Julian " + std::to_string(month) + "/" + std::to_string(day) + ", " + std::to_string(n) +
                           " " + std::string(eraLabelText(era));
                };
                ASSERT_EQ(g.month, expected.month) << where();
                ASSERT_EQ(g.day, expected.day) << where();
                ASSERT_EQ(g.era, ad ? EraLabel::AD : EraLabel::BC) << where();
                ASSERT_EQ(g.gregorianYearNumber, static_cast<Real>(ad ? expected.year : 1 - expected.year)) << where();
            }
        }
        const RealGregorianDate bc = CalendarEngine::julianToGregorian(3, 1, n, EraLabel::BC);
        const RealGregorianDate ad = CalendarEngine::julianToGregorian(3, 1, 1 - n, EraLabel::AD);
        ASSERT_TRUE(bc.month == ad.month && bc.day == ad.day && bc.gregorianYearNumber == ad.gregorianYearNumber &&
                    bc.era == ad.era)
            << n << " B.C.";
    }
}

// ---------------------------------------------------------------------------
// Month texts and conversions that must not lean on the previous one

TEST(MonthTexts, OnlyAnExactRowNumberNamesAMonth) {
    struct Case {
        Real number;
        std::string_view egyptian;
        std::string_view julian;
    };
    const Case cases[] = {
        {1, "I Akhet (Thoth)", "January"},
        {12, "IV Shemu (Mesore)", "December"},
        {13, "The 5 Epagomenal Days", ""},
        {0, "", ""},
        {-1, "", ""},
        {1.5, "", ""},
        {12.999999f, "", ""},
        {13.5, "", ""},
        {14, "", ""},
        {1e30f, "", ""},
        {std::numeric_limits<Real>::quiet_NaN(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("month number " + std::to_string(test::flt(c.number)));
        EXPECT_EQ(monthNameOfReal(c.number, egyptianMonthName), c.egyptian);
        EXPECT_EQ(monthNameOfReal(c.number, julianMonthName), c.julian);
    }
}

// A fractional month answer names no Egyptian month, whatever came before.
TEST(MonthTexts, FractionalEgyptianMonthHasNoName) {
    CalendarEngine engine;
    EXPECT_EQ(convertAnswers(engine, 2.5, 10, 0, 1000).egyptianMonthText, "");
    EXPECT_EQ(convertAnswers(engine, 3, 10, 0, 1000).egyptianMonthText, "III Akhet (Hathyr)");
    const ConversionResult r = convertAnswers(engine, 2.5, 10, 0, 1000);
    EXPECT_EQ(r.egyptianMonthText, "");
    EXPECT_EQ(engine.egyptianMonthText(), "");
    EXPECT_EQ(r.julianMonthText, "February");
}

// Far beyond the accepted years single precision cannot hold the day number
// exactly, and the breakdown can give a Gregorian month that is no month:
// it has no name, even right after a conversion that named one.
TEST(MonthTexts, GregorianMonthOutsideTheYearHasNoName) {
    CalendarEngine engine;
    EXPECT_EQ(convertAnswers(engine, 1, 1, 0, 139).gregorianMonthText, "July");
    const ConversionResult r = convertAnswers(engine, 1, 1, -1e30f, 0);
    EXPECT_FALSE(r.gregorian.month >= 1 && r.gregorian.month <= 12 &&
                 std::trunc(test::flt(r.gregorian.month)) == r.gregorian.month);
    EXPECT_EQ(r.gregorianMonthText, "");
    EXPECT_EQ(engine.gregorianMonthText(), "");
}

// An offset past December's end must not pick up a month and day that an
// earlier conversion left in the engine, nor a fractional month an earlier
// name: each conversion gives the same result after any other as on a fresh
// engine.
TEST(SelfContainedConversions, ResultDoesNotDependOnThePreviousConversion) {
    struct Answers {
        Real month;
        Real day;
        YearAnswer year;
    };
    const Answers fractional[] = {
        {6, 15.5, adYear(139)}, {5.9f, 30, adYear(139)}, {2.5, 10, adYear(1000)}, {6.5, 1, adYear(139)}};
    const Answers before[] = {{1, 1, adYear(139)}, {13, 5, bcYear(4299)}, {12, 30, adYear(2199)}};
    for (const Answers& a : fractional) {
        SCOPED_TRACE(describe(a.month, a.day, a.year));
        CalendarEngine fresh;
        const ConversionResult expected = convertAnswers(fresh, a.month, a.day, a.year.bc, a.year.ad);
        for (const Answers& b : before) {
            SCOPED_TRACE("after " + describe(b.month, b.day, b.year));
            CalendarEngine engine;
            convertAnswers(engine, b.month, b.day, b.year.bc, b.year.ad);
            const ConversionResult r = convertAnswers(engine, a.month, a.day, a.year.bc, a.year.ad);
            EXPECT_EQ(r.julian.month, expected.julian.month);
            EXPECT_EQ(r.julian.day, expected.julian.day);
            EXPECT_EQ(r.julianMonthText, expected.julianMonthText);
            EXPECT_EQ(r.egyptianMonthText, expected.egyptianMonthText);
            EXPECT_EQ(r.gregorian.month, expected.gregorian.month);
            EXPECT_EQ(r.gregorian.day, expected.gregorian.day);
            EXPECT_EQ(r.gregorian.gregorianYearNumber, expected.gregorian.gregorianYearNumber);
            EXPECT_EQ(r.gregorian.era, expected.gregorian.era);
            EXPECT_EQ(r.gregorianMonthText, expected.gregorianMonthText);
        }
    }
}

// ---------------------------------------------------------------------------
// Extreme year answers

// Of all the values a conversion stores, only the day number grows faster
// than the year (365.25 times the March-based year), and it is the one that
// leaves the range of Real, from about 9.3E35 years on. Every stage before
// the Gregorian conversion holds for any answer the checks let through, and
// when the conversion fails, the day number is where: nothing of it or after
// it (the day number, the Gregorian label's factors, the month text) has
// been stored.
TEST(ExtremeYears, OnlyTheDayNumberLeavesTheRangeOfReal) {
    struct Case {
        Real answer;
        bool overflows;
    };
    const Case cases[] = {
        {-FLT_MAX, true}, {-1e38f, true},  {-1e37f, true},  {-1e36f, true},      {-9.4e35f, true},
        {-9.2e35f, false}, {-1e35f, false}, {-1e30f, false}, {-16772804, false}, {-20000000, false},
    };
    std::vector<RealEgyptianDate> dates = everyEgyptianDate();
    for (const RealEgyptianDate fractional : {RealEgyptianDate{1.5, 15.5}, RealEgyptianDate{12.99f, 30}, RealEgyptianDate{13, 4.5}}) {
        dates.push_back(fractional);
    }

    CalendarEngine engine;
    for (const Case& c : cases) {
        for (const YearAnswer year : {bcYear(c.answer), adYear(c.answer)}) {
            SCOPED_TRACE(describe(year));
            const EraLabel era = eraLabelOf({year.bc, year.ad});
            const Real entered = year.bc + year.ad;
            for (const RealEgyptianDate& date : dates) {
                // A conversion that succeeds leaves a day number and the factors
                // of its Gregorian label ("A.D.") behind.
                convertAnswers(engine, 1, 1, 0, 139);
                const Real dayNumberBefore = engine.julianDayNumber();

                engine.resetLeapDayCount();
                const auto stagesBeforeTheGregorianDate = [&] {
                    const Real index = CalendarEngine::yearIndexOf({year.bc, year.ad});
                    engine.countLeapDays(index);
                    const JanuaryAnchor anchor = engine.januaryAnchorOf();
                    const Real offset = CalendarEngine::dayOffsetOf(date, anchor);
                    const Real flag = CalendarEngine::leapFlagOf(index);
                    engine.julianMonthDayOf(offset, CalendarEngine::monthEndsFor(flag));
                };
                ASSERT_NO_THROW(stagesBeforeTheGregorianDate());
                if (c.overflows) {
                    ASSERT_THROW(CalendarEngine::julianToGregorian(engine.julianMonth(), engine.julianDay(), entered, era),
                                 RealOverflow);
                    ASSERT_THROW(convertAnswers(engine, date.month, date.day, year.bc, year.ad), RealOverflow);
                    ASSERT_EQ(engine.julianDayNumber(), dayNumberBefore);
                    ASSERT_EQ(engine.gregorianMonthText(), "July");
                } else {
                    RealGregorianDate g;
                    ASSERT_NO_THROW(g = CalendarEngine::julianToGregorian(engine.julianMonth(), engine.julianDay(),
                                                                          entered, era));
                    ASSERT_TRUE(std::isfinite(test::flt(g.day)) && std::isfinite(test::flt(g.month)) &&
                                std::isfinite(test::flt(g.gregorianYearNumber)));
                    ASSERT_NO_THROW(convertAnswers(engine, date.month, date.day, year.bc, year.ad));
                    ASSERT_TRUE(std::isfinite(test::flt(engine.julianDayNumber())));
                    ASSERT_GE(engine.julianDayNumber(), 365 * (static_cast<double>(-c.answer) - 1));
                }
            }
        }
    }
}

}  // namespace
}  // namespace kovra
