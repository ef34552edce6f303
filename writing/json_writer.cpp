#include "writing/json_writer.hpp"

#include "writing/output_text.hpp"
#include "writing/record.hpp"

namespace kovra::command::json {

namespace {

using namespace record;

char* putKey(char* p, const Padded& key) {
    p = put(p, '"');
    p = put(p, key);
    return put(p, "\":");
}

char* putName(char* p, const Padded& name) {
    p = put(p, '"');
    p = put(p, name);
    return put(p, '"');
}

template <class F>
char* putValue(char* p, const F& f, const DayRecord& d);

// A member's key, `"key":`, and the comma before it but when `first`: one copy.
inline char* putMemberKey(char* p, const Padded& memberKey, bool first) {
    const std::size_t skip = first ? 1 : 0;
    std::memcpy(p, memberKey.bytes + skip, sizeof memberKey.bytes - 1);
    return p + (memberKey.size - skip);
}

// The fields of a tuple as the members of an object, each after a comma but
// the first when `first`.
template <class Tuple>
char* putMembers(char* p, const Tuple& fields, const DayRecord& d, bool first) {
    std::apply(
        [&](const auto&... f) {
            ((p = putValue(putMemberKey(p, f.memberKey, first), f, d), first = false), ...);
        },
        fields);
    return p;
}

template <class F>
char* putValue(char* p, const F& f, const DayRecord& d) {
    if constexpr (IsGroup<F>::value) {
        if (!f.present(d)) return put(p, "null");
        p = put(p, '{');
        p = putMembers(p, f.fields, d, true);
        return put(p, '}');
    } else if constexpr (F::kind == Kind::Number) {
        return put(p, f.get(d));
    } else if constexpr (F::kind == Kind::Name) {
        return putName(p, f.get(d));
    } else if constexpr (F::kind == Kind::MaybeName) {
        const Padded* name = f.get(d);
        return name == nullptr ? put(p, "null") : putName(p, *name);
    } else if constexpr (F::kind == Kind::MaybeNumber) {
        const std::optional<std::int64_t> value = f.get(d);
        return value ? put(p, *value) : put(p, "null");
    } else if constexpr (F::kind == Kind::Flag) {
        return f.get(d) ? put(p, "true") : put(p, "false");
    } else if constexpr (F::kind == Kind::Emperors) {
        const EmperorsOfDay& emperors = f.get(d);
        p = put(p, '[');
        for (std::size_t k = 0; k < emperors.count; ++k) {
            p = put(k == 0 ? p : put(p, ','), "{\"name\":\"");
            p = put(p, emperorNameOf<false>(emperors, k));
            p = put(p, "\",\"year\":");
            p = put(p, std::int64_t{emperors.counts[k].year});
            p = put(p, '}');
        }
        return put(p, ']');
    } else {
        p = put(p, '"');
        p = put(p, f.get(d));
        return put(p, '"');
    }
}

// "julian", "gregorian", "julianDayNumber", "weekday": the keys both commands share.
inline constexpr auto dayKeys = std::tuple_cat(std::tuple{julianDate, gregorianDate}, dayFields);
char* putDayKeys(char* p, const DayRecord& d) { return putMembers(p, dayKeys, d, true); }

// The members of each calendar's objects, put together once.
template <calendar::CalendarId Id>
inline constexpr auto ownDateMembers = std::tuple_cat(monthAndDay, namesOf<Id>());
template <calendar::CalendarId Id>
inline constexpr auto eraMembers = std::tuple_cat(eraFields, extraFieldsOf<Id>());
template <calendar::CalendarId Id>
inline constexpr auto egyptianMembers =
    std::tuple_cat(yearOfDate, monthAndDay, namesOf<Id>(), eraFields, extraFieldsOf<Id>());

using output::appendJsonString;
using output::appendNumber;

// {julian, gregorian, julianDayNumber, weekday, "egyptian":{year, month,
// day, names, eras, reign, emperors}}: a day as the egyptian command gives it.
char* putDayObject(char* p, const DayRecord& day) {
    p = put(p, '{');
    p = putDayKeys(p, day);
    p = put(p, ",\"");
    p = put(p, calendarKey(day.calendar));
    p = put(p, "\":{");
    p = withCalendar(day.calendar, [&](auto id) { return putMembers(p, egyptianMembers<id.value>, day, true); });
    return put(p, "}}");
}

}  // namespace

// {"egyptian":{month, day, names},"year":{"number","era"},"dates":[...]}: the
// question's date of its calendar, its year, and each day that bears it.
[[gnu::flatten]] void writeConvert(OutputBuffer& out, const ConvertAnswer& answer, std::string_view documentsNote) {
    Record record(out);
    const DayRecord& firstDay = answer.days[0];
    record.put([&answer, &firstDay](char* p) {
        const DateQuestion& q = answer.question;
        p = put(p, "{\"");
        p = put(p, calendarKey(q.calendar));
        p = put(p, "\":{");
        p = withCalendar(q.calendar, [&](auto id) { return putMembers(p, ownDateMembers<id.value>, firstDay, true); });
        p = put(p, "},\"year\":{\"number\":");
        p = put(p, q.year.number);
        p = put(p, ",\"era\":\"");
        p = put(p, eraLabelOf(q.year.era));
        return put(p, "\"},\"dates\":[");
    });
    for (std::size_t i = 0; i < answer.dayCount; ++i) {
        record.put([&day = answer.days[i], i](char* p) {
            if (i > 0) p = put(p, ',');
            p = put(p, '{');
            p = putDayKeys(p, day);
            p = put(p, ",\"egyptianYear\":");
            p = put(p, day.egyptian.year);
            if (day.calendar != calendar::CalendarId::Egyptian) {
                p = putKey(put(p, ','), ownYearKey(day.calendar));
                p = put(p, day.date.year);
            }
            p = withCalendar(day.calendar, [&](auto id) { return putMembers(p, eraMembers<id.value>, day, false); });
            // The days of a night, and only they, say which they are.
            switch (day.night) {
            case NightPart::None: break;
            case NightPart::Evening: p = put(p, ",\"night\":\"evening\""); break;
            case NightPart::Morning: p = put(p, ",\"night\":\"morning\""); break;
            }
            return put(p, '}');
        });
    }
    record.put([](char* p) { return put(p, ']'); });
    // "documents":{"note","emperor":{"name","year"},"date"}: the documents'
    // count of a Roman emperor's Canon year, its date as the egyptian
    // command gives an Alexandrian day (null where that year lacks it).
    if (!documentsNote.empty()) {
        const DocumentsDate& documents = answer.documents;
        out += ",\"documents\":{\"note\":";
        appendJsonString(out, documentsNote);
        out += ",\"emperor\":{\"name\":";
        appendJsonString(out, documents.emperor->name);
        out += ",\"year\":";
        appendNumber(out, documents.year);
        out += "},\"date\":";
        if (documents.found) {
            record.put([&day = documents.day](char* p) { return putDayObject(p, day); });
        } else {
            out += "null";
        }
        out += '}';
    }
    record.put([](char* p) { return put(p, "}\n"); });
}

// {julian, gregorian, julianDayNumber, weekday, "egyptian":{year, month, day,
// names, eras, reign}}: the object named after the calendar last.
[[gnu::flatten]] void writeEgyptian(OutputBuffer& out, const DayRecord& day) {
    Record record(out);
    record.put([&day](char* p) { return put(putDayObject(p, day), '\n'); });
}

void writeError(OutputBuffer& out, std::uint64_t line, std::string_view error) {
    out += "{\"line\":";
    appendNumber(out, static_cast<std::int64_t>(line));
    out += ",\"error\":";
    appendJsonString(out, error);
    out += "}\n";
}

}  // namespace kovra::command::json
