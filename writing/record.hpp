// The one description of a day's record that every output format writes:
// its fields in groups, each with its key, its kind and its getter. JSON
// nests the groups as objects; CSV flattens them into columns named by the
// group and the key ("julian" + "monthName" = "julianMonthName"); text
// writes its sentence from the same getters. Adding a field is one line in
// its group, and every format carries it.
//
// A record (a text line, a CSV row, a JSON object) is written in place at
// the output's end: a batch writes millions of them, and appending piece by
// piece to a string costs more than the conversion. A piece writes through a
// plain cursor (put... takes it and returns it past what it wrote) and
// checks nothing, so that the cursor stays in a register while the bytes are
// stored; the record makes room once per piece.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "calendar/calendars.hpp"
#include "calendar/reigns.hpp"
#include "answers/conversions.hpp"
#include "writing/output_buffer.hpp"

namespace kovra::command::record {

// No piece writes more than kPieceRoom bytes: the longest, a JSON day, holds
// under 40 numbers of at most 20 characters, 12 names of at most 48
// characters and under 600 bytes of keys. Error texts, which have no bound,
// are appended to the output directly.
inline constexpr std::size_t kPieceRoom = 2048;

// A record written straight into the output: each piece gets the room it
// may need past the output's end, and the output's end moves past what it wrote.
class Record {
public:
    explicit Record(OutputBuffer& out) : out_(out) {}

    // Writes one piece: `piece(cursor)` returns the cursor past its bytes.
    template <class Piece>
    void put(Piece piece) {
        out_.endAt(piece(out_.room(kPieceRoom)));
    }

private:
    OutputBuffer& out_;
};

// A short text padded with zeros to one size, so that writing it is a copy
// the compiler makes without a call. Names and keys of the output are ASCII
// with nothing that CSV or JSON would have to quote: a table that breaks
// this does not compile.
struct Padded {
    char bytes[48] = {};
    std::size_t size = 0;
};

constexpr Padded padded(std::string_view text) {
    Padded result;
    if (text.size() > sizeof result.bytes) throw std::length_error("text longer than its pad");
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '"' || c == '\\' || c == ',' || static_cast<unsigned char>(c) < 0x20 ||
            static_cast<unsigned char>(c) >= 0x80) {
            throw std::invalid_argument("a character to quote");
        }
        result.bytes[k] = c;
    }
    result.size = text.size();
    return result;
}

template <std::size_t N>
constexpr std::array<Padded, N> paddedAll(const std::array<std::string_view, N>& texts) {
    std::array<Padded, N> result{};
    for (std::size_t i = 0; i < N; ++i) result[i] = padded(texts[i]);
    return result;
}

// --- the cursor's pieces ---------------------------------------------------------

