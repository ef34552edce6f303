// The calendars and their dates to and from the Julian Day Number.
//
// Every calendar counts its years as it counts them itself: the Egyptian
// civil year in the era of Nabonassar (year 1 from 26 February 747 B.C.),
// the Alexandrian year in the era of Diocletian (Anno Martyrum), the
// Armenian and Ethiopian years in their own eras, the Julian and Gregorian
// years astronomically (0 is 1 B.C., -746 is 747 B.C.). Month 13 of the
// four calendars of twelve months of 30 days is the added (epagomenal) days.
//
// The days are those the program accepts: from 1 January 4299 B.C. to
// 31 December A.D. 2199 in the Julian calendar (firstDay() to lastDay()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "kovra/export.hpp"

namespace kovra {

// The calendars, in the order of the program's table of calendars.
enum class Calendar : std::uint8_t { egyptian, alexandrian, armenian, ethiopian, julian, gregorian };
inline constexpr std::size_t calendarCount = 6;

// A date of one calendar: month [1, 13], day [1, 31].
struct Date {
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// "egyptian", "alexandrian", ...: the name on the command line and in JSON.
KOVRA_API std::string_view calendarName(Calendar calendar) noexcept;
// The calendar of a name; "coptic" is the Alexandrian calendar. None for any other text.
KOVRA_API std::optional<Calendar> calendarNamed(std::string_view name) noexcept;
// Whether convert reads the calendar's dates and egyptian gives them: the
// calendars of twelve months of 30 days and the added days (not Julian, Gregorian).
KOVRA_API bool isDateCalendar(Calendar calendar) noexcept;

// The first and the last accepted day (Julian Day Numbers 151558 and 2524593).
KOVRA_API std::int64_t firstDay() noexcept;
KOVRA_API std::int64_t lastDay() noexcept;

// The day number of a date; none where the date is no day of its year (a
// month or day outside the calendar, a sixth added day or 29 February the
// year lacks) or falls outside the accepted days.
KOVRA_API std::optional<std::int64_t> toDayNumber(Calendar calendar, std::int64_t year, int month, int day) noexcept;
// The date of a day; none outside the accepted days.
KOVRA_API std::optional<Date> fromDayNumber(Calendar calendar, std::int64_t dayNumber) noexcept;

// The same over whole columns, in one loop: out[i] is the day of
// (years[i], months[i], days[i]); all spans of one length. Returns the
// number of the first element that is no accepted day (its out[i] is left
// as it was and the loop stops there), or the length when every one is.
KOVRA_API std::size_t toDayNumbers(Calendar calendar, std::span<const std::int64_t> years,
                                   std::span<const std::int64_t> months, std::span<const std::int64_t> days,
                                   std::span<std::int64_t> out) noexcept;
// (years[i], months[i], days[i]) the date of dayNumbers[i]; the number of
// the first day outside the accepted days, or the length.
KOVRA_API std::size_t fromDayNumbers(Calendar calendar, std::span<const std::int64_t> dayNumbers,
                                     std::span<std::int64_t> years, std::span<std::int64_t> months,
                                     std::span<std::int64_t> days) noexcept;

}  // namespace kovra
