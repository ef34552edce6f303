#include "command/writers.hpp"

#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "calendar/month_names.hpp"

namespace kovra::command {

namespace {

// The names the records print, each padded with zeros to one size, so that
// writing a name is a copy the compiler makes without a call.
struct PaddedName {
    char bytes[24] = {};
    std::size_t size = 0;
};

template <std::size_t N>
constexpr std::array<PaddedName, N> paddedNames(const std::array<std::string_view, N>& names) {
    std::array<PaddedName, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i].size() > sizeof result[i].bytes) throw std::length_error("name longer than its pad");
        for (std::size_t k = 0; k < names[i].size(); ++k) result[i].bytes[k] = names[i][k];
        result[i].size = names[i].size();
    }
    return result;
}

constexpr auto paddedEgyptianMonthName = paddedNames(egyptianMonthName);
constexpr auto paddedCalendarMonthName = paddedNames(julianMonthName);
constexpr auto paddedWeekdayName = paddedNames(weekdayName);
constexpr auto paddedEraName =  // B.C., then A.D.
    paddedNames(std::array<std::string_view, 2>{eraLabelText(EraLabel::BC), eraLabelText(EraLabel::AD)});

// A record (a text line, a CSV row, a JSON object) is built in place and
// handed to the output string whole: a batch writes millions of them, and
// appending piece by piece to the string costs more than the conversion.
//
// It is made of pieces: one day, or the head or the tail of a JSON object.
// A piece writes through a plain cursor (put... takes it and returns it past
// what it wrote) and checks nothing, so that the cursor stays in a register
// while the bytes are stored; the record checks its room once per piece.
// No piece writes more than kPieceRoom bytes: the longest, a JSON day, holds
// 12 numbers of at most 20 characters, 6 names written as copies of 24
// bytes and under 300 bytes of fixed text. Error texts, which have no bound,
// go through the output string directly.
constexpr std::size_t kPieceRoom = 1024;

class Record {
public:
    static constexpr std::size_t kCapacity = 4 * kPieceRoom;

    // Writes one piece: `piece(cursor)` returns the cursor past its bytes.
    template <class Piece>
    void put(Piece piece) {
        if (static_cast<std::size_t>(data_ + kCapacity - end_) < kPieceRoom) {
            throw std::length_error("record too long");
        }
        end_ = piece(end_);
    }
    std::string_view text() const { return {data_, static_cast<std::size_t>(end_ - data_)}; }

private:
    char data_[kCapacity];
    char* end_ = data_;
};

template <std::size_t N>
char* put(char* p, const char (&text)[N]) {  // a literal, without its terminating zero
    std::memcpy(p, text, N - 1);
    return p + (N - 1);
}
char* put(char* p, char c) {
    *p = c;
    return p + 1;
}
// A name of a table: one copy of fixed size, of which the name's bytes stay.
char* put(char* p, const PaddedName& name) {
    std::memcpy(p, name.bytes, sizeof name.bytes);
    return p + name.size;
}
// A number, at most 20 characters.
char* put(char* p, std::int64_t value) {
    if (static_cast<std::uint64_t>(value) < 100) {  // a month or a day, [0, 99]: no call
        const auto v = static_cast<unsigned>(value);
        const bool twoDigits = v >= 10;
        p[0] = static_cast<char>('0' + (twoDigits ? v / 10 : v));
        p[1] = static_cast<char>('0' + v % 10);  // within the room, past the text when one digit
        return p + (twoDigits ? 2 : 1);
    }
    if (static_cast<std::uint64_t>(value) <= 0xFFFFFFFFu) {  // years, day numbers: 32-bit digits
        return std::to_chars(p, p + 20, static_cast<std::uint32_t>(value)).ptr;
    }
    return std::to_chars(p, p + 20, value).ptr;
}
char* put(char* p, int value) { return put(p, static_cast<std::int64_t>(value)); }
char* put(char* p, std::uint64_t value) { return put(p, static_cast<std::int64_t>(value)); }

void appendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

