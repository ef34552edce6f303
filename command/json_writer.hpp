// JSON: one object per answer on a line of its own (JSON Lines in batch),
// written from the record's description (command/record.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "command/conversions.hpp"

namespace kovra::command::json {

void writeConvert(std::string& out, const ConvertAnswer& answer);
void writeEgyptian(std::string& out, const DayRecord& day);
void writeError(std::string& out, std::uint64_t line, std::string_view error);

}  // namespace kovra::command::json
