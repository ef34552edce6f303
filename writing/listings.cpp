#include "writing/listings.hpp"

#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "calendar/emperors.hpp"
#include "calendar/reigns.hpp"
#include "answers/conversions.hpp"
#include "writing/output_text.hpp"
#include "writing/record.hpp"
#include "writing/writers.hpp"

namespace kovra::command {

namespace {

using output::appendCsvField;
using output::appendNumber;

template <class Out>
void appendJsonString(Out& out, std::string_view text) { output::appendJsonString(out, text, true); }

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

// One field of a listed row: its group (a nested object in JSON, the prefix
// of its column in CSV; empty for none), its key and its value.
struct Cell {
    std::string_view group;
    std::string_view key;
    // none (std::monostate): JSON null, an empty CSV field
    using Value =
        std::variant<std::monostate, std::int64_t, std::string_view, bool, std::vector<std::string_view>, std::string>;
    Value value;
};
using Row = std::vector<Cell>;

// The cells of a Julian or Gregorian date: year, era, month, day, monthName, astronomicalYear.
void addDate(Row& row, std::string_view group, std::int64_t year, int month, int day) {
    row.push_back({group, "year", calendar::yearNumberOfAstronomical(year)});
    row.push_back({group, "era", std::string_view(year > 0 ? "A.D." : "B.C.")});
    row.push_back({group, "month", std::int64_t{month}});
    row.push_back({group, "day", std::int64_t{day}});
    row.push_back({group, "monthName", julianMonthName[static_cast<std::size_t>(month - 1)]});
    row.push_back({group, "astronomicalYear", year});
}

// The cells of a Julian date of a day, or of none: all empty.
void addDayDate(Row& row, std::string_view group, std::optional<calendar::DayNumber> day) {
    if (day) {
        const calendar::JulianDate j = calendar::julianDateOf(*day);
        addDate(row, group, j.year, j.month, j.day);
        return;
    }
    for (const std::string_view key : {"year", "era", "month", "day", "monthName", "astronomicalYear"}) {
        row.push_back({group, key, std::monostate{}});
    }
}

// A count, or none where the table has none (0).
Cell::Value countOrNone(int value) { return value > 0 ? Cell::Value{std::int64_t{value}} : Cell::Value{}; }
Cell::Value nameOrNone(std::string_view name) { return name.empty() ? Cell::Value{} : Cell::Value{name}; }

void appendColumn(OutputBuffer& out, const Cell& cell) {
    if (cell.group.empty()) {
        out += cell.key;
        return;
    }
    out += cell.group;
    out += static_cast<char>(cell.key[0] - 'a' + 'A');
    out += cell.key.substr(1);
}

// A cell's value in JSON or in CSV, where a list is one field parted by ";".
void appendValue(OutputBuffer& out, const Cell::Value& value, bool json) {
    std::visit(
        [&out, json](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                if (json) out += "null";
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                appendNumber(out, v);
            } else if constexpr (std::is_same_v<V, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::vector<std::string_view>>) {
                std::string joined = json ? "[" : "";
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0) joined += json ? ',' : ';';
                    if (json) {
                        appendJsonString(joined, v[i]);
                    } else {
                        joined += v[i];
                    }
                }
                if (json) {
                    out += joined + "]";
                } else {
                    appendCsvField(out, joined);
                }
            } else if (json) {
                appendJsonString(out, v);
            } else {
                appendCsvField(out, v);
            }
        },
        value);
}

// A row in CSV (the header before the first) or as a JSON object.
void writeRow(OutputBuffer& out, Format format, const Row& row, bool first) {
    if (format == Format::Csv) {
        if (first) {
            for (std::size_t k = 0; k < row.size(); ++k) {
                if (k > 0) out += ',';
                appendColumn(out, row[k]);
            }
            out += "\r\n";
        }
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (k > 0) out += ',';
            appendValue(out, row[k].value, false);
        }
        out += "\r\n";
        return;
    }
    out += '{';
    std::string_view open;  // the group whose object is open
    for (std::size_t k = 0; k < row.size(); ++k) {
        const Cell& cell = row[k];
        if (cell.group != open && !open.empty()) out += '}';
        if (k > 0) out += ',';
        if (cell.group != open && !cell.group.empty()) {
            appendJsonString(out, cell.group);
            out += ":{";
        }
        open = cell.group;
        appendJsonString(out, cell.key);
        out += ':';
        appendValue(out, cell.value, true);
        // The object of the last group closes with the row.
    }
    if (!open.empty()) out += '}';
    out += "}\n";
}

