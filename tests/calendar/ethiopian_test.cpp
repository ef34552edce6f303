// The Ethiopian calendar against first principles, against the Alexandrian
// calendar shifted by the distance of the epochs, and against Calendrical
// Calculations' sample (calendar/data/sources.md#the-ethiopian-calendar).
#include <gtest/gtest.h>

#include <cstdint>

#include "calendar/calendars.hpp"
#include "calendar/ethiopian.hpp"
#include "calendar/years.hpp"
#include "calendar_walk.hpp"  // dateText
#include "support/egyptian_oracle.hpp"

namespace kovra {
namespace {

using calendar::CalendarDate;
using calendar::CalendarId;
using calendar::DayNumber;

const DayNumber firstDay = oracle::julianJanuaryFirst(-4299);
const DayNumber lastDay = oracle::julianJanuaryFirst(2201) - 1;

// Its walk from first principles is with the others (family_test.cpp).

TEST(Ethiopian, IsTheAlexandrianYearShiftedByTheEpochs) {
    // 1 Meskerem 1 and 1 Thoth of AM 1 lie 276 fixed years of 365.25 days apart.
    EXPECT_EQ(calendar::firstThothOfDiocletian - calendar::firstMeskeremOfIncarnation, 276 / 4 * 1461);
    for (DayNumber day = firstDay; day <= lastDay; ++day) {
        const CalendarDate ethiopian = calendar::dateInCalendar(CalendarId::Ethiopian, day);
        const CalendarDate alexandrian = calendar::dateInCalendar(CalendarId::Alexandrian, day);
        if (ethiopian != CalendarDate{alexandrian.year + 276, alexandrian.month, alexandrian.day}) {
            FAIL() << "day number " << day << ": Ethiopian " << test::dateText(ethiopian) << ", Alexandrian "
                   << test::dateText(alexandrian);
        }
    }
}

TEST(Ethiopian, CalendricalCalculationsSampleAndEras) {
    // R.D. 710347 is Ethiopian 1938-03-03; the day number of R.D. d is d + 1721425.
    EXPECT_EQ(calendar::dateInCalendar(CalendarId::Ethiopian, 710347 + 1721425), (CalendarDate{1938, 3, 3}));
    EXPECT_EQ(calendar::firstMeskeremOfIncarnation, 1724221);
    EXPECT_EQ(calendar::firstMeskeremOfIncarnation - 1721425, 2796);  // R.D. of ethiopic-epoch
    // Amete Alem is Amete Mihret + 5500.
    EXPECT_EQ(calendar::ownYearOf(CalendarId::Ethiopian, {7517, calendar::Era::AmeteAlem}), 2017);
    EXPECT_EQ(calendar::ownYearOf(CalendarId::Ethiopian, {2017, calendar::Era::AmeteMihret}), 2017);
    EXPECT_EQ(calendar::calendarOfEra(calendar::Era::AmeteAlem), CalendarId::Ethiopian);
}

TEST(Ethiopian, NamesInEveryForm) {
    for (int month = 1; month <= 13; ++month) {
        const auto k = static_cast<std::size_t>(month - 1);
        EXPECT_EQ(calendar::ethiopianMonthOfName(calendar::ethiopianMonthName[k]), month);
        EXPECT_EQ(calendar::ethiopianMonthOfName(calendar::ethiopianTransliteration[k]), month);
        EXPECT_EQ(calendar::ethiopianMonthOfName(calendar::ethiopianGeezName[k]), month);
    }
    EXPECT_EQ(calendar::ethiopianMonthOfName("MESKEREM"), 1);
    EXPECT_EQ(calendar::ethiopianMonthOfName("Thoth"), std::nullopt);
}

}  // namespace
}  // namespace kovra
