#include "writing/writers.hpp"

#include <span>

#include "writing/csv_writer.hpp"
#include "writing/json_writer.hpp"
#include "writing/record.hpp"
#include "writing/text_writer.hpp"

namespace kovra::command {

namespace {

// The days of an answer as the format gives them: a one-shot CSV has its
// header first, a batch text its days on the line of their input.
void writeDays(const Writer& writer, OutputBuffer& out, std::uint64_t line, std::span<const DayRecord> days) {
    switch (writer.format) {
    case Format::Text:
        if (writer.batch) {
            text::writeDaysOnOneLine(out, days);
        } else {
            text::writeDays(out, days);
        }
        break;
    case Format::Csv:
        if (writer.batch) {
            csv::writeDayLines(out, line, days);
        } else {
            csv::writeHeader(out, writer.calendar, false);
            csv::writeDays(out, days);
        }
        break;
    case Format::Json:
        break;
    }
}

}  // namespace

void Writer::header(OutputBuffer& out) const {
    if (format == Format::Csv && batch) csv::writeHeader(out, calendar, true);
}

void Writer::convert(OutputBuffer& out, std::uint64_t line, const ConvertAnswer& answer) const {
    if (format == Format::Json) {
        json::writeConvert(out, answer);
    } else {
        writeDays(*this, out, line, answer.dates());
    }
}

void Writer::egyptian(OutputBuffer& out, std::uint64_t line, const DayRecord& day) const {
    if (format == Format::Json) {
        json::writeEgyptian(out, day);
    } else {
        writeDays(*this, out, line, {&day, 1});
    }
}

void Writer::error(OutputBuffer& out, std::uint64_t line, std::string_view error) const {
    switch (format) {
    case Format::Text: text::writeError(out, line, error); break;
    case Format::Csv: csv::writeError(out, calendar, line, error); break;
    case Format::Json: json::writeError(out, line, error); break;
    }
}

}  // namespace kovra::command
