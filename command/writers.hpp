// The three output formats. Each writer appends whole lines to a string:
//   text  one line per day, for people;
//   csv   RFC 4180 (CR LF line ends, quotes only where a field needs them),
//         a header, then one row per day;
//   json  one object per answer on a line of its own (JSON Lines in batch).
// In batch, text gives one line per input line (the two days of a date on
// January 1 of a Julian leap year parted by "; "), CSV rows begin with the
// input line number and end with an error column, and a bad line gives a
// line, a row or an object carrying its error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "command/conversions.hpp"

namespace kovra::command {

enum class Format { Text, Csv, Json };

void writeCsvHeader(std::string& out, bool batch);

void writeConvert(std::string& out, Format format, const ConvertAnswer& answer);
void writeEgyptian(std::string& out, Format format, const DayRecord& day);
// The batch forms: the line number leads each CSV row.
void writeConvertLine(std::string& out, Format format, std::uint64_t line, const ConvertAnswer& answer);
void writeEgyptianLine(std::string& out, Format format, std::uint64_t line, const DayRecord& day);
void writeErrorLine(std::string& out, Format format, std::uint64_t line, std::string_view error);

}  // namespace kovra::command
