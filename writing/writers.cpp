#include "writing/writers.hpp"

#include <span>
#include <string>

#include "writing/output_text.hpp"

#include "writing/csv_writer.hpp"
#include "writing/json_writer.hpp"
#include "writing/record.hpp"
#include "writing/text_writer.hpp"

namespace kovra::command {

namespace {

// The days of an answer as the format gives them: a one-shot CSV has its
// header first, a batch text its days on the line of their input; convert's
// CSV rows end with the documents' columns (`documents`, empty for egyptian).
void writeDays(const Writer& writer, OutputBuffer& out, std::uint64_t line, std::span<const DayRecord> days,
               std::string_view documents = {}) {
    switch (writer.format) {
    case Format::Text:
        if (writer.batch) {
            text::writeDaysOnOneLine(out, days, writer.byAlias);
        } else {
            text::writeDays(out, days, writer.byAlias);
        }
        break;
    case Format::Csv:
        if (writer.batch) {
            csv::writeDayLines(out, line, days, documents);
        } else {
            csv::writeHeader(out, writer.calendar, false, writer.documents);
            csv::writeDays(out, days, documents);
        }
        break;
    case Format::Json:
        break;
    }
}

// "Hadrian year 3 is the Canon of Kings' count, in the wandering year;
// documents of Roman Egypt count in the Alexandrian year
// (--calendar=alexandrian): there Phaophi 12 of Hadrian year 3 = Julian
// October 9, 118 A.D.": the trap of the two counts, said where it is laid.
template <class Out>  // OutputBuffer or std::string
void appendDocumentsNote(Out& out, const ConvertAnswer& answer) {
    const DocumentsDate& documents = answer.documents;
    const auto regnal = [&] {
        out += documents.emperor->name;
        out += " year ";
        output::appendNumber(out, documents.year);
    };
    regnal();
    out += " is the Canon of Kings' count, in the wandering year; documents of Roman Egypt count in the "
           "Alexandrian year (--calendar=alexandrian): there ";
    const std::string_view month = calendar::greekName[static_cast<std::size_t>(answer.question.month - 1)];
    if (!documents.found) {
        regnal();
        out += " has no ";
        out += month;
        out += ' ';
        output::appendNumber(out, answer.question.day);
        return;
    }
    out += month;
    out += ' ';
    output::appendNumber(out, answer.question.day);
    out += " of ";
    regnal();
    out += " = Julian ";
    const calendar::JulianDate& j = documents.day.julian;
    out += julianMonthName[static_cast<std::size_t>(j.month - 1)];
    out += ' ';
    output::appendNumber(out, j.day);
    out += ", ";
    output::appendNumber(out, calendar::yearNumberOfAstronomical(j.year));
    out += j.year > 0 ? " A.D." : " B.C.";
}

std::string documentsNote(const ConvertAnswer& answer) {
    std::string note;
    appendDocumentsNote(note, answer);
    return note;
}

}  // namespace

void Writer::header(OutputBuffer& out) const {
    if (format == Format::Csv && batch) csv::writeHeader(out, calendar, true, documents);
}

void Writer::convert(OutputBuffer& out, std::uint64_t line, const ConvertAnswer& answer) const {
    if (format == Format::Json) {
        json::writeConvert(out, answer, answer.documents.present() ? documentsNote(answer) : std::string());
    } else if (format == Format::Csv && documents) {
        if (!answer.documents.present()) {
            writeDays(*this, out, line, answer.dates(), ",,");
        } else {
            const DocumentsDate& date = answer.documents;
            const std::string fields = csv::documentsFields(
                documentsNote(answer), date.found ? std::optional(date.day.dayNumber) : std::nullopt);
            writeDays(*this, out, line, answer.dates(), fields);
        }
    } else {
        writeDays(*this, out, line, answer.dates());
        // The note after the day or days: its own line, or the batch line's end.
        if (format == Format::Text && answer.documents.present()) {
            if (batch) out.endAt(out.view().data() + out.size() - 1);
            out += batch ? "; note: " : "note: ";
            appendDocumentsNote(out, answer);
            out += '\n';
        }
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
    case Format::Csv: csv::writeError(out, calendar, line, error, documents); break;
    case Format::Json: json::writeError(out, line, error); break;
    }
}

}  // namespace kovra::command
