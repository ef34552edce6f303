// The columns of a day in a CSV row, over the one description of the record
// (record.hpp): the asked calendar's own date and names, the Julian and
// Gregorian dates, the day, the eras and the reign, the emperors, and the
// fields only that calendar's dates have. The CSV writer writes them; the
// library's columns for a data frame take the same.
#pragma once

#include <cstddef>
#include <tuple>

#include "calendar/calendars.hpp"
#include "writing/record.hpp"

namespace kovra::command::csv {

template <calendar::CalendarId Id>
inline constexpr auto dayColumnsOf = std::tuple_cat(
    std::tuple{record::groupWithKey(record::calendarKeys[static_cast<std::size_t>(Id)], record::always,
                                    std::tuple_cat(record::yearOfDate, record::monthAndDay, record::namesOf<Id>())),
               record::julianDate, record::gregorianDate},
    record::dayFields, record::eraFields, record::extraFieldsOf<Id>());

}  // namespace kovra::command::csv
