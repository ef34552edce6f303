// Text: one line per day, for people; in batch one line per input line, the
// two days of a date on January 1 of a Julian leap year parted by "; ".
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "answers/conversions.hpp"
#include "writing/output_buffer.hpp"

namespace kovra::command::text {

// byAlias: the calendar asked by its alias, its title and month names the alias's.
void writeDays(OutputBuffer& out, std::span<const DayRecord> days, bool byAlias = false);
void writeDaysOnOneLine(OutputBuffer& out, std::span<const DayRecord> days, bool byAlias = false);
void writeError(OutputBuffer& out, std::uint64_t line, std::string_view error);

}  // namespace kovra::command::text
