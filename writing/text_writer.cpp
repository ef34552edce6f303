#include "writing/text_writer.hpp"

#include "writing/output_text.hpp"
#include "writing/record.hpp"

namespace kovra::command::text {

namespace {

using namespace record;

char* putWesternDate(char* p, const calendar::JulianDate& date) {
    p = put(p, westernMonthNameOf(date.month));
    p = put(p, ' ');
    p = put(p, Small{date.day});
    p = put(p, ", ");
    p = put(p, yearNumberOf(date.year));
    p = put(p, ' ');
    return put(p, eraOf(date.year));
}

// "Egyptian year 887, I Akhet (Thoth), day 1" and the like: each calendar's
// title and the name of its month in its own column; under the calendar's
// alias, the alias's title and names ("Coptic year 1742, Koiak, day 29").
template <calendar::CalendarId Id>
char* putOwnDate(char* p, const DayRecord& d, bool byAlias) {
    if constexpr (!calendar::calendarInfo(Id).alias.empty()) {
        if (byAlias) {
            p = put(p, yearWords<Id, true>);
            p = put(p, d.date.year);
            p = put(p, ", ");
            p = put(p, aliasMonthNameOf<Id>(d.date.month));
            p = put(p, ", day ");
            return put(p, Small{d.date.day});
        }
    }
    p = put(p, yearWords<Id>);
    p = put(p, d.date.year);
    p = put(p, ", ");
    p = put(p, ownMonthNameOf<Id>(d.date.month));
    p = put(p, ", day ");
    return put(p, Small{d.date.day});
}

// "Egyptian year 887, I Akhet (Thoth), day 1 = Julian July 20, 139 A.D. =
// Gregorian July 19, 139 A.D. (Sunday, JDN 1772028), Philip year 463,
// Antoninus Pius year 2, ISO 0139-07-19", without a line end: the date,
// then the eras, the added day's name, the reign and the ISO date.
template <calendar::CalendarId Id>
[[gnu::flatten]] char* putDay(char* p, const DayRecord& d, bool byAlias) {  // each calendar's line in one piece of code
    p = putOwnDate<Id>(p, d, byAlias);
    p = put(p, " = Julian ");
    p = putWesternDate(p, d.julian);
    p = put(p, " = Gregorian ");
    p = putWesternDate(p, {d.gregorian.year, d.gregorian.month, d.gregorian.day});
    p = put(p, " (");
    p = put(p, weekdayName[static_cast<std::size_t>(d.weekday)]);
    p = put(p, ", JDN ");
    p = put(p, d.dayNumber);
    p = put(p, ')');
    if constexpr (Id != calendar::CalendarId::Egyptian) {  // the Egyptian line's own year is Nabonassar's
        p = put(p, ", Nabonassar year ");
        p = put(p, d.egyptian.year);
    }
    if (d.philipYear) {
        p = put(p, ", Philip year ");
        p = put(p, *d.philipYear);
    }
    if (const Padded* reign = reignNameOf(d.reign)) {
        p = put(p, ", ");
        p = put(p, *reign);
        p = put(p, " year ");
        p = put(p, d.reign.year);
    }
    // The emperors' years of the documents, beside the Canon's reign.
    for (std::size_t k = 0; k < d.emperors.count; ++k) {
        p = k == 0 ? put(p, ", documents' count: ") : put(p, " and ");
        p = put(p, emperorNameOf<false>(d.emperors, k));
        p = put(p, " year ");
        p = put(p, std::int64_t{d.emperors.counts[k].year});
    }
    // The names of the added days where the calendar names them, as in its JSON and CSV.
    if (const Padded* dayName = addedDayNameOf<Id>(d)) {
        p = put(p, ", ");
        p = put(p, *dayName);
    }
    p = put(p, ", ISO ");
    p = put(p, IsoDate{d.gregorian.year, d.gregorian.month, d.gregorian.day});
    if (d.proleptic) p = put(p, ", proleptic");
    // A night between two days: which of them this is.
    switch (d.night) {
    case NightPart::None: break;
    case NightPart::Evening: p = put(p, ", evening"); break;
    case NightPart::Morning: p = put(p, ", morning"); break;
    }
    return p;
}
[[gnu::flatten]] char* putDay(char* p, const DayRecord& d, bool byAlias) {  // each calendar's line in one piece of code
    return withCalendar(d.calendar, [&](auto id) { return putDay<id.value>(p, d, byAlias); });
}

using output::appendNumber;

}  // namespace

void writeDays(OutputBuffer& out, std::span<const DayRecord> days, bool byAlias) {
    Record record(out);
    for (const DayRecord& day : days) record.put([&day, byAlias](char* p) { return put(putDay(p, day, byAlias), '\n'); });
}

void writeDaysOnOneLine(OutputBuffer& out, std::span<const DayRecord> days, bool byAlias) {
    Record record(out);
    for (std::size_t i = 0; i < days.size(); ++i) {
        record.put([&day = days[i], i, byAlias](char* p) { return putDay(i > 0 ? put(p, "; ") : p, day, byAlias); });
    }
    record.put([](char* p) { return put(p, '\n'); });
}

void writeError(OutputBuffer& out, std::uint64_t line, std::string_view error) {
    out += "line ";
    appendNumber(out, static_cast<std::int64_t>(line));
    out += ": ";
    out += error;
    out += '\n';
}

}  // namespace kovra::command::text
