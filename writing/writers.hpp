// The three output formats, each in a file of its own over one description of
// the record (writing/record.hpp): text (text_writer), CSV (csv_writer), JSON
// (json_writer). Each writer appends whole lines to a string. In batch, text
// gives one line per input line, CSV rows begin with the input line number
// and end with an error column, JSON gives one object per line, and a bad
// line gives a line, a row or an object carrying its error.
#pragma once

#include <cstdint>
#include <string_view>

#include "calendar/calendars.hpp"
#include "answers/conversions.hpp"
#include "writing/output_buffer.hpp"

namespace kovra::command {

enum class Format { Text, Csv, Json };

// What a run writes, whatever the command: its format, its calendar (for the
// CSV columns), whether it reads lines of a batch, and whether the calendar
// was asked by its alias (the text's title and month names, --calendar=coptic).
struct Writer {
    Format format = Format::Text;
    calendar::CalendarId calendar = calendar::CalendarId::Egyptian;
    bool batch = false;
    bool byAlias = false;
    // convert's: its CSV rows end with the columns of the documents' note.
    bool documents = false;

    void header(OutputBuffer& out) const;  // the CSV header in batch, before any line
    void convert(OutputBuffer& out, std::uint64_t line, const ConvertAnswer& answer) const;
    void egyptian(OutputBuffer& out, std::uint64_t line, const DayRecord& day) const;
    void error(OutputBuffer& out, std::uint64_t line, std::string_view error) const;
};

}  // namespace kovra::command
