// The table of calendars: everything the program knows of a calendar, and
// the one place it is written. Its arithmetic to and from the day number,
// its months and their names for output, the names it reads, its added days
// (how many, whether and by which rule a sixth, their names), its eras and
// their words, its title and its key in JSON and CSV, whether it reads the
// season notation and the reigns of the Canon, the day before which it is
// proleptic. The readers, answers, writers, listings, help and completion
// take all of it from here: adding a calendar is one file of its arithmetic
// (egyptian.hpp, alexandrian.hpp, ...) and one row here, with its id and
// eras named in the two enumerations below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "calendar/alexandrian.hpp"
#include "calendar/armenian.hpp"
#include "calendar/egyptian.hpp"
#include "calendar/ethiopian.hpp"
#include "calendar/gregorian.hpp"
#include "calendar/julian.hpp"
#include "calendar/month_names.hpp"
#include "calendar/names.hpp"

namespace kovra::calendar {

// The rows of the table, in its order; the western calendars, whose dates
// only egyptian's --julian and --gregorian read, last.
enum class CalendarId : std::uint8_t { Egyptian, Alexandrian, Armenian, Ethiopian, Julian, Gregorian };
inline constexpr std::size_t calendarCount = static_cast<std::size_t>(CalendarId::Gregorian) + 1;

// The eras years are counted in, each of one calendar of the table.
enum class Era : std::uint8_t {
    BC,          // Julian years before Christ
    AD,          // Julian years of the Christian era
    Nabonassar,  // Egyptian civil years from 1 Thoth, 26 February 747 B.C.
    Philip,      // Egyptian civil years from 1 Thoth of Nabonassar 425, 12 November 324 B.C.
    Diocletian,  // Alexandrian years, Anno Martyrum, from 1 Thoth, 29 August A.D. 284
    Armenian,    // Armenian years from 1 Navasard, 11 July A.D. 552
    AmeteMihret, // Ethiopian years of the Incarnation from 1 Meskerem, 29 August A.D. 8
    AmeteAlem,   // Ethiopian years of the World, 5500 more
};

// Year 1 of Philip is Nabonassar 425 (calendar/data/sources.md#the-epochs).
inline constexpr std::int64_t nabonassarYearOfPhilip1 = 425;

// A date of any calendar of the table, its year counted as the calendar
// counts it (astronomical for the Julian and Gregorian ones).
struct CalendarDate {
    std::int64_t year = 0;
    int month = 0;  // [1, 13]
    int day = 0;    // [1, 31]; [1, 6] in month 13
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct EraInfo {
    Era era;
    std::string_view label;  // as JSON names it and the page lists it: "Diocletian"
    std::string_view title;  // after a year's number in messages: "1740 A.M."
    std::int64_t yearOne;    // the calendar's own year that is the era's year 1
    std::span<const std::string_view> words;  // the words, folded, that name it after a number
};

// A name of each month for output, under its key ("season"); an empty name
// is none (JSON null, an empty CSV column).
struct NameColumn {
    std::string_view key;
    std::span<const std::string_view> names;  // month 1 first
};

struct CalendarInfo {
    CalendarId id;
    std::string_view name;   // on the command line, the key of its JSON object, the prefix of its CSV columns
    std::string_view title;  // in sentences: "Alexandrian year 1", "the Alexandrian calendar"
    int monthCount;          // 12, or 13 with the added days
    // The month's names for output, its own name first (the text line's).
    std::span<const NameColumn> nameColumns;
    DayNumber epoch;  // day 1 of month 1 of year 1
    // The eras its years are counted in, its own first (the calendar's years themselves).
    std::span<const EraInfo> eras;

    // The added days of month 13: 5, and a sixth in the years `hasSixthAddedDay`
    // names (none where null); their names by day, none where empty.
    int addedDays;
    bool (*hasSixthAddedDay)(std::int64_t year);
    std::span<const std::string_view> addedDayNames;

    // To and from the day number: none where the date is no day of the year.
    std::optional<DayNumber> (*dayNumberOf)(std::int64_t year, int month, int day);
    CalendarDate (*dateOf)(DayNumber dayNumber);

    // The names it reads: a month by a name or its number, and every name so
    // read (kovra months); the names the shell completes.
    std::optional<int> (*monthOfName)(std::string_view text);
    std::vector<AcceptedName> (*acceptedNames)();
    std::span<const std::string_view> typedNames;
    bool seasonNotation;  // reads "II Peret", "Peret II", "2 Peret"
    bool regnalYears;     // reads a year of a reign of the Canon of Kings
    bool emperorYears;    // reads a regnal year of a Roman emperor as the documents of Roman Egypt count it
    // The messages' examples: of its month names, of a day, of a year of its era.
    std::string_view monthExamples;
    std::string_view dayExamples;
    std::string_view eraYearExample;
    // The names it reads, for the help of kovra months: "its Latin forms, ...".
    std::string_view namesRead;

