// First principles for a calendar: its dates day after day, from one known
// day, by its month lengths alone. A walk forward and one backward from the
// known day cover a span of day numbers, and every day of it must convert to
// the walked date and back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "calendar/julian_day_number.hpp"

namespace kovra::test {

template <class Date>
std::string dateText(const Date& date) {
    std::ostringstream text;
    text << date.year << "-" << date.month << "-" << date.day;
    return text.str();
}

// `monthLength(year, month)` gives the days of each month of a year of
// `months` months.
template <class Date, class MonthLength>
Date nextDayOf(Date date, int months, MonthLength monthLength) {
    if (date.day < monthLength(date.year, date.month)) return {date.year, date.month, date.day + 1};
    if (date.month < months) return {date.year, date.month + 1, 1};
    return {date.year + 1, 1, 1};
}

template <class Date, class MonthLength>
Date previousDayOf(Date date, int months, MonthLength monthLength) {
    if (date.day > 1) return {date.year, date.month, date.day - 1};
    if (date.month > 1) return {date.year, date.month - 1, monthLength(date.year, date.month - 1)};
    return {date.year - 1, months, monthLength(date.year - 1, months)};
}

// Walks from `known` (day number `knownDay`) to every day of [first, last]
// and checks `dateOf` and `dayNumberOf` on each; returns the days checked.
template <class Date, class MonthLength, class DateOf, class DayNumberOf>
std::int64_t walkEveryDay(Date known, calendar::DayNumber knownDay, calendar::DayNumber first,
                          calendar::DayNumber last, int months, MonthLength monthLength, DateOf dateOf,
                          DayNumberOf dayNumberOf) {
    std::int64_t checked = 0;
    const auto check = [&](const Date& date, calendar::DayNumber day) {
        ++checked;
        if (dateOf(day) == date && dayNumberOf(date) == day) return true;
        ADD_FAILURE() << "day number " << day << ": walked " << dateText(date) << ", converted "
                      << dateText(dateOf(day)) << ", back " << dayNumberOf(date);
        return false;
    };
    Date date = known;
    for (calendar::DayNumber day = knownDay; day <= last; ++day, date = nextDayOf(date, months, monthLength)) {
        if (day >= first && !check(date, day)) return checked;
    }
    date = previousDayOf(known, months, monthLength);
    for (calendar::DayNumber day = knownDay - 1; day >= first; --day, date = previousDayOf(date, months, monthLength)) {
        if (day <= last && !check(date, day)) return checked;
    }
    return checked;
}

}  // namespace kovra::test
