// The months and days of every calendar, and days named whole, as tables of
// texts and what they mean.
#include <gtest/gtest.h>

#include "reading/day_reader.hpp"
#include "reading/month_reader.hpp"

namespace kovra::command {
namespace {

TEST(MonthAndDayReaders, EgyptianMonths) {
    struct Case {
        std::string_view text;
        int month;
    };
    const Case accepted[] = {{"1", 1},          {"01", 1},           {"13", 13},
                             {"Thoth", 1},      {"thoth", 1},        {"I Akhet (Thoth)", 1},
                             {"i akhet  (THOTH)", 1}, {"Mesore", 12}, {"IV Shemu (Mesore)", 12},
                             {"Pharmouthi", 8}, {"epagomenal", 13},  {"The 5 Epagomenal Days", 13},
                             {"Epagomenal", 13}};
    for (const Case& c : accepted) {
        const Reading<int> month = readEgyptianMonth(c.text);
        ASSERT_TRUE(month.value) << c.text;
        EXPECT_EQ(*month.value, c.month) << c.text;
    }
    for (const std::string_view text : {"0", "14", "", "Akhet", "V Akhet", "Thothx", "July", "-1", "1.0", "Navasard"}) {
        EXPECT_FALSE(readEgyptianMonth(text).value) << text;
    }
    EXPECT_EQ(readEgyptianMonth("14").error,
              "month '14' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal");
}

TEST(MonthAndDayReaders, DaysOfTheirMonth) {
    EXPECT_EQ(readEgyptianDay("30", 12).value, 30);
    EXPECT_EQ(readEgyptianDay("5", 13).value, 5);
    EXPECT_EQ(readEgyptianDay("6", 13).error, "day '6' is not a day of The 5 Epagomenal Days (1 to 5)");
    EXPECT_EQ(readEgyptianDay("31", 1).error, "day '31' is not a day of I Akhet (Thoth) (1 to 30)");
    EXPECT_FALSE(readEgyptianDay("0", 1).value);

    using calendar::CalendarId;
    using calendar::Era;
    const calendar::EraYear y1900{1900, Era::AD};
    EXPECT_EQ(readCalendarDay("29", CalendarId::Julian, y1900, 2).value, 29);
    EXPECT_EQ(readCalendarDay("29", CalendarId::Gregorian, y1900, 2).error,
              "day '29' is not a day of Gregorian February 1900 A.D. (1 to 28)");
    EXPECT_EQ(readCalendarDay("29", CalendarId::Gregorian, {2000, Era::AD}, 2).value, 29);
    // 1 B.C. is a leap year in both calendars, 2 B.C. in neither.
    EXPECT_EQ(readCalendarDay("29", CalendarId::Gregorian, {1, Era::BC}, 2).value, 29);
    EXPECT_FALSE(readCalendarDay("29", CalendarId::Julian, {2, Era::BC}, 2).value);
    EXPECT_FALSE(readCalendarDay("31", CalendarId::Julian, y1900, 4).value);

    EXPECT_EQ(readCalendarMonth("jul").value, 7);
    EXPECT_EQ(readCalendarMonth("September").value, 9);
    EXPECT_EQ(readCalendarMonth("12").value, 12);
    EXPECT_FALSE(readCalendarMonth("13").value);
    // Abbreviations with their point, and September's four letters.
    const struct {
        std::string_view text;
        std::optional<int> month;
    } abbreviations[] = {
        {"Feb.", 2}, {"feb.", 2}, {"Sept.", 9}, {"Sept", 9}, {"SEP.", 9}, {"May.", 5},
        {"July.", std::nullopt}, {"Se.", std::nullopt}, {".", std::nullopt}, {"Feb..", std::nullopt},
    };
    for (const auto& c : abbreviations) EXPECT_EQ(readCalendarMonth(c.text).value, c.month) << c.text;
}

TEST(MonthAndDayReaders, MonthsOfEachCalendar) {
    using calendar::CalendarId;
    struct Case {
        CalendarId calendar;
        std::string_view text;
        int month;  // 0: none
    };
    const Case cases[] = {
        {CalendarId::Egyptian, "II Peret", 6},      {CalendarId::Egyptian, "II prt", 6},
        {CalendarId::Egyptian, "Peret II", 6},      {CalendarId::Egyptian, "2 Peret", 6},
        {CalendarId::Egyptian, "6", 6},             {CalendarId::Egyptian, "Mecheir", 6},
        {CalendarId::Egyptian, "MESHIR", 6},        {CalendarId::Egyptian, "Phamenôth", 7},
        {CalendarId::Egyptian, "Thot", 1},          {CalendarId::Egyptian, "I Akhet", 1},
        {CalendarId::Egyptian, "Epag.", 13},        {CalendarId::Egyptian, "Navasard", 0},
        {CalendarId::Alexandrian, "Thout", 1},      {CalendarId::Alexandrian, "Epagomenai", 13},
        {CalendarId::Alexandrian, "Koiak", 4},      {CalendarId::Armenian, "Navasard", 1},
        {CalendarId::Armenian, "hoṙi", 2},          {CalendarId::Armenian, "Aveliats", 13},
        {CalendarId::Armenian, "13", 13},           {CalendarId::Armenian, "Thoth", 0},
        {CalendarId::Armenian, "14", 0},
    };
    for (const Case& c : cases) {
        const Reading<int> month = readMonthOf(c.calendar, c.text);
        EXPECT_EQ(month.value.value_or(0), c.month) << c.text;
    }
    EXPECT_EQ(readMonthOf(CalendarId::Armenian, "Thoth").error,
              "month 'Thoth' is not 1 to 13 or an Armenian month name such as Navasard");
    EXPECT_EQ(readDayOf(CalendarId::Alexandrian, "6", 13).value, 6);
    EXPECT_EQ(readDayOf(CalendarId::Alexandrian, "7", 13).error, "day '7' is not a day of Epagomenai (1 to 6)");
    EXPECT_EQ(readDayOf(CalendarId::Armenian, "6", 13).error, "day '6' is not a day of Aveliats (1 to 5)");
}

TEST(MonthAndDayReaders, DaysNamedWhole) {
    using calendar::CalendarId;
    struct Case {
        CalendarId calendar;
        std::string_view text;
        MonthDay day;  // {0, 0}: none
    };
    const Case cases[] = {
        {CalendarId::Egyptian, "II Peret 15", {6, 15}},   {CalendarId::Egyptian, "17 Tybi", {5, 17}},
        {CalendarId::Egyptian, "Tybi 17", {5, 17}},       {CalendarId::Egyptian, "Epag. 3", {13, 3}},
        {CalendarId::Egyptian, "epagomenal 3", {13, 3}},  {CalendarId::Egyptian, "Birth of Seth", {13, 3}},
        {CalendarId::Egyptian, "birth of  isis", {13, 4}}, {CalendarId::Egyptian, "2 Peret 15", {6, 15}},
        {CalendarId::Egyptian, "15 II Peret", {6, 15}},   {CalendarId::Egyptian, "1 1", {0, 0}},
        {CalendarId::Egyptian, "Peret 15", {0, 0}},       {CalendarId::Egyptian, "Tybi", {0, 0}},
        {CalendarId::Egyptian, "Birth of Horus", {13, 2}}, {CalendarId::Egyptian, "Sixth Epagomenal Day", {0, 0}},
        {CalendarId::Alexandrian, "Sixth Epagomenal Day", {13, 6}}, {CalendarId::Alexandrian, "Epag. 6", {13, 6}},
        {CalendarId::Armenian, "Navasard 1", {1, 1}},     {CalendarId::Armenian, "1 Navasard", {1, 1}},
        {CalendarId::Armenian, "Birth of Seth", {0, 0}},
    };
    for (const Case& c : cases) {
        const WholeDayReading day = readWholeDay(c.calendar, c.text);
        EXPECT_EQ(day.day.value.value_or(MonthDay{}), c.day) << c.text << ": " << day.day.error;
    }
    // A text that names a month and a number names a day, whatever is wrong
    // with the day, and its message says what; any other text names none.
    const struct {
        CalendarId calendar;
        std::string_view text;
        bool namesADay;
        std::string_view error;
    } faults[] = {
        {CalendarId::Egyptian, "II Peret 31", true, "day '31' is not a day of II Peret (Mecheir) (1 to 30)"},
        {CalendarId::Egyptian, "Thoth 30/31", true,
         "night '30/31' is not a night between two days of I Akhet (Thoth), such as 1/2 (1 to 30)"},
        {CalendarId::Egyptian, "Sixth Epagomenal Day", true,
         "day 'Sixth Epagomenal Day' is no day of the Egyptian year: the wandering year has five added days, and "
         "the Alexandrian year a sixth (--calendar=alexandrian)"},
        {CalendarId::Egyptian, "Peret 15", false,
         "date 'Peret 15' is not a day such as \"II Peret 15\", \"17 Tybi\", \"Epag. 3\" or \"Birth of Seth\""},
        {CalendarId::Egyptian, "1 1", false,
         "date '1 1' is not a day such as \"II Peret 15\", \"17 Tybi\", \"Epag. 3\" or \"Birth of Seth\""},
    };
    for (const auto& f : faults) {
        const WholeDayReading day = readWholeDay(f.calendar, f.text);
        EXPECT_FALSE(day.day.value) << f.text;
        EXPECT_EQ(namesADay(day), f.namesADay) << f.text;
        EXPECT_EQ(day.day.error, f.error) << f.text;
    }
    EXPECT_TRUE(namesADay(readWholeDay(CalendarId::Egyptian, "II Peret 15")));
}

}  // namespace
}  // namespace kovra::command
