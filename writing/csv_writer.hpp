// CSV: RFC 4180 (CR LF line ends, quotes only where a field needs them), a
// header, then one row per day, written from the record's description
// (writing/record.hpp). In batch, rows begin with the input line number and
// end with an error column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendars.hpp"
#include "answers/conversions.hpp"
#include "writing/output_buffer.hpp"

namespace kovra::command::csv {

// convert's rows end with columns of their own: night (the day's part in
// a night between two days, evening or morning; empty outside a night) and
// the documents' count (documentsNote, documentsJulianDayNumber: the note
// that a Roman emperor's Canon year is not the documents' count, and the
// day the documents' count gives the date; empty where there is no note).
// `documents` says whether the rows have them.
void writeHeader(OutputBuffer& out, calendar::CalendarId calendar, bool batch, bool documents = false);
// A row per day; in batch each led by the line number. `documents`: the
// fields of the documents' columns, each with a comma after it
// (documentsFields), the same on each day's row; empty where the rows have
// none of convert's own columns.
void writeDays(OutputBuffer& out, std::span<const DayRecord> days, std::string_view documents = {});
void writeDayLines(OutputBuffer& out, std::uint64_t line, std::span<const DayRecord> days,
                   std::string_view documents = {});
void writeError(OutputBuffer& out, calendar::CalendarId calendar, std::uint64_t line, std::string_view error,
                bool documents = false);
// The documents' columns of a row: the note and the day number where the
// documents' year has the date ("...,1764439,"); ",," without a note.
std::string documentsFields(std::string_view note, std::optional<calendar::DayNumber> day);

}  // namespace kovra::command::csv