template <class Out>
void appendIsoDate(Out& out, const calendar::GregorianDate& date) {
    char text[32];
    out.append(text, record::put(text, record::IsoDate{date.year, date.month, date.day}));
}

std::string isoDateOf(const calendar::GregorianDate& date) {
    std::string text;
    appendIsoDate(text, date);
    return text;
}

}  // namespace

void writeReigns(OutputBuffer& out, Format format) {
    bool first = true;
    for (const calendar::Reign& reign : calendar::canonOfKings) {
        const calendar::JulianDate thoth =
            calendar::julianDateOf(calendar::dayNumberOf(calendar::EgyptianDate{reign.firstYear, 1, 1}));
        const std::vector<std::string_view> aliases = calendar::aliasesOf(reign);
        if (format == Format::Text) {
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
            continue;
        }
        Row row = {
            {{}, "order", std::int64_t{reign.order}},
            {{}, "name", reign.name},
            {{}, "greekName", reign.greekName},
            {{}, "firstNabonassarYear", reign.firstYear},
            {{}, "lastNabonassarYear", reign.lastYear()},
            {{}, "years", std::int64_t{reign.years}},
            {{}, "kingless", reign.kingless},
        };
        addDate(row, "firstThoth", thoth.year, thoth.month, thoth.day);
        row.push_back({{}, "aliases", aliases});
        writeRow(out, format, row, first);
        first = false;
    }
}

void writeEmperors(OutputBuffer& out, Format format) {
    bool first = true;
    for (const calendar::Emperor& e : calendar::romanEmperors) {
        const std::vector<std::string_view> aliases = calendar::namesIn(e.aliases);
        const std::vector<std::string_view> shared = calendar::namesIn(e.ambiguousNames);
        const bool counted = e.counted();
        if (format == Format::Text) {
            // "Hadrian: year 1 from Julian August 11, 117 A.D., year 2 from 1 Thoth = Julian
            // August 29, 117 A.D., last year 22; also Hadrianus, Adrianos"
            out += e.name;
            if (!counted) {
                out += ": no count of his own";
            } else {
                const calendar::JulianDate firstDay = calendar::julianDateOf(e.firstDay);
                out += ": year ";
                appendNumber(out, e.firstYear);
                out += " from Julian ";
                out += westernDateText(firstDay.year, firstDay.month, firstDay.day);
                const calendar::JulianDate thoth = calendar::julianDateOf(e.yearTwoThoth);
                out += e.countOf.empty() && e.firstYear == 1 ? ", year 2 from 1 Thoth = Julian "
                                                          : ", in the count whose year 2 is from 1 Thoth = Julian ";
                out += westernDateText(thoth.year, thoth.month, thoth.day);
                if (e.lastYear > 0) {
                    out += ", last year ";
                    appendNumber(out, e.lastYear);
                }
                if (e.wanderingYears > 0) {
                    out += ", years 1 to ";
                    appendNumber(out, e.wanderingYears);
                    out += " wandering Egyptian years";
                }
            }
            if (!e.countOf.empty()) {
                out += ", in the count of ";
                out += e.countOf;
            }
            if (!e.parallelWith.empty()) {
                out += ", beside ";
                out += e.parallelWith;
            }
            for (std::size_t k = 0; k < aliases.size(); ++k) {
                out += k == 0 ? "; also " : ", ";
                out += aliases[k];
            }
            for (std::size_t k = 0; k < shared.size(); ++k) {
                out += k == 0 ? "; shares " : ", ";
                out += shared[k];
            }
            out += '\n';
            continue;
        }
        Row row = {
            {{}, "order", std::int64_t{e.order}},
            {{}, "name", e.name},
            {{}, "firstYear", countOrNone(e.firstYear)},
        };
        addDayDate(row, "firstDay", counted ? std::optional(e.firstDay) : std::nullopt);
        addDayDate(row, "yearTwoThoth", counted ? std::optional(e.yearTwoThoth) : std::nullopt);
        row.push_back({{}, "lastYear", countOrNone(e.lastYear)});
        row.push_back({{}, "wanderingYears", std::int64_t{e.wanderingYears}});
        row.push_back({{}, "countOf", nameOrNone(e.countOf)});
        row.push_back({{}, "parallelWith", nameOrNone(e.parallelWith)});
        row.push_back({{}, "aliases", aliases});
        row.push_back({{}, "sharedNames", shared});
        writeRow(out, format, row, first);
        first = false;
    }
}

