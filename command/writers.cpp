#include "command/writers.hpp"

#include <charconv>

#include "calendar/month_names.hpp"

namespace kovra::command {

namespace {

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

void appendCalendarDate(std::string& out, const CalendarDay& date) {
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
void writeDayText(std::string& out, const DayRecord& day) {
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

void appendCsvDate(std::string& out, const CalendarDay& date) {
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

void writeDayCsv(std::string& out, const DayRecord& day) {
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

void writeDayCsvLine(std::string& out, std::uint64_t line, const DayRecord& day) {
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

void appendJsonCalendarDate(std::string& out, const CalendarDay& date) {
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
void appendJsonDayKeys(std::string& out, const DayRecord& day) {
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

void writeConvertJson(std::string& out, const ConvertAnswer& answer) {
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

void writeEgyptianJson(std::string& out, const DayRecord& day) {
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
    switch (format) {
    case Format::Text:
        for (const DayRecord& day : answer.dates()) writeDayText(out, day);
        break;
    case Format::Csv:
        writeCsvHeader(out, false);
        for (const DayRecord& day : answer.dates()) {
            writeDayCsv(out, day);
            out += csvEnd;
        }
        break;
    case Format::Json:
        writeConvertJson(out, answer);
        break;
    }
}

void writeEgyptian(std::string& out, Format format, const DayRecord& day) {
    switch (format) {
    case Format::Text:
        writeDayText(out, day);
        break;
    case Format::Csv:
        writeCsvHeader(out, false);
        writeDayCsv(out, day);
        out += csvEnd;
        break;
    case Format::Json:
        writeEgyptianJson(out, day);
        break;
    }
}

void writeConvertLine(std::string& out, Format format, std::uint64_t line, const ConvertAnswer& answer) {
    switch (format) {
    case Format::Text:
    case Format::Json:
        writeConvert(out, format, answer);
        break;
    case Format::Csv:
        for (const DayRecord& day : answer.dates()) writeDayCsvLine(out, line, day);
        break;
    }
}

void writeEgyptianLine(std::string& out, Format format, std::uint64_t line, const DayRecord& day) {
    if (format == Format::Csv) {
        writeDayCsvLine(out, line, day);
    } else {
        writeEgyptian(out, format, day);
    }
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