const PaddedName& egyptianNameOf(int month) { return paddedEgyptianMonthName[static_cast<std::size_t>(month - 1)]; }
const PaddedName& calendarNameOf(int month) { return paddedCalendarMonthName[static_cast<std::size_t>(month - 1)]; }
const PaddedName& weekdayNameOf(int weekday) { return paddedWeekdayName[static_cast<std::size_t>(weekday)]; }
const PaddedName& eraOf(EraLabel era) { return paddedEraName[era == EraLabel::AD ? 1 : 0]; }
const PaddedName& eraOf(std::int64_t astronomicalYear) { return eraOf(yearOfAstronomical(astronomicalYear).era); }
std::int64_t yearNumberOf(std::int64_t astronomicalYear) { return yearOfAstronomical(astronomicalYear).number; }

// --- text ---------------------------------------------------------------------

char* putCalendarDate(char* p, const CalendarDay& date) {
    p = put(p, calendarNameOf(date.month));
    p = put(p, ' ');
    p = put(p, date.day);
    p = put(p, ", ");
    p = put(p, yearNumberOf(date.year));
    p = put(p, ' ');
    return put(p, eraOf(date.year));
}

// "Egyptian year 887, I Akhet (Thoth), day 1 = Julian July 20, 139 A.D. =
// Gregorian July 19, 139 A.D. (Sunday, JDN 1772028)", without a line end.
char* putDayTextFields(char* p, const DayRecord& day) {
    p = put(p, "Egyptian year ");
    p = put(p, day.egyptian.year);
    p = put(p, ", ");
    p = put(p, egyptianNameOf(day.egyptian.month));
    p = put(p, ", day ");
    p = put(p, day.egyptian.day);
    p = put(p, " = Julian ");
    p = putCalendarDate(p, day.julian);
    p = put(p, " = Gregorian ");
    p = putCalendarDate(p, day.gregorian);
    p = put(p, " (");
    p = put(p, weekdayNameOf(day.weekday));
    p = put(p, ", JDN ");
    p = put(p, day.dayNumber);
    return put(p, ')');
}

char* putDayText(char* p, const DayRecord& day) { return put(putDayTextFields(p, day), '\n'); }

// --- CSV ----------------------------------------------------------------------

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

char* putCsvDate(char* p, const CalendarDay& date) {
    p = put(p, yearNumberOf(date.year));
    p = put(p, ',');
    p = put(p, eraOf(date.year));
    p = put(p, ',');
    p = put(p, date.month);
    p = put(p, ',');
    p = put(p, date.day);
    p = put(p, ',');
    return put(p, calendarNameOf(date.month));
}

char* putDayCsvFields(char* p, const DayRecord& day) {
    p = put(p, day.egyptian.year);
    p = put(p, ',');
    p = put(p, day.egyptian.month);
    p = put(p, ',');
    p = put(p, day.egyptian.day);
    p = put(p, ',');
    p = put(p, egyptianNameOf(day.egyptian.month));
    p = put(p, ',');
    p = putCsvDate(p, day.julian);
    p = put(p, ',');
    p = putCsvDate(p, day.gregorian);
    p = put(p, ',');
    p = put(p, day.dayNumber);
    p = put(p, ',');
    return put(p, weekdayNameOf(day.weekday));
}

char* putDayCsv(char* p, const DayRecord& day) { return put(putDayCsvFields(p, day), "\r\n"); }

// The batch row: the line number first, the error column (empty) last.
char* putDayCsvLine(char* p, std::uint64_t line, const DayRecord& day) {
    p = put(p, line);
    p = put(p, ',');
    p = putDayCsvFields(p, day);
    return put(p, ",\r\n");
}

constexpr std::string_view csvEnd = "\r\n";
constexpr std::string_view csvDayColumns =
    "egyptianYear,egyptianMonth,egyptianDay,egyptianMonthName,"
    "julianYear,julianEra,julianMonth,julianDay,julianMonthName,"
    "gregorianYear,gregorianEra,gregorianMonth,gregorianDay,gregorianMonthName,"
    "julianDayNumber,weekday";
// The empty fields of a row that carries an error in place of a day.
constexpr std::string_view csvNoDay = ",,,,,,,,,,,,,,,";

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

char* putJsonCalendarDate(char* p, const CalendarDay& date) {
    p = put(p, "{\"year\":");
    p = put(p, yearNumberOf(date.year));
    p = put(p, ",\"era\":\"");
    p = put(p, eraOf(date.year));
    p = put(p, "\",\"month\":");
    p = put(p, date.month);
    p = put(p, ",\"day\":");
    p = put(p, date.day);
    p = put(p, ",\"monthName\":\"");
    p = put(p, calendarNameOf(date.month));
    return put(p, "\"}");
}

