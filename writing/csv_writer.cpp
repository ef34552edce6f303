#include "writing/csv_writer.hpp"

#include <cstring>

#include "writing/csv_columns.hpp"
#include "writing/output_text.hpp"
#include "writing/record.hpp"

namespace kovra::command::csv {

namespace {

using namespace record;

template <class F>
decltype(auto) withColumns(calendar::CalendarId id, F&& f) {
    return withCalendar(id, [&](auto calendarId) -> decltype(auto) { return f(dayColumnsOf<calendarId.value>); });
}

// --- the header ---------------------------------------------------------------

template <class Out>  // OutputBuffer or std::string
void appendKey(Out& out, std::string_view prefix, const Padded& key) {
    const std::string_view name(key.bytes, key.size);
    if (prefix.empty()) {
        out += name;
        return;
    }
    out += prefix;
    out += static_cast<char>(name[0] >= 'a' && name[0] <= 'z' ? name[0] - 'a' + 'A' : name[0]);
    out += name.substr(1);
}

template <class Tuple>
void appendNames(OutputBuffer& out, std::string_view prefix, const Tuple& fields, bool& first) {
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    if constexpr (IsGroup<std::decay_t<decltype(f)>>::value) {
                        std::string inner;
                        appendKey(inner, prefix, f.key);
                        appendNames(out, inner, f.fields, first);
                    } else if constexpr (std::decay_t<decltype(f)>::kind == Kind::Emperors) {
                        for (std::size_t k = 1; k <= kMostEmperorsOfDay; ++k) {
                            for (const std::string_view part : {"Name", "Year"}) {
                                if (!first) out += ',';
                                first = false;
                                out += "emperor";
                                out += static_cast<char>('0' + k);
                                out += part;
                            }
                        }
                    } else {
                        if (!first) out += ',';
                        first = false;
                        appendKey(out, prefix, f.key);
                    }
                }(),
                ...);
        },
        fields);
}

template <class Tuple>
std::size_t countColumns(const Tuple& fields) {
    std::size_t count = 0;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    if constexpr (IsGroup<std::decay_t<decltype(f)>>::value) {
                        count += countColumns(f.fields);
                    } else if constexpr (std::decay_t<decltype(f)>::kind == Kind::Emperors) {
                        count += 2 * kMostEmperorsOfDay;
                    } else {
                        ++count;
                    }
                }(),
                ...);
        },
        fields);
    return count;
}

// --- a row --------------------------------------------------------------------

template <class Tuple>
char* putFields(char* p, const Tuple& fields, const DayRecord& d, bool present);

template <class F>
char* putField(char* p, const F& f, const DayRecord& d, bool present) {
    if constexpr (F::kind == Kind::Number) {
        return present ? put(p, f.get(d)) : p;
    } else if constexpr (F::kind == Kind::Name) {
        return present ? put(p, f.get(d)) : p;
    } else if constexpr (F::kind == Kind::MaybeName) {
        const Padded* name = present ? f.get(d) : nullptr;
        return name == nullptr ? p : put(p, *name);
    } else if constexpr (F::kind == Kind::MaybeNumber) {
        const std::optional<std::int64_t> value = present ? f.get(d) : std::nullopt;
        return value ? put(p, *value) : p;
    } else if constexpr (F::kind == Kind::Flag) {
        return !present ? p : f.get(d) ? put(p, "true") : put(p, "false");
    } else if constexpr (F::kind == Kind::Emperors) {
        // Each name and year with a comma after it but the last year.
        const EmperorsOfDay& emperors = f.get(d);
        const std::size_t count = present ? emperors.count : 0;
        for (std::size_t k = 0; k < count; ++k) {
            p = put(put(p, emperorNameOf<true>(emperors, k)), ',');
            p = put(p, std::int64_t{emperors.counts[k].year});
            if (k + 1 < kMostEmperorsOfDay) p = put(p, ',');
        }
        std::memset(p, ',', 2 * kMostEmperorsOfDay);  // the empty pairs' commas
        return p + 2 * (kMostEmperorsOfDay - count) - (count < kMostEmperorsOfDay ? 1 : 0);
    } else {
        return present ? put(p, f.get(d)) : p;
    }
}

