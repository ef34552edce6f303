// CSV: RFC 4180 (CR LF line ends, quotes only where a field needs them), a
// header, then one row per day, written from the record's description
// (writing/record.hpp). In batch, rows begin with the input line number and
// end with an error column.
#pragma once

#include <cstdint>
#include <string_view>

#include "calendar/calendars.hpp"
#include "answers/conversions.hpp"
#include "writing/output_buffer.hpp"

namespace kovra::command::csv {

void writeHeader(OutputBuffer& out, calendar::CalendarId calendar, bool batch);
// A row per day; in batch each led by the line number.
void writeDays(OutputBuffer& out, std::span<const DayRecord> days);
void writeDayLines(OutputBuffer& out, std::uint64_t line, std::span<const DayRecord> days);
void writeError(OutputBuffer& out, calendar::CalendarId calendar, std::uint64_t line, std::string_view error);

}  // namespace kovra::command::csv