    // The first day of its rule: the days before it are the rule run
    // backwards (a result's `proleptic`); none for a calendar without one.
    std::optional<DayNumber> prolepticBefore;
    // Another name --calendar takes for it: "coptic" for the Alexandrian
    // calendar, whose years the Coptic church counts; none where empty.
    std::string_view alias;
    // Under that name the text gives the calendar this title and its month
    // names from this name column: the Coptic year with the Coptic names.
    // JSON and CSV keep the calendar's own keys, columns and names.
    std::string_view aliasTitle;
    std::size_t aliasNameColumn;

    // The month's own names for output, month 1 first.
    constexpr std::span<const std::string_view> monthNames() const { return nameColumns[0].names; }
    // Its title and month names in the text, asked by its own name or by its alias.
    constexpr std::string_view titleAs(bool byAlias) const { return byAlias ? aliasTitle : title; }
    constexpr std::span<const std::string_view> monthNamesAs(bool byAlias) const {
        return nameColumns[byAlias ? aliasNameColumn : 0].names;
    }
};

// --- the arithmetic of each calendar, in the rows' common form -------------------

template <class Date>
constexpr std::optional<DayNumber> dayNumberOfDate(std::int64_t year, int month, int day) {
    const Date date{year, month, day};
    if (!isValid(date)) return std::nullopt;
    return dayNumberOf(date);
}
template <auto dateOfDay>
constexpr CalendarDate calendarDateOf(DayNumber dayNumber) {
    const auto date = dateOfDay(dayNumber);
    return {date.year, date.month, date.day};
}

// The epochs of the Julian and Gregorian year counts: 1 January A.D. 1.
inline constexpr DayNumber julianEpoch = dayNumberOf(JulianDate{1, 1, 1});
inline constexpr DayNumber gregorianEpoch = dayNumberOf(GregorianDate{1, 1, 1});

// The era words after a year's number (the Julian A.D. and B.C. are read
// apart, reading/year_reader.cpp): the era of Nabonassar and the Almagest's
// era of Philip, which it also calls the years after (the death of)
// Alexander (Egyptian years), the era of Diocletian or of the Martyrs
// (Alexandrian years), the Armenian era.
inline constexpr std::string_view nabonassarWords[] = {"ne", "n.e.", "nabonassar"};
inline constexpr std::string_view philipWords[] = {"philip", "after alexander", "after the death of alexander"};
inline constexpr std::string_view diocletianWords[] = {"am", "a.m.", "anno martyrum", "diocletian"};
inline constexpr std::string_view armenianWords[] = {"armenian"};
inline constexpr std::string_view ameteMihretWords[] = {"amete mihret"};
inline constexpr std::string_view ameteAlemWords[] = {"amete alem"};

inline constexpr EraInfo egyptianEras[] = {
    {Era::Nabonassar, "Nabonassar", "Nabonassar", 1, nabonassarWords},
    {Era::Philip, "Philip", "Philip", nabonassarYearOfPhilip1, philipWords},
};
inline constexpr EraInfo alexandrianEras[] = {{Era::Diocletian, "Diocletian", "A.M.", 1, diocletianWords}};
inline constexpr EraInfo armenianEras[] = {{Era::Armenian, "Armenian", "Armenian", 1, armenianWords}};
inline constexpr EraInfo ethiopianEras[] = {
    {Era::AmeteMihret, "Amete Mihret", "Amete Mihret", 1, ameteMihretWords},
    {Era::AmeteAlem, "Amete Alem", "Amete Alem", 1 - ameteAlemOfAmeteMihret1 + 1, ameteAlemWords},
};
inline constexpr EraInfo julianEras[] = {{Era::AD, "A.D.", "A.D.", 1, {}}, {Era::BC, "B.C.", "B.C.", 0, {}}};

// The names the Egyptian and Alexandrian years read, as kovra months' help tells them.
inline constexpr std::string_view egyptianNamesRead =
    "the names of the report, the season notation (\"II Peret\"; \"Peret II\" and \"2 Peret\" are read too), the Greek names in Latin and Greek letters, and the Coptic and Arabic names, with their variants";
inline constexpr NameColumn egyptianColumns[] = {
    {"monthName", egyptianMonthTitle}, {"season", seasonName}, {"greekName", greekName}};
inline constexpr NameColumn alexandrianColumns[] = {{"monthName", greekName}, {"copticName", copticName}};
inline constexpr NameColumn armenianColumns[] = {{"monthName", armenianMonthName}};
inline constexpr NameColumn ethiopianColumns[] = {{"monthName", ethiopianMonthName}};
inline constexpr NameColumn westernColumns[] = {{"monthName", julianMonthName}};

inline constexpr std::array<CalendarInfo, calendarCount> calendars = {{
    {CalendarId::Egyptian, "egyptian", "Egyptian", 13, egyptianColumns, firstThothOfNabonassar, egyptianEras,
     5, nullptr, epagomenalDayName,
     dayNumberOfDate<EgyptianDate>, calendarDateOf<egyptianDateOf>,
     egyptianMonthOfName, acceptedEgyptianMonthNames, egyptianTypedName, true, true, false,
     ", an Egyptian month name such as Thoth, or epagomenal",
     "\"II Peret 15\", \"17 Tybi\", \"Epag. 3\" or \"Birth of Seth\"", {},
     egyptianNamesRead, std::nullopt, {}, {}, 0},
    {CalendarId::Alexandrian, "alexandrian", "Alexandrian", 13, alexandrianColumns, firstThothOfDiocletian,
     alexandrianEras, 5, hasSixthAddedDay, addedDayNameWithSixth,
     dayNumberOfDate<AlexandrianDate>, calendarDateOf<alexandrianDateOf>,
     egyptianMonthOfName, acceptedEgyptianMonthNames, greekName, true, false, true,
     ", an Egyptian month name such as Thoth, or epagomenal",
     "\"II Peret 15\", \"17 Tybi\", \"Epag. 3\" or \"Birth of Seth\"", "\"1740 A.M.\"",
     egyptianNamesRead, firstSixthAddedDay, "coptic",
     "Coptic", 1},
    {CalendarId::Armenian, "armenian", "Armenian", 13, armenianColumns, firstNavasardOfArmenianEra, armenianEras,
     5, nullptr, {},
     dayNumberOfDate<ArmenianDate>, calendarDateOf<armenianDateOf>,
     armenianMonthOfName, acceptedArmenianMonthNames, armenianMonthName, false, false, false,
     " or an Armenian month name such as Navasard", "\"Navasard 1\" or \"1 Navasard\"", "\"1470 Armenian\"",
     "its Latin forms, transliteration and Armenian script", std::nullopt, {}, {}, 0},
    {CalendarId::Ethiopian, "ethiopian", "Ethiopian", 13, ethiopianColumns, firstMeskeremOfIncarnation,
     ethiopianEras, 5, hasSixthEthiopianAddedDay, {},
     dayNumberOfDate<EthiopianDate>, calendarDateOf<ethiopianDateOf>,
     ethiopianMonthOfName, acceptedEthiopianMonthNames, ethiopianMonthName, false, false, false,
     " or an Ethiopian month name such as Meskerem", "\"Meskerem 1\" or \"1 Meskerem\"",
     "\"2017 Amete Mihret\"",
     "its usual Latin spelling, the transliteration of Ge'ez and the Ge'ez script", firstSixthAddedDay, {}, {}, 0},
    {CalendarId::Julian, "julian", "Julian", 12, westernColumns, julianEpoch, julianEras,
     0, nullptr, {},
     dayNumberOfDate<JulianDate>, calendarDateOf<julianDateOf>,
     nullptr, nullptr, julianMonthName, false, false, false, {}, {}, {}, {}, std::nullopt, {}, {}, 0},
    {CalendarId::Gregorian, "gregorian", "Gregorian", 12, westernColumns, gregorianEpoch, {},
     0, nullptr, {},
     dayNumberOfDate<GregorianDate>, calendarDateOf<gregorianDateOf>,
     nullptr, nullptr, julianMonthName, false, false, false, {}, {}, {}, {}, std::nullopt, {}, {}, 0},
}};

constexpr const CalendarInfo& calendarInfo(CalendarId id) { return calendars[static_cast<std::size_t>(id)]; }

// Whether its dates are read and given by both commands (convert's
// --calendar): the calendars of twelve months and the added days.
constexpr bool isDateCalendar(const CalendarInfo& calendar) { return calendar.addedDays > 0; }
constexpr bool isDateCalendar(CalendarId id) { return isDateCalendar(calendarInfo(id)); }

// The most days month `month` has in any year: [5, 31].
constexpr int mostDaysIn(const CalendarInfo& calendar, int month) {
    if (!isDateCalendar(calendar)) return month == 2 ? 29 : commonMonthLengths[static_cast<std::size_t>(month - 1)];
    if (month != addedMonth) return monthDays;
    return calendar.addedDays + (calendar.hasSixthAddedDay != nullptr ? 1 : 0);
}
constexpr int mostDaysIn(CalendarId id, int month) { return mostDaysIn(calendarInfo(id), month); }

// Whether the calendar's added days are named after the gods' births.
constexpr bool namesAddedDays(CalendarId id) { return !calendarInfo(id).addedDayNames.empty(); }

constexpr std::optional<CalendarId> calendarNamed(std::string_view name) {
    for (const CalendarInfo& calendar : calendars) {
        if (calendar.name == name || (!calendar.alias.empty() && calendar.alias == name)) return calendar.id;
    }
    return std::nullopt;
}

// The day of a date of any of the calendars, its year counted as that
// calendar counts it (astronomical for the Julian and Gregorian ones); none
// where the date is no day of that year: a month or day outside its range, a
// sixth added day that the year lacks, February 29 of a common year.
constexpr std::optional<DayNumber> dayNumberInCalendar(CalendarId id, std::int64_t year, int month, int day) {
    return calendarInfo(id).dayNumberOf(year, month, day);
}
constexpr CalendarDate dateInCalendar(CalendarId id, DayNumber dayNumber) { return calendarInfo(id).dateOf(dayNumber); }

// The era and the calendar it counts the years of.
struct EraOfCalendar {
    const EraInfo* era = nullptr;
    CalendarId calendar = CalendarId::Julian;
};
constexpr EraOfCalendar eraInfo(Era era) {
    for (const CalendarInfo& calendar : calendars) {
        for (const EraInfo& entry : calendar.eras) {
            if (entry.era == era) return {&entry, calendar.id};
        }
    }
    return {};
}
constexpr CalendarId calendarOfEra(Era era) { return eraInfo(era).calendar; }

// Calls `f(id)` with the calendar as a constant (std::integral_constant), so
// that what depends on the calendar is put together at compile time: the
// one dispatch over the calendars, made from the table's rows.
template <class F>
constexpr decltype(auto) withCalendar(CalendarId id, F&& f) {
    using Result = decltype(f(std::integral_constant<CalendarId, CalendarId{}>{}));
    // One test of the id for each row, each calling `f` where it stands, so
    // that the compiler may put `f` in place for every calendar (a batch
    // writes millions of records through here).
    return [&]<std::size_t... K>(std::index_sequence<K...>) -> Result {
        if constexpr (std::is_void_v<Result>) {
            (void)((static_cast<std::size_t>(id) == K
                        ? (f(std::integral_constant<CalendarId, static_cast<CalendarId>(K)>{}), true)
                        : false) ||
                   ...);
        } else {
            Result result{};
            (void)((static_cast<std::size_t>(id) == K
                        ? (result = f(std::integral_constant<CalendarId, static_cast<CalendarId>(K)>{}), true)
                        : false) ||
                   ...);
            return result;
        }
    }(std::make_index_sequence<calendarCount>{});
}

// --- the table checked --------------------------------------------------------

static_assert([] {
    for (std::size_t k = 0; k < calendars.size(); ++k) {
        const CalendarInfo& calendar = calendars[k];
        if (static_cast<std::size_t>(calendar.id) != k) return false;
        for (const NameColumn& column : calendar.nameColumns) {
            if (column.names.size() != static_cast<std::size_t>(calendar.monthCount)) return false;
        }
        if (calendar.typedNames.size() != static_cast<std::size_t>(calendar.monthCount)) return false;
        if (calendar.nameColumns.empty() || calendar.nameColumns[0].key != "monthName") return false;
        if (!calendar.addedDayNames.empty() &&
            calendar.addedDayNames.size() != static_cast<std::size_t>(mostDaysIn(calendar, addedMonth))) {
            return false;
        }
        if (isDateCalendar(calendar) != (calendar.monthCount == 13) || calendar.epoch != calendar.dayNumberOf(1, 1, 1)) {
            return false;
        }
        if (isDateCalendar(calendar) && (calendar.monthOfName == nullptr || calendar.acceptedNames == nullptr ||
                                         calendar.eras.empty() || calendar.eras[0].yearOne != 1)) {
            return false;
        }
        for (const EraInfo& era : calendar.eras) {
            if (eraInfo(era.era).era != &era) return false;  // an era counts one calendar's years
        }
        if (calendarNamed(calendar.name) != calendar.id) return false;
        if (!calendar.alias.empty() && (calendarNamed(calendar.alias) != calendar.id || calendar.aliasTitle.empty() ||
                                        calendar.aliasNameColumn >= calendar.nameColumns.size())) {
            return false;
        }
    }
    return true;
}(), "every row describes its calendar: its id its place, its names a name for each month, its eras its own, "
              "its alias its own with a title and a column of names");

}  // namespace kovra::calendar
