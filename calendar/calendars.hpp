// The table of calendars: each calendar's name, its months and their names,
// the epoch of its year count and the era its years are counted in. Adding a
// calendar is one file of its arithmetic (julian.hpp, egyptian.hpp, ...) and
// one row here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "calendar/alexandrian.hpp"
#include "calendar/armenian.hpp"
#include "calendar/egyptian.hpp"
#include "calendar/gregorian.hpp"
#include "calendar/julian.hpp"
#include "calendar/month_names.hpp"
#include "calendar/names.hpp"
#include "calendar/years.hpp"

namespace kovra::calendar {

enum class CalendarId { Egyptian, Alexandrian, Armenian, Julian, Gregorian };

struct CalendarInfo {
    CalendarId id;
    std::string_view name;                        // as written on the command line: "alexandrian"
    int monthCount;                               // 12, or 13 with the added days
    std::span<const std::string_view> monthNames;  // the names for output, month 1 first
    DayNumber epoch;                              // day 1 of month 1 of year 1
    Era era;                                      // the era of its year numbers
};

// The epochs of the Julian and Gregorian year counts: 1 January A.D. 1.
inline constexpr DayNumber julianEpoch = dayNumberOf(JulianDate{1, 1, 1});
inline constexpr DayNumber gregorianEpoch = dayNumberOf(GregorianDate{1, 1, 1});

inline constexpr std::array<CalendarInfo, 5> calendars = {{
    {CalendarId::Egyptian, "egyptian", 13, egyptianMonthTitle, firstThothOfNabonassar, Era::Nabonassar},
    {CalendarId::Alexandrian, "alexandrian", 13, greekName, firstThothOfDiocletian, Era::Diocletian},
    {CalendarId::Armenian, "armenian", 13, armenianMonthName, firstNavasardOfArmenianEra, Era::Armenian},
    {CalendarId::Julian, "julian", 12, julianMonthName, julianEpoch, Era::AD},
    {CalendarId::Gregorian, "gregorian", 12, julianMonthName, gregorianEpoch, Era::AD},
}};

constexpr const CalendarInfo& calendarInfo(CalendarId id) { return calendars[static_cast<std::size_t>(id)]; }

constexpr std::optional<CalendarId> calendarNamed(std::string_view name) {
    for (const CalendarInfo& calendar : calendars) {
        if (calendar.name == name) return calendar.id;
    }
    return std::nullopt;
}

// The day of a date of any of the calendars, its year counted as that
// calendar counts it (astronomical for the Julian and Gregorian ones); none
// where the date is no day of that year: a month or day outside its range, a
// sixth added day that the Alexandrian year lacks, February 29 of a common
// year.
constexpr std::optional<DayNumber> dayNumberInCalendar(CalendarId id, std::int64_t year, int month, int day) {
    const auto dayOf = [](const auto& date) -> std::optional<DayNumber> {
        if (!isValid(date)) return std::nullopt;
        return dayNumberOf(date);
    };
    switch (id) {
        case CalendarId::Egyptian: return dayOf(EgyptianDate{year, month, day});
        case CalendarId::Alexandrian: return dayOf(AlexandrianDate{year, month, day});
        case CalendarId::Armenian: return dayOf(ArmenianDate{year, month, day});
        case CalendarId::Julian: return dayOf(JulianDate{year, month, day});
        case CalendarId::Gregorian: return dayOf(GregorianDate{year, month, day});
    }
    return std::nullopt;
}

}  // namespace kovra::calendar
