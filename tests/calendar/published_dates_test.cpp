// The sample dates that Calendrical Calculations publishes (E. M. Reingold and
// N. Dershowitz, Calendrical Calculations, Appendix C, "Sample data"), here
// as restated in the test data of the calendrical JavaScript port
// (github.com/dzucconi/calendrical, its test data file data1.js). Their Julian
// years count 1 B.C. as -1 (no year 0); their Egyptian, Armenian and Coptic
// years count on backwards through 0, as KOVRA's do. JDN = Julian Date + 0.5.
#include <gtest/gtest.h>

#include <cstdint>

#include "calendar/alexandrian.hpp"
#include "calendar/armenian.hpp"
#include "calendar/egyptian.hpp"
#include "calendar/julian.hpp"
#include "calendar/years.hpp"

namespace kovra {
namespace {

struct Ymd {
    std::int64_t year;
    int month;
    int day;
};

struct SampleDate {
    calendar::DayNumber dayNumber;
    int weekday;
    Ymd julian;  // without a year 0
    Ymd egyptian;
    Ymd armenian;
    Ymd coptic;
};

constexpr SampleDate samples[] = {
    {1507232, 0, {-587, 7, 30}, {161, 7, 15}, {-1138, 4, 10}, {-870, 12, 6}},
    {1660038, 3, {-169, 12, 8}, {580, 3, 6}, {-720, 12, 6}, {-451, 4, 12}},
    {1746894, 3, {70, 9, 26}, {818, 2, 22}, {-482, 11, 22}, {-213, 1, 29}},
    {1770642, 0, {135, 10, 3}, {883, 3, 15}, {-417, 12, 15}, {-148, 2, 5}},
    {1892732, 3, {470, 1, 7}, {1217, 9, 15}, {-82, 6, 10}, {186, 5, 12}},
    {1931580, 1, {576, 5, 18}, {1324, 2, 18}, {24, 11, 18}, {292, 9, 23}},
    {1974852, 6, {694, 11, 7}, {1442, 9, 10}, {143, 6, 5}, {411, 3, 11}},
    {2091165, 0, {1013, 4, 19}, {1761, 5, 8}, {462, 2, 3}, {729, 8, 24}},
    {2121510, 0, {1096, 5, 18}, {1844, 6, 28}, {545, 3, 23}, {812, 9, 23}},
    {2155780, 5, {1190, 3, 16}, {1938, 5, 18}, {639, 2, 13}, {906, 7, 20}},
    {2229275, 0, {1391, 6, 4}, {2139, 9, 28}, {840, 6, 23}, {1107, 10, 10}},
    {2245581, 3, {1436, 1, 25}, {2184, 5, 29}, {885, 2, 24}, {1152, 5, 29}},
    {2366979, 0, {1768, 6, 8}, {2517, 1, 2}, {1217, 10, 2}, {1484, 10, 14}},
    {2385649, 1, {1819, 7, 21}, {2568, 2, 27}, {1268, 11, 27}, {1535, 11, 27}},
};

TEST(PublishedDates, SampleDatesOfCalendricalCalculations) {
    for (const SampleDate& s : samples) {
        SCOPED_TRACE(s.dayNumber);
        const calendar::JulianDate julian{s.julian.year < 0 ? s.julian.year + 1 : s.julian.year, s.julian.month,
                                          s.julian.day};
        const calendar::EgyptianDate egyptian{s.egyptian.year, s.egyptian.month, s.egyptian.day};
        const calendar::ArmenianDate armenian{s.armenian.year, s.armenian.month, s.armenian.day};
        const calendar::AlexandrianDate coptic{s.coptic.year, s.coptic.month, s.coptic.day};
        EXPECT_EQ(calendar::weekdayOf(s.dayNumber), s.weekday);
        EXPECT_EQ(calendar::julianDateOf(s.dayNumber), julian);
        EXPECT_EQ(calendar::egyptianDateOf(s.dayNumber), egyptian);
        EXPECT_EQ(calendar::armenianDateOf(s.dayNumber), armenian);
        EXPECT_EQ(calendar::alexandrianDateOf(s.dayNumber), coptic);
        EXPECT_EQ(calendar::dayNumberOf(julian), s.dayNumber);
        EXPECT_EQ(calendar::dayNumberOf(egyptian), s.dayNumber);
        EXPECT_EQ(calendar::dayNumberOf(armenian), s.dayNumber);
        EXPECT_EQ(calendar::dayNumberOf(coptic), s.dayNumber);
    }
}

}  // namespace
}  // namespace kovra