// "julian", "gregorian", "julianDayNumber", "weekday": the keys both commands share.
char* putJsonDayKeys(char* p, const DayRecord& day) {
    p = put(p, "\"julian\":");
    p = putJsonCalendarDate(p, day.julian);
    p = put(p, ",\"gregorian\":");
    p = putJsonCalendarDate(p, day.gregorian);
    p = put(p, ",\"julianDayNumber\":");
    p = put(p, day.dayNumber);
    p = put(p, ",\"weekday\":\"");
    p = put(p, weekdayNameOf(day.weekday));
    return put(p, '"');
}

void writeConvertJson(Record& record, const ConvertAnswer& answer) {
    record.put([&answer](char* p) {
        const ConvertQuestion& q = answer.question;
        p = put(p, "{\"egyptian\":{\"month\":");
        p = put(p, q.month);
        p = put(p, ",\"day\":");
        p = put(p, q.day);
        p = put(p, ",\"monthName\":\"");
        p = put(p, egyptianNameOf(q.month));
        p = put(p, "\"},\"year\":{\"number\":");
        p = put(p, q.year.number);
        p = put(p, ",\"era\":\"");
        p = put(p, eraOf(q.year.era));
        return put(p, "\"},\"dates\":[");
    });
    for (std::size_t i = 0; i < answer.dayCount; ++i) {
        record.put([&day = answer.days[i], i](char* p) {
            if (i > 0) p = put(p, ',');
            p = put(p, '{');
            p = putJsonDayKeys(p, day);
            p = put(p, ",\"egyptianYear\":");
            p = put(p, day.egyptian.year);
            return put(p, '}');
        });
    }
    record.put([](char* p) { return put(p, "]}\n"); });
}

char* putEgyptianJson(char* p, const DayRecord& day) {
    p = put(p, '{');
    p = putJsonDayKeys(p, day);
    p = put(p, ",\"egyptian\":{\"year\":");
    p = put(p, day.egyptian.year);
    p = put(p, ",\"month\":");
    p = put(p, day.egyptian.month);
    p = put(p, ",\"day\":");
    p = put(p, day.egyptian.day);
    p = put(p, ",\"monthName\":\"");
    p = put(p, egyptianNameOf(day.egyptian.month));
    return put(p, "\"}}\n");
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
        for (const DayRecord& day : answer.dates()) record.put([&day](char* p) { return putDayText(p, day); });
        break;
    case Format::Csv:
        writeCsvHeader(out, false);
        for (const DayRecord& day : answer.dates()) record.put([&day](char* p) { return putDayCsv(p, day); });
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
        record.put([&day](char* p) { return putDayText(p, day); });
        break;
    case Format::Csv:
        writeCsvHeader(out, false);
        record.put([&day](char* p) { return putDayCsv(p, day); });
        break;
    case Format::Json:
        record.put([&day](char* p) { return putEgyptianJson(p, day); });
        break;
    }
    out += record.text();
}

void writeConvertLine(std::string& out, Format format, std::uint64_t line, const ConvertAnswer& answer) {
    if (format == Format::Json) {
        writeConvert(out, format, answer);
        return;
    }
    Record record;
    if (format == Format::Text) {  // one line for the line, the January 1 day's two parted by "; "
        for (std::size_t i = 0; i < answer.dayCount; ++i) {
            record.put([&day = answer.days[i], i](char* p) { return putDayTextFields(i > 0 ? put(p, "; ") : p, day); });
        }
        record.put([](char* p) { return put(p, '\n'); });
        out += record.text();
        return;
    }
    for (const DayRecord& day : answer.dates()) {
        record.put([line, &day](char* p) { return putDayCsvLine(p, line, day); });
    }
    out += record.text();
}

void writeEgyptianLine(std::string& out, Format format, std::uint64_t line, const DayRecord& day) {
    if (format != Format::Csv) {
        writeEgyptian(out, format, day);
        return;
    }
    Record record;
    record.put([line, &day](char* p) { return putDayCsvLine(p, line, day); });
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