// Each field with a comma after it, the last one's too.
template <class Tuple>
char* putFields(char* p, const Tuple& fields, const DayRecord& d, bool present) {
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    using F = std::decay_t<decltype(f)>;
                    if constexpr (IsGroup<F>::value) {
                        p = putFields(p, f.fields, d, present && f.present(d));
                    } else {
                        p = put(putField(p, f, d, present), ',');
                    }
                }(),
                ...);
        },
        fields);
    return p;
}

// The fields of a day, each with a comma after it.
// Flattened: each calendar's record written in one piece of code, as a batch writes millions.
[[gnu::flatten]] char* putDayAndComma(char* p, const DayRecord& d) {
    return withColumns(d.calendar, [&](const auto& columns) { return putFields(p, columns, d, true); });
}

using output::appendCsvField;
using output::appendNumber;

}  // namespace

// The names of convert's own columns, after the day's: the day's part in a
// night, the documents' note and day.
constexpr std::string_view documentsColumns = ",night,documentsNote,documentsJulianDayNumber";
constexpr std::size_t documentsColumnCount = 3;

// The night column of a day and its comma: "evening,", "morning,", ",".
char* putNight(char* p, const DayRecord& d) {
    switch (d.night) {
    case NightPart::None: break;
    case NightPart::Evening: p = put(p, "evening"); break;
    case NightPart::Morning: p = put(p, "morning"); break;
    }
    return put(p, ',');
}

void writeHeader(OutputBuffer& out, calendar::CalendarId calendar, bool batch, bool documents) {
    if (batch) out += "line,";
    withColumns(calendar, [&](const auto& columns) {
        bool first = true;
        appendNames(out, {}, columns, first);
        return 0;
    });
    if (documents) out += documentsColumns;
    if (batch) out += ",error";
    out += "\r\n";
}

std::string documentsFields(std::string_view note, std::optional<calendar::DayNumber> day) {
    std::string fields;
    if (!note.empty()) appendCsvField(fields, note);
    fields += ',';
    if (day) appendNumber(fields, *day);
    fields += ',';
    return fields;
}

void writeDays(OutputBuffer& out, std::span<const DayRecord> days, std::string_view documents) {
    Record record(out);
    for (const DayRecord& day : days) {
        record.put([&day, &documents](char* p) {
            p = putDayAndComma(p, day);
            return documents.empty() ? p : putNight(p, day);
        });
        out += documents;
        out.endAt(out.view().data() + out.size() - 1);  // the last field's comma
        out += "\r\n";
    }
}

// The batch row: the line number first, the error column (empty) last.
void writeDayLines(OutputBuffer& out, std::uint64_t line, std::span<const DayRecord> days,
                   std::string_view documents) {
    Record record(out);
    if (documents.empty()) {
        for (const DayRecord& day : days) {
            record.put([line, &day](char* p) { return put(putDayAndComma(put(put(p, line), ','), day), "\r\n"); });
        }
        return;
    }
    if (documents.size() <= 16) {  // the empty columns of a day without a note: in the day's piece
        for (const DayRecord& day : days) {
            record.put([line, &day, documents](char* p) {
                p = putNight(putDayAndComma(put(put(p, line), ','), day), day);
                std::memcpy(p, documents.data(), documents.size());
                return put(p + documents.size(), "\r\n");
            });
        }
        return;
    }
    for (const DayRecord& day : days) {
        record.put([line, &day](char* p) { return putNight(putDayAndComma(put(put(p, line), ','), day), day); });
        out += documents;
        out += "\r\n";
    }
}

// The empty fields of a row that carries an error in place of a day.
void writeError(OutputBuffer& out, calendar::CalendarId calendar, std::uint64_t line, std::string_view error,
                bool documents) {
    appendNumber(out, static_cast<std::int64_t>(line));
    out += ',';
    const std::size_t columns = withColumns(calendar, [](const auto& columns) { return countColumns(columns); });
    out.append(columns + (documents ? documentsColumnCount : 0), ',');
    appendCsvField(out, error);
    out += "\r\n";
}

}  // namespace kovra::command::csv
