#include "command/writers.hpp"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "calendar/month_names.hpp"

namespace kovra::command {

namespace {

// One record (a text line, a CSV row, a JSON object), built in place and
// handed to the output string whole: a batch writes millions of them, and
// appending piece by piece to the string costs more than the conversion.
// The records are short by construction (names, small numbers); an error
// text goes through the string directly.
class Record {
public:
    static constexpr std::size_t kCapacity = 2048;

    Record& operator+=(std::string_view text) {
        if (text.size() > room()) throw std::length_error("record too long");
        std::memcpy(end_, text.data(), text.size());
        end_ += text.size();
        return *this;
    }
    Record& operator+=(char c) {
        if (room() == 0) throw std::length_error("record too long");
        *end_++ = c;
        return *this;
    }
    void number(std::int64_t value) {
        if (room() < 24) throw std::length_error("record too long");
        end_ = std::to_chars(end_, end_ + 24, value).ptr;
    }
    std::string_view text() const { return {data_, static_cast<std::size_t>(end_ - data_)}; }

private:
    std::size_t room() const { return static_cast<std::size_t>(data_ + kCapacity - end_); }
    char data_[kCapacity];
    char* end_ = data_;
};

void appendNumber(Record& out, std::int64_t value) { out.number(value); }
void appendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

std::string_view egyptianNameOf(int month) { return egyptianMonthName[static_cast<std::size_t>(month - 1)]; }
std::string_view calendarNameOf(int month) { return julianMonthName[static_cast<std::size_t>(month - 1)]; }
std::string_view eraOf(std::int64_t astronomicalYear) {
    return eraLabelText(yearOfAstronomical(astronomicalYear).era);
}
std::int64_t yearNumberOf(std::int64_t astronomicalYear) { return yearOfAstronomical(astronomicalYear).number; }

// --- text ---------------------------------------------------------------------

void appendCalendarDate(Record& out, const CalendarDay& date) {
    out += calendarNameOf(date.month);
    out += ' ';
    appendNumber(out, date.day);
    out += ", ";
    appendNumber(out, yearNumberOf(date.year));
    out += ' ';
    out += eraOf(date.year);
}

// "Egyptian year 887, I Akhet (Thoth), day 1 = Julian July 20, 139 A.D. =
// Gregorian July 19, 139 A.D. (Sunday, JDN 1772028)"
void writeDayText(Record& out, const DayRecord& day) {
    out += "Egyptian year ";
    appendNumber(out, day.egyptian.year);
    out += ", ";
    out += egyptianNameOf(day.egyptian.month);
    out += ", day ";
    appendNumber(out, day.egyptian.day);
    out += " = Julian ";
    appendCalendarDate(out, day.julian);
    out += " = Gregorian ";
    appendCalendarDate(out, day.gregorian);
    out += " (";
    out += weekdayName[static_cast<std::size_t>(day.weekday)];
    out += ", JDN ";
    appendNumber(out, day.dayNumber);
    out += ")\n";
}

// --- CSV ----------------------------------------------------------------------

constexpr std::string_view csvEnd = "\r\n";

void appendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendCsvDate(Record& out, const CalendarDay& date) {
    appendNumber(out, yearNumberOf(date.year));
    out += ',';
    out += eraOf(date.year);
    out += ',';
    appendNumber(out, date.month);
    out += ',';
    appendNumber(out, date.day);
    out += ',';
    out += calendarNameOf(date.month);
}

void writeDayCsv(Record& out, const DayRecord& day) {
    appendNumber(out, day.egyptian.year);
    out += ',';
    appendNumber(out, day.egyptian.month);
    out += ',';
    appendNumber(out, day.egyptian.day);
    out += ',';
    out += egyptianNameOf(day.egyptian.month);
    out += ',';
    appendCsvDate(out, day.julian);
    out += ',';
    appendCsvDate(out, day.gregorian);
    out += ',';
    appendNumber(out, day.dayNumber);
    out += ',';
    out += weekdayName[static_cast<std::size_t>(day.weekday)];
}

constexpr std::string_view csvDayColumns =
    "egyptianYear,egyptianMonth,egyptianDay,egyptianMonthName,"
    "julianYear,julianEra,julianMonth,julianDay,julianMonthName,"
    "gregorianYear,gregorianEra,gregorianMonth,gregorianDay,gregorianMonthName,"
    "julianDayNumber,weekday";
// The empty fields of a row that carries an error in place of a day.
constexpr std::string_view csvNoDay = ",,,,,,,,,,,,,,,";

void writeDayCsvLine(Record& out, std::uint64_t line, const DayRecord& day) {
    appendNumber(out, static_cast<std::int64_t>(line));
    out += ',';
    writeDayCsv(out, day);
    out += ',';
    out += csvEnd;
}

// --- JSON ---------------------------------------------------------------------

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendJsonCalendarDate(Record& out, const CalendarDay& date) {
    out += "{\"year\":";
    appendNumber(out, yearNumberOf(date.year));
    out += ",\"era\":\"";
    out += eraOf(date.year);
    out += "\",\"month\":";
    appendNumber(out, date.month);
    out += ",\"day\":";
    appendNumber(out, date.day);
    out += ",\"monthName\":\"";
    out += calendarNameOf(date.month);
    out += "\"}";
}

// "julian", "gregorian", "julianDayNumber", "weekday": the keys both commands share.
void appendJsonDayKeys(Record& out, const DayRecord& day) {
    out += "\"julian\":";
    appendJsonCalendarDate(out, day.julian);
    out += ",\"gregorian\":";
    appendJsonCalendarDate(out, day.gregorian);
    out += ",\"julianDayNumber\":";
    appendNumber(out, day.dayNumber);
    out += ",\"weekday\":\"";
    out += weekdayName[static_cast<std::size_t>(day.weekday)];
    out += '"';
}

void writeConvertJson(Record& out, const ConvertAnswer& answer) {
    const ConvertQuestion& q = answer.question;
    out += "{\"egyptian\":{\"month\":";
    appendNumber(out, q.month);
    out += ",\"day\":";
    appendNumber(out, q.day);
    out += ",\"monthName\":\"";
    out += egyptianNameOf(q.month);
    out += "\"},\"year\":{\"number\":";
    appendNumber(out, q.year.number);
    out += ",\"era\":\"";
    out += eraLabelText(q.year.era);
    out += "\"},\"dates\":[";
    for (std::size_t i = 0; i < answer.dayCount; ++i) {
        if (i > 0) out += ',';
        out += '{';
        appendJsonDayKeys(out, answer.days[i]);
        out += ",\"egyptianYear\":";
        appendNumber(out, answer.days[i].egyptian.year);
        out += '}';
    }
    out += "]}\n";
}

void writeEgyptianJson(Record& out, const DayRecord& day) {
    out += '{';
    appendJsonDayKeys(out, day);
    out += ",\"egyptian\":{\"year\":";
    appendNumber(out, day.egyptian.year);
    out += ",\"month\":";
    appendNumber(out, day.egyptian.month);
    out += ",\"day\":";
    appendNumber(out, day.egyptian.day);
    out += ",\"monthName\":\"";
    out += egyptianNameOf(day.egyptian.month);
    out += "\"}}\n";
}

}  // namespace

void writeCsvHeader(std::string& out, bool batch) {
    if (batch) out += "line,";
    out += csvDayColumns;
    if (batch) out += ",error";
    out += csvEnd;
}

void writeConvert(std::string& out, Format format, const ConvertAnswer& answer) {
    Record record;
    switch (format) {
    case Format::Text:
        for (const DayRecord& day : answer.dates()) writeDayText(record, day);
        break;
    case Format::Csv:
        writeCsvHeader(out, false);
        for (const DayRecord& day : answer.dates()) {
            writeDayCsv(record, day);
            record += csvEnd;
        }
        break;
    case Format::Json:
        writeConvertJson(record, answer);
        break;
    }
    out += record.text();
}

void writeEgyptian(std::string& out, Format format, const DayRecord& day) {
    Record record;
    switch (format) {
    case Format::Text:
        writeDayText(record, day);
        break;
    case Format::Csv:
        writeCsvHeader(out, false);
        writeDayCsv(record, day);
        record += csvEnd;
        break;
    case Format::Json:
        writeEgyptianJson(record, day);
        break;
    }
    out += record.text();
}

void writeConvertLine(std::string& out, Format format, std::uint64_t line, const ConvertAnswer& answer) {
    if (format != Format::Csv) {
        writeConvert(out, format, answer);
        return;
    }
    Record record;
    for (const DayRecord& day : answer.dates()) writeDayCsvLine(record, line, day);
    out += record.text();
}

void writeEgyptianLine(std::string& out, Format format, std::uint64_t line, const DayRecord& day) {
    if (format != Format::Csv) {
        writeEgyptian(out, format, day);
        return;
    }
    Record record;
    writeDayCsvLine(record, line, day);
    out += record.text();
}

void writeErrorLine(std::string& out, Format format, std::uint64_t line, std::string_view error) {
    switch (format) {
    case Format::Text:
        out += "line ";
        appendNumber(out, static_cast<std::int64_t>(line));
        out += ": ";
        out += error;
        out += '\n';
        break;
    case Format::Csv:
        appendNumber(out, static_cast<std::int64_t>(line));
        out += ',';
        out += csvNoDay;
        out += ',';
        appendCsvField(out, error);
        out += csvEnd;
        break;
    case Format::Json:
        out += "{\"line\":";
        appendNumber(out, static_cast<std::int64_t>(line));
        out += ",\"error\":";
        appendJsonString(out, error);
        out += "}\n";
        break;
    }
}

}  // namespace kovra::command
