// CSV: RFC 4180 (CR LF line ends, quotes only where a field needs them), a
// header, then one row per day, written from the record's description
// (command/record.hpp). In batch, rows begin with the input line number and
// end with an error column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendars.hpp"
#include "command/conversions.hpp"

namespace kovra::command::csv {

void writeHeader(std::string& out, calendar::CalendarId calendar, bool batch);
// A row per day; in batch each led by the line number.
void writeDays(std::string& out, std::span<const DayRecord> days);
void writeDayLines(std::string& out, std::uint64_t line, std::span<const DayRecord> days);
void writeError(std::string& out, calendar::CalendarId calendar, std::uint64_t line, std::string_view error);

}  // namespace kovra::command::csv
