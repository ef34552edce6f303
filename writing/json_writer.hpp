// JSON: one object per answer on a line of its own (JSON Lines in batch),
// written from the record's description (writing/record.hpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "answers/conversions.hpp"
#include "writing/output_buffer.hpp"

namespace kovra::command::json {

// `documentsNote`: where the question was a Roman emperor's Canon year, the
// note that the documents count otherwise; empty for none.
void writeConvert(OutputBuffer& out, const ConvertAnswer& answer, std::string_view documentsNote = {});
void writeEgyptian(OutputBuffer& out, const DayRecord& day);
void writeError(OutputBuffer& out, std::uint64_t line, std::string_view error);

}  // namespace kovra::command::json