void writeFirstDaysOfThoth(OutputBuffer& out, Format format, calendar::CalendarId calendar, std::int64_t firstYear,
                           std::int64_t lastYear, bool byAlias) {
    const calendar::CalendarInfo& info = calendar::calendarInfo(calendar);
    const calendar::DayNumber first = calendar::dayNumberOf(calendar::JulianDate{firstYear, 1, 1});
    const calendar::DayNumber end = calendar::dayNumberOf(calendar::JulianDate{lastYear + 1, 1, 1});
    // The first year of the calendar whose first day is on or after the first day.
    std::int64_t year = calendar::dateInCalendar(calendar, first).year;
    if (*calendar::dayNumberInCalendar(calendar, year, 1, 1) < first) ++year;
    // The Egyptian rows keep their words: "1 Thoth", "nabonassarYear".
    const bool egyptian = calendar == calendar::CalendarId::Egyptian;
    const std::string firstDayWords =
        egyptian ? std::string(": 1 Thoth = Julian ") : ": 1 " + std::string(info.monthNamesAs(byAlias)[0]) + " = Julian ";
    const std::string yearKey = egyptian ? std::string("nabonassarYear") : std::string(info.name) + "Year";
    bool firstRow = true;
    for (calendar::DayNumber day = *calendar::dayNumberInCalendar(calendar, year, 1, 1); day < end;
         day = *calendar::dayNumberInCalendar(calendar, ++year, 1, 1)) {
        const calendar::JulianDate j = calendar::julianDateOf(day);
        const calendar::GregorianDate g = calendar::gregorianDateOf(day);
        if (format == Format::Text) {
            // "Egyptian year 887: 1 Thoth = Julian July 20, 139 A.D. = Gregorian July 19, 139 A.D. (JDN 1772028)"
            out += info.titleAs(byAlias);
            out += " year ";
            appendNumber(out, year);
            out += firstDayWords;
            out += westernDateText(j.year, j.month, j.day);
            out += " = Gregorian ";
            out += westernDateText(g.year, g.month, g.day);
            out += " (JDN ";
            appendNumber(out, day);
            out += ")\n";
            continue;
        }
        Row row = {{{}, yearKey, year}};
        addDate(row, "julian", j.year, j.month, j.day);
        addDate(row, "gregorian", g.year, g.month, g.day);
        row.push_back({"gregorian", "iso", isoDateOf(g)});
        row.push_back({{}, "julianDayNumber", day});
        writeRow(out, format, row, firstRow);
        firstRow = false;
    }
}

void writeMonthNames(OutputBuffer& out, Format format, calendar::CalendarId calendar) {
    const std::vector<calendar::AcceptedName> names = calendar::calendarInfo(calendar).acceptedNames();
    if (format == Format::Csv) out += "month,name\r\n";
    for (const calendar::AcceptedName& name : names) {
        switch (format) {
        case Format::Text:
            appendNumber(out, name.month);
            out += ' ';
            out += name.name;
            out += '\n';
            break;
        case Format::Csv:
            appendNumber(out, name.month);
            out += ',';
            appendCsvField(out, name.name);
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