template <std::size_t N>
char* put(char* p, const char (&text)[N]) {  // a literal, without its terminating zero
    std::memcpy(p, text, N - 1);
    return p + (N - 1);
}
inline char* put(char* p, char c) {
    *p = c;
    return p + 1;
}
inline char* put(char* p, const Padded& text) {  // one copy of fixed size, of which the text's bytes stay
    std::memcpy(p, text.bytes, sizeof text.bytes);
    return p + text.size;
}
// "00" to "99", two digits a step from the right.
inline constexpr auto digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int k = 0; k < 100; ++k) {
        pairs[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
        pairs[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
    }
    return pairs;
}();
// The digits of a number, written as four or eight with leading zeros into
// one word whose leading '0's are then shifted out: the count of digits
// takes no branch (a batch's years have three or four digits, its day
// numbers six or seven, at random). The word is stored whole: a piece's
// room has space for it past the digits.
inline std::uint32_t fourDigitsOf(std::uint32_t v) {  // v < 10^4
    std::uint16_t high;
    std::uint16_t low;
    std::memcpy(&high, &digitPairs[2 * (v / 100)], 2);
    std::memcpy(&low, &digitPairs[2 * (v % 100)], 2);
    return high | (std::uint32_t{low} << 16);
}
inline char* putUpToFourDigits(char* p, std::uint32_t v) {  // v < 10^4
    const std::uint32_t digits = fourDigitsOf(v);
    // '0's before the first other digit, one digit kept: [0, 3].
    const int zeros = std::countr_zero((digits ^ 0x30303030U) | (1U << 24)) / 8;
    const std::uint32_t text = digits >> (8 * zeros);
    std::memcpy(p, &text, 4);
    return p + (4 - zeros);
}
inline char* putUpToEightDigits(char* p, std::uint32_t v) {  // v < 10^8
    const std::uint64_t digits = fourDigitsOf(v / 10000) | (std::uint64_t{fourDigitsOf(v % 10000)} << 32);
    const int zeros = std::countr_zero((digits ^ 0x30303030'30303030ULL) | (std::uint64_t{1} << 56)) / 8;  // [0, 7]
    const std::uint64_t text = digits >> (8 * zeros);
    std::memcpy(p, &text, 8);
    return p + (8 - zeros);
}
inline char* putDigits(char* p, std::uint32_t v) {  // v < 10^8
    return v < 10000 ? putUpToFourDigits(p, v) : putUpToEightDigits(p, v);
}

// A number, at most 20 characters. Written in place in every record's
// writer: a call for each of its numbers costs more than its digits.
inline char* put(char* p, std::int64_t value) {
    if constexpr (std::endian::native == std::endian::little) {  // the words' bytes in the order of the text
        if (value >= 0 && value < 100000000) return putDigits(p, static_cast<std::uint32_t>(value));
        if (value < 0 && value > -100000000) {
            *p = '-';
            return putDigits(p + 1, static_cast<std::uint32_t>(-value));
        }
    }
    return std::to_chars(p, p + 20, value).ptr;
}
inline char* put(char* p, int value) { return put(p, static_cast<std::int64_t>(value)); }
inline char* put(char* p, std::uint64_t value) { return put(p, static_cast<std::int64_t>(value)); }

// A month or a day: [0, 99]. Its one or two digits are written without a
// branch on their count (a batch's days have both, at random, and a
// mispredicted branch costs more than the digits).
struct Small {
    int value;
};
// "0 " to "9 " and "10" to "99": a number below 10 with a byte that the
// next piece writes over.
inline constexpr auto smallDigits = [] {
    std::array<char, 200> pairs = digitPairs;
    for (int k = 0; k < 10; ++k) {
        pairs[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k);
        pairs[static_cast<std::size_t>(2 * k + 1)] = ' ';
    }
    return pairs;
}();
inline char* put(char* p, Small small) {
    const auto v = static_cast<std::size_t>(small.value);
    std::memcpy(p, &smallDigits[2 * v], 2);
    return p + 1 + (v >= 10 ? 1 : 0);
}

// Two digits, with a leading zero: [0, 99].
inline char* putTwoDigits(char* p, int value) {
    p[0] = static_cast<char>('0' + value / 10);
    p[1] = static_cast<char>('0' + value % 10);
    return p + 2;
}

// --- the values ----------------------------------------------------------------

// An ISO 8601 date of the proleptic Gregorian calendar: YYYY-MM-DD for the
// years 0000 to 9999, a sign and at least four digits outside them
// ("-0746-02-18").
struct IsoDate {
    std::int64_t year = 0;  // astronomical
    int month = 0;
    int day = 0;
};
inline char* put(char* p, const IsoDate& date) {
    std::int64_t year = date.year;
    if (year < 0) {
        p = put(p, '-');
        year = -year;
    } else if (year > 9999) {
        p = put(p, '+');
    }
    if (year <= 9999) {
        p = putTwoDigits(p, static_cast<int>(year / 100));
        p = putTwoDigits(p, static_cast<int>(year % 100));
    } else {
        p = put(p, year);
    }
    p = put(p, '-');
    p = putTwoDigits(p, date.month);
    p = put(p, '-');
    return putTwoDigits(p, date.day);
}

inline constexpr auto eraName = paddedAll(std::array<std::string_view, 2>{"B.C.", "A.D."});
inline constexpr auto westernMonthName = paddedAll(kovra::julianMonthName);
inline constexpr auto weekdayName = paddedAll(calendar::weekdayName);

template <std::size_t N>
constexpr std::array<Padded, N> reignNames(std::span<const calendar::Reign, N> reigns) {
    std::array<Padded, N> result{};
    for (std::size_t i = 0; i < N; ++i) result[i] = padded(reigns[i].name);
    return result;
}
inline constexpr auto reignName = reignNames(std::span<const calendar::Reign, std::size(calendar::canonOfKingsRows)>(
    calendar::canonOfKingsRows));

inline const Padded& westernMonthNameOf(int month) { return westernMonthName[static_cast<std::size_t>(month - 1)]; }
inline const Padded& eraOf(std::int64_t astronomicalYear) { return eraName[astronomicalYear > 0 ? 1 : 0]; }
inline std::int64_t yearNumberOf(std::int64_t astronomicalYear) {
    return calendar::yearNumberOfAstronomical(astronomicalYear);
}
// The emperors' names as each format writes them: as they stand in text
// and JSON (ASCII without quotes or backslashes), quoted in CSV where they
// hold a comma ("Aurelian (first count, from 270)").
constexpr Padded emperorNameAs(std::string_view name, bool csv) {
    Padded result;
    const bool quoted = csv && name.find(',') != std::string_view::npos;
    if (name.size() + (quoted ? 2 : 0) > sizeof result.bytes) throw std::length_error("name longer than its pad");
    if (quoted) result.bytes[result.size++] = '"';
    for (const char c : name) {
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) {
            throw std::invalid_argument("a character to escape");
        }
        result.bytes[result.size++] = c;
    }
    if (quoted) result.bytes[result.size++] = '"';
    return result;
}
template <bool Csv>
inline constexpr auto emperorNames = [] {
    std::array<Padded, std::size(calendar::romanEmperorRows)> result{};
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = emperorNameAs(calendar::romanEmperorRows[i].name, Csv);
    return result;
}();
template <bool Csv>
const Padded& emperorNameOf(const EmperorsOfDay& emperors, std::size_t k) {
    return emperorNames<Csv>[emperors.counts[k].index];
}

inline const Padded* reignNameOf(const ReignOfDay& reign) {
    return reign.present() ? &reignName[static_cast<std::size_t>(reign.index)] : nullptr;
}

// --- what the table of calendars gives each calendar, padded --------------------

// The names of a calendar's months in its name column K, and of its added days.
template <calendar::CalendarId Id, std::size_t K>
inline constexpr auto columnNames = [] {
    constexpr std::span<const std::string_view> names = calendar::calendarInfo(Id).nameColumns[K].names;
    std::array<Padded, names.size()> result{};
    for (std::size_t i = 0; i < names.size(); ++i) result[i] = padded(names[i]);
    return result;
}();
template <calendar::CalendarId Id>
inline constexpr auto addedDayNames = [] {
    constexpr std::span<const std::string_view> names = calendar::calendarInfo(Id).addedDayNames;
    std::array<Padded, names.size()> result{};
    for (std::size_t i = 0; i < names.size(); ++i) result[i] = padded(names[i]);
    return result;
}();
// The name of month `month` in the calendar's own (first) column: "I Akhet (Thoth)".
template <calendar::CalendarId Id>
const Padded& ownMonthNameOf(int month) {
    return columnNames<Id, 0>[static_cast<std::size_t>(month - 1)];
}
// The name of the record's added day, or none.
template <calendar::CalendarId Id>
[[gnu::always_inline]] inline const Padded* addedDayNameOf(const DayRecord& d) {
    if constexpr (addedDayNames<Id>.empty()) {
        return nullptr;
    } else {
        return d.addedDayName > 0 ? &addedDayNames<Id>[static_cast<std::size_t>(d.addedDayName - 1)] : nullptr;
    }
}

// The key of each calendar's own object and the prefix of its columns:
// "egyptian", "alexandrian", "armenian"; the key of its own year beside the
// Egyptian one in a convert answer: "alexandrianYear".
inline constexpr auto calendarKeys = [] {
    std::array<Padded, calendar::calendarCount> keys{};
    for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = padded(calendar::calendars[k].name);
    return keys;
}();
inline const Padded& calendarKey(calendar::CalendarId id) { return calendarKeys[static_cast<std::size_t>(id)]; }
inline constexpr auto ownYearKeys = [] {
    std::array<Padded, calendar::calendarCount> keys{};
    for (std::size_t k = 0; k < keys.size(); ++k) {
        keys[k] = calendarKeys[k];
        for (const char c : std::string_view("Year")) keys[k].bytes[keys[k].size++] = c;
    }
    return keys;
}();
inline const Padded& ownYearKey(calendar::CalendarId id) { return ownYearKeys[static_cast<std::size_t>(id)]; }
// The era of a year as JSON names it: "A.D.", "Nabonassar", "Diocletian".
inline const Padded& eraLabelOf(calendar::Era era) {
    static constexpr auto labels = [] {
        std::array<Padded, 256> result{};
        for (const calendar::CalendarInfo& info : calendar::calendars) {
            for (const calendar::EraInfo& e : info.eras) result[static_cast<std::size_t>(e.era)] = padded(e.label);
        }
        return result;
    }();
    return labels[static_cast<std::size_t>(era)];
}

// The text line's words before its year: "Egyptian year "; under the
// calendar's alias its alias's title ("Coptic year ").
template <calendar::CalendarId Id, bool ByAlias = false>
inline constexpr Padded yearWords = [] {
    Padded words = padded(calendar::calendarInfo(Id).titleAs(ByAlias));
    for (const char c : std::string_view(" year ")) words.bytes[words.size++] = c;
    return words;
}();
// The name of month `month` in the column the alias names: "Koiak".
template <calendar::CalendarId Id>
const Padded& aliasMonthNameOf(int month) {
    return columnNames<Id, calendar::calendarInfo(Id).aliasNameColumn>[static_cast<std::size_t>(month - 1)];
}

// --- the description -------------------------------------------------------------

enum class Kind {
    Number,          // a whole number
    Name,            // a text of the tables: const Padded&
    MaybeName,       // a name or none: const Padded*, null when none
    MaybeNumber,     // a number or none: std::optional<std::int64_t>
    Flag,            // true or false
    Iso,             // an ISO 8601 date
    Emperors,        // the emperors' counts: const EmperorsOfDay&, a list in JSON, columns in CSV
};

// `,"key":`, the key of a JSON member with the comma before it, so that a
// member's key is one copy.
constexpr Padded memberKeyOf(const Padded& key) {
    Padded result;
    if (key.size + 4 > sizeof result.bytes) throw std::length_error("key longer than its pad");
    result.bytes[0] = ',';
    result.bytes[1] = '"';
    for (std::size_t k = 0; k < key.size; ++k) result.bytes[2 + k] = key.bytes[k];
    result.bytes[2 + key.size] = '"';
    result.bytes[3 + key.size] = ':';
    result.size = key.size + 4;
    return result;
}

template <Kind K, class Get>
struct Field {
    Padded key;
    Padded memberKey;  // memberKeyOf(key)
    Get get;  // the value, from the whole record: get(const DayRecord&)
    static constexpr Kind kind = K;
};
template <Kind K, class Get>
constexpr Field<K, Get> field(std::string_view key, Get get) {
    return {padded(key), memberKeyOf(padded(key)), get};
}

// A group of fields: an object in JSON, a run of columns in CSV. A group
// whose `present` says no is null in JSON and empty columns in CSV.
template <class Present, class... Fields>
struct Group {
    Padded key;
    Padded memberKey;  // memberKeyOf(key)
    Present present;  // present(const DayRecord&)
    std::tuple<Fields...> fields;
};
inline constexpr auto always = [](const DayRecord&) { return true; };
template <class Present, class... Fields>
constexpr Group<Present, Fields...> groupOf(std::string_view key, Present present, std::tuple<Fields...> fields) {
    return {padded(key), memberKeyOf(padded(key)), present, fields};
}
template <class Present, class... Fields>
constexpr Group<Present, Fields...> groupWithKey(const Padded& key, Present present, std::tuple<Fields...> fields) {
    return {key, memberKeyOf(key), present, fields};
}
template <class T>
struct IsGroup : std::false_type {};
template <class P, class... F>
struct IsGroup<Group<P, F...>> : std::true_type {};

// The fields of a Julian or Gregorian date of the record.
template <auto member>
constexpr auto westernDateFields() {
    return std::tuple{
        field<Kind::Number>("year", [](const DayRecord& d) { return yearNumberOf((d.*member).year); }),
        field<Kind::Name>("era", [](const DayRecord& d) -> const Padded& { return eraOf((d.*member).year); }),
        field<Kind::Number>("month", [](const DayRecord& d) { return Small{(d.*member).month}; }),
        field<Kind::Number>("day", [](const DayRecord& d) { return Small{(d.*member).day}; }),
        field<Kind::Name>("monthName",
                          [](const DayRecord& d) -> const Padded& { return westernMonthNameOf((d.*member).month); }),
        field<Kind::Number>("astronomicalYear", [](const DayRecord& d) { return (d.*member).year; }),
    };
}

inline constexpr auto julianDate = groupOf("julian", always, westernDateFields<&DayRecord::julian>());
inline constexpr auto gregorianDate = groupOf(
    "gregorian", always,
    std::tuple_cat(westernDateFields<&DayRecord::gregorian>(), std::tuple{field<Kind::Iso>("iso", [](const DayRecord& d) {
                       return IsoDate{d.gregorian.year, d.gregorian.month, d.gregorian.day};
                   })}));

// The day itself: its number and its weekday.
inline constexpr auto dayFields = std::tuple{
    field<Kind::Number>("julianDayNumber", [](const DayRecord& d) { return d.dayNumber; }),
    field<Kind::Name>("weekday",
                      [](const DayRecord& d) -> const Padded& { return weekdayName[static_cast<std::size_t>(d.weekday)]; }),
};

// Its place in the eras of the Egyptian civil year.
inline constexpr auto eraYears = std::tuple{
    field<Kind::Number>("nabonassarYear", [](const DayRecord& d) { return d.egyptian.year; }),
    field<Kind::MaybeNumber>("philipYear", [](const DayRecord& d) { return d.philipYear; }),
};
// The reign, an object or null in JSON, two columns in CSV.
inline constexpr auto reign = groupOf("reign", [](const DayRecord& d) { return d.reign.present(); }, std::tuple{
    field<Kind::MaybeName>("name", [](const DayRecord& d) { return reignNameOf(d.reign); }),
    field<Kind::MaybeNumber>("year", [](const DayRecord& d) -> std::optional<std::int64_t> {
        if (!d.reign.present()) return std::nullopt;
        return d.reign.year;
    }),
});
// The emperors' regnal years of the documents, in the Alexandrian year:
// a list of {"name", "year"} in JSON, kMostEmperorsOfDay pairs of columns
// in CSV ("emperor1Name", "emperor1Year", ...), empty where none.
inline constexpr auto emperors =
    field<Kind::Emperors>("emperors", [](const DayRecord& d) -> const EmperorsOfDay& { return d.emperors; });
// The eras, the Canon of Kings and the emperors: nabonassarYear, philipYear, reign, emperors.
inline constexpr auto eraFields = std::tuple_cat(eraYears, std::tuple{reign, emperors});

// The names of a month and day of each calendar, given as the record's date:
// its name columns, then the name of an added day where it names them.
constexpr bool hasNoName(std::span<const std::string_view> names) {  // a month without a name in the column
    for (const std::string_view name : names) {
        if (name.empty()) return true;
    }
    return false;
}
template <calendar::CalendarId Id, std::size_t K>
constexpr auto nameColumnField() {
    constexpr calendar::NameColumn column = calendar::calendarInfo(Id).nameColumns[K];
    if constexpr (hasNoName(column.names)) {
        return field<Kind::MaybeName>(column.key, [](const DayRecord& d) -> const Padded* {
            const Padded& name = columnNames<Id, K>[static_cast<std::size_t>(d.date.month - 1)];
            return name.size == 0 ? nullptr : &name;
        });
    } else {
        return field<Kind::Name>(column.key, [](const DayRecord& d) -> const Padded& {
            return columnNames<Id, K>[static_cast<std::size_t>(d.date.month - 1)];
        });
    }
}
template <calendar::CalendarId Id>
constexpr auto namesOf() {
    constexpr std::size_t columns = calendar::calendarInfo(Id).nameColumns.size();
    const auto named = [&]<std::size_t... K>(std::index_sequence<K...>) {
        return std::tuple{nameColumnField<Id, K>()...};
    }(std::make_index_sequence<columns>{});
    if constexpr (calendar::calendarInfo(Id).addedDayNames.empty()) {
        return named;
    } else {
        return std::tuple_cat(named, std::tuple{field<Kind::MaybeName>(
                                         "dayName", [](const DayRecord& d) { return addedDayNameOf<Id>(d); })});
    }
}

// The date in the asked calendar: month and day, then the names.
inline constexpr auto monthAndDay = std::tuple{
    field<Kind::Number>("month", [](const DayRecord& d) { return Small{d.date.month}; }),
    field<Kind::Number>("day", [](const DayRecord& d) { return Small{d.date.day}; }),
};
inline constexpr auto yearOfDate =
    std::tuple{field<Kind::Number>("year", [](const DayRecord& d) { return d.date.year; })};

// The fields only some calendars' dates have: `proleptic`, where the
// calendar's rule began on a day of the range.
template <calendar::CalendarId Id>
constexpr auto extraFieldsOf() {
    if constexpr (calendar::calendarInfo(Id).prolepticBefore.has_value()) {
        return std::tuple{field<Kind::Flag>("proleptic", [](const DayRecord& d) { return d.proleptic; })};
    } else {
        return std::tuple{};
    }
}

using calendar::withCalendar;

}  // namespace kovra::command::record
