// The two questions answered: an Egyptian date in a Julian year to the day(s)
// it falls on, and a Julian or Gregorian date to its Egyptian date. Each day
// comes with all its names: the three calendars, the day number, the weekday.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "calendar/day_number.hpp"
#include "command/date_fields.hpp"

namespace kovra::command {

struct DayRecord {
    EgyptianDay egyptian;
    CalendarDay julian;     // astronomical year
    CalendarDay gregorian;  // astronomical year
    DayNumber dayNumber = 0;
    int weekday = 0;        // 0 = Sunday
};

// One day, or two: an Egyptian date that falls on January 1 of a Julian leap
// year comes round again on December 31 of the same year, 365 days later.
struct ConvertAnswer {
    ConvertQuestion question;
    std::array<DayRecord, 2> days{};
    std::size_t dayCount = 0;
    std::span<const DayRecord> dates() const { return {days.data(), dayCount}; }
};

// Through the dialogue's own engine, so the dates are the dialogue's.
ConvertAnswer answerConvert(const ConvertQuestion& question);
DayRecord answerEgyptian(const EgyptianQuestion& question);

// The record of a day number, from the day-number arithmetic alone.
DayRecord dayRecordOf(DayNumber dayNumber);

}  // namespace kovra::command
