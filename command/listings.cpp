#include "command/listings.hpp"

#include <charconv>
#include <string_view>
#include <vector>

#include "calendar/reigns.hpp"
#include "command/conversions.hpp"
#include "command/display_text.hpp"
#include "command/record.hpp"
#include "command/writers.hpp"

namespace kovra::command {

namespace {

void appendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// RFC 4180: quotes only where the field needs them.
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

// A JSON string in ASCII: quotes, backslashes and control characters
// escaped, and every character beyond ASCII (the names are well-formed
// UTF-8 of the Basic Multilingual Plane) as \uXXXX.
void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    const auto escape = [&out](unsigned code) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(code >> shift) & 0xF];
    };
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20) {
            escape(byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            const int extra = byte >= 0xE0 ? 2 : 1;
            unsigned code = byte & (extra == 2 ? 0x0Fu : 0x1Fu);
            for (int k = 0; k < extra && i + 1 < text.size(); ++k) code = (code << 6) | (text[++i] & 0x3F);
            escape(code);
        }
    }
    out += '"';
}

// "July 20, 139 A.D."
std::string westernDateText(std::int64_t year, int month, int day) {
    std::string text(julianMonthName[static_cast<std::size_t>(month - 1)]);
    text += ' ';
    appendNumber(text, day);
    text += ", ";
    appendNumber(text, calendar::yearNumberOfAstronomical(year));
    text += year > 0 ? " A.D." : " B.C.";
    return text;
}

// {"year":139,"era":"A.D.","month":7,"day":20,"monthName":"July","astronomicalYear":139}
void appendJsonDate(std::string& out, std::int64_t year, int month, int day) {
    out += "{\"year\":";
    appendNumber(out, calendar::yearNumberOfAstronomical(year));
    out += year > 0 ? ",\"era\":\"A.D.\"" : ",\"era\":\"B.C.\"";
    out += ",\"month\":";
    appendNumber(out, month);
    out += ",\"day\":";
    appendNumber(out, day);
    out += ",\"monthName\":\"";
    out += julianMonthName[static_cast<std::size_t>(month - 1)];
    out += "\",\"astronomicalYear\":";
    appendNumber(out, year);
    out += '}';
}

// year,era,month,day,monthName,astronomicalYear
void appendCsvDate(std::string& out, std::int64_t year, int month, int day) {
    appendNumber(out, calendar::yearNumberOfAstronomical(year));
    out += year > 0 ? ",A.D.," : ",B.C.,";
    appendNumber(out, month);
    out += ',';
    appendNumber(out, day);
    out += ',';
    out += julianMonthName[static_cast<std::size_t>(month - 1)];
    out += ',';
    appendNumber(out, year);
}
std::string csvDateColumns(std::string_view prefix) {
    std::string columns;
    for (const std::string_view key : {"Year", "Era", "Month", "Day", "MonthName", "AstronomicalYear"}) {
        if (!columns.empty()) columns += ',';
        columns += prefix;
        columns += key;
    }
    return columns;
}

void appendIsoDate(std::string& out, const calendar::GregorianDate& date) {
    char text[32];
    out.append(text, record::put(text, record::IsoDate{date.year, date.month, date.day}));
}

}  // namespace

void writeReigns(std::string& out, Format format) {
    if (format == Format::Csv) {
        out += "order,name,greekName,firstNabonassarYear,lastNabonassarYear,years,kingless," +
               csvDateColumns("firstThoth") + ",aliases\r\n";
    }
    for (const calendar::Reign& reign : calendar::canonOfKings) {
        const calendar::JulianDate thoth =
            calendar::julianDateOf(calendar::dayNumberOf(calendar::EgyptianDate{reign.firstYear, 1, 1}));
        const std::vector<std::string_view> aliases = calendar::aliasesOf(reign);
        switch (format) {
        case Format::Text:
            // "Ptolemy III Euergetes (Ptolemaios Euergetes): Nabonassar 502 to 526, 25 years,
            // from 1 Thoth = Julian October 24, 247 B.C.; also Ptolemy III, Euergetes"
            out += reign.name;
            out += " (";
            out += reign.greekName;
            out += "): Nabonassar ";
            appendNumber(out, reign.firstYear);
            out += " to ";
            appendNumber(out, reign.lastYear());
            out += ", ";
            appendNumber(out, reign.years);
            out += reign.years == 1 ? " year" : " years";
            out += ", from 1 Thoth = Julian ";
            out += westernDateText(thoth.year, thoth.month, thoth.day);
            for (std::size_t k = 0; k < aliases.size(); ++k) {
                out += k == 0 ? "; also " : ", ";
                out += aliases[k];
            }
            out += '\n';
            break;
        case Format::Csv: {
            appendNumber(out, reign.order);
            out += ',';
            appendCsvField(out, reign.name);
            out += ',';
            appendCsvField(out, reign.greekName);
            out += ',';
            appendNumber(out, reign.firstYear);
            out += ',';
            appendNumber(out, reign.lastYear());
            out += ',';
            appendNumber(out, reign.years);
            out += reign.kingless ? ",true," : ",false,";
            appendCsvDate(out, thoth.year, thoth.month, thoth.day);
            out += ',';
            appendCsvField(out, reign.aliases);  // as the table gives them, parted by ";"
            out += "\r\n";
            break;
        }
        case Format::Json:
            out += "{\"order\":";
            appendNumber(out, reign.order);
            out += ",\"name\":";
            appendJsonString(out, reign.name);
            out += ",\"greekName\":";
            appendJsonString(out, reign.greekName);
            out += ",\"firstNabonassarYear\":";
            appendNumber(out, reign.firstYear);
            out += ",\"lastNabonassarYear\":";
            appendNumber(out, reign.lastYear());
            out += ",\"years\":";
            appendNumber(out, reign.years);
            out += reign.kingless ? ",\"kingless\":true" : ",\"kingless\":false";
            out += ",\"firstThoth\":";
            appendJsonDate(out, thoth.year, thoth.month, thoth.day);
            out += ",\"aliases\":[";
            for (std::size_t k = 0; k < aliases.size(); ++k) {
                if (k > 0) out += ',';
                appendJsonString(out, aliases[k]);
            }
            out += "]}\n";
            break;
        }
    }
}

void writeFirstDaysOfThoth(std::string& out, Format format, std::int64_t firstYear, std::int64_t lastYear) {
    if (format == Format::Csv) {
        out += "nabonassarYear," + csvDateColumns("julian") + "," + csvDateColumns("gregorian") +
               ",gregorianIso,julianDayNumber\r\n";
    }
    const calendar::DayNumber first = calendar::dayNumberOf(calendar::JulianDate{firstYear, 1, 1});
    const calendar::DayNumber end = calendar::dayNumberOf(calendar::JulianDate{lastYear + 1, 1, 1});
    // The first Egyptian year whose 1 Thoth is on or after the first day.
    std::int64_t year = calendar::egyptianDateOf(first).year;
    if (calendar::dayNumberOf(calendar::EgyptianDate{year, 1, 1}) < first) ++year;
    for (calendar::DayNumber day = calendar::dayNumberOf(calendar::EgyptianDate{year, 1, 1}); day < end;
         day += calendar::wanderingYearDays, ++year) {
        const DayRecord record = dayRecordOf(calendar::CalendarId::Egyptian, day);
        const calendar::JulianDate& j = record.julian;
        const calendar::GregorianDate& g = record.gregorian;
        switch (format) {
        case Format::Text:
            // "Egyptian year 887: 1 Thoth = Julian July 20, 139 A.D. = Gregorian July 19, 139 A.D. (JDN 1772028)"
            out += "Egyptian year ";
            appendNumber(out, year);
            out += ": 1 Thoth = Julian ";
            out += westernDateText(j.year, j.month, j.day);
            out += " = Gregorian ";
            out += westernDateText(g.year, g.month, g.day);
            out += " (JDN ";
            appendNumber(out, day);
            out += ")\n";
            break;
        case Format::Csv: {
            appendNumber(out, year);
            out += ',';
            appendCsvDate(out, j.year, j.month, j.day);
            out += ',';
            appendCsvDate(out, g.year, g.month, g.day);
            out += ',';
            appendIsoDate(out, g);
            out += ',';
            appendNumber(out, day);
            out += "\r\n";
            break;
        }
        case Format::Json: {
            out += "{\"nabonassarYear\":";
            appendNumber(out, year);
            out += ",\"julian\":";
            appendJsonDate(out, j.year, j.month, j.day);
            out += ",\"gregorian\":";
            appendJsonDate(out, g.year, g.month, g.day);
            out.pop_back();
            out += ",\"iso\":\"";
            appendIsoDate(out, g);
            out += "\"},\"julianDayNumber\":";
            appendNumber(out, day);
            out += "}\n";
            break;
        }
        }
    }
}

void writeMonthNames(std::string& out, Format format, calendar::CalendarId calendar, bool utf8) {
    const std::vector<calendar::AcceptedName> names = calendar == calendar::CalendarId::Armenian
                                                          ? calendar::acceptedArmenianMonthNames()
                                                          : calendar::acceptedEgyptianMonthNames();
    if (format == Format::Csv) out += "month,name\r\n";
    for (const calendar::AcceptedName& name : names) {
        switch (format) {
        case Format::Text:
            appendNumber(out, name.month);
            out += ' ';
            out += displayText(name.name, utf8);
            out += '\n';
            break;
        case Format::Csv:
            appendNumber(out, name.month);
            out += ',';
            appendCsvField(out, displayText(name.name, utf8));
            out += "\r\n";
            break;
        case Format::Json:
            out += "{\"month\":";
            appendNumber(out, name.month);
            out += ",\"name\":";
            appendJsonString(out, name.name);
            out += "}\n";
            break;
        }
    }
}

}  // namespace kovra::command
