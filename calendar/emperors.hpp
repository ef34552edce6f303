// The regnal years of the Roman emperors as the documents of Roman Egypt
// count them, Augustus to the first tetrarchy (30 B.C. to A.D. 305), in the
// Alexandrian (fixed) year: year 1 runs from the accession, as recognised in
// Egypt, to the last added day of that Alexandrian year, and each later year
// from 1 Thoth (29 August, or 30 August in the Julian year before a leap
// year). The exceptions come from the table: Augustus's years 1 to 4 are
// wandering Egyptian years, Tiberius's year 1 begins on 1 Thoth A.D. 14,
// Severus counts from 193, Aurelian has a first and a corrected count, and a
// co-ruler named only from a later year of another's count begins there
// (calendar/data/sources.md#the-emperors-in-the-alexandrian-year).
//
// This is not the Canon of Kings (reigns.hpp), whose years are whole
// wandering years from 1 Thoth and give the year of a change to one ruler.
//
// A day may carry several counts: the last year of one ruler and year 1 of
// the next share an Alexandrian year, and usurpers and co-rulers count beside
// each other. A count runs to the end of its last year, so that documents
// dated after a death, before the news arrived, keep their year.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "calendar/alexandrian.hpp"
#include "calendar/emperor.hpp"
#include "calendar/emperors_table.hpp"

namespace kovra::calendar {

inline constexpr std::span<const Emperor> romanEmperors{romanEmperorRows};

namespace emperor_detail {
// The number (Anno Martyrum) of the Alexandrian year that holds a day.
constexpr std::int64_t alexandrianYearOf(DayNumber day) {
    // alexandrianDateOf's year alone.
    return floorDiv(4 * (day - firstThothOfDiocletian) + 1463, 1461);
}
}  // namespace emperor_detail

// The 1 Thoth that begins year N (N >= 1) of the count an emperor is
// numbered by: a wandering New Year for his wandering years, an Alexandrian
// one after. For N = 1 the New Year of the year that holds his year 1,
// which his year 1 may begin after. Needs e.counted().
constexpr DayNumber thothOfYear(const Emperor& e, int year) {
    if (year <= e.wanderingYears) return e.yearTwoThoth + 365 * static_cast<DayNumber>(year - 2);
    const std::int64_t yearTwo = emperor_detail::alexandrianYearOf(e.yearTwoThoth);
    return dayNumberOf(AlexandrianDate{yearTwo + year - 2, 1, 1});
}

// The Alexandrian year that holds the 1 Thoth of year N of his count.
constexpr std::int64_t alexandrianYearOfThoth(const Emperor& e, int year) {
    if (year <= e.wanderingYears) return emperor_detail::alexandrianYearOf(thothOfYear(e, year));
    return emperor_detail::alexandrianYearOf(e.yearTwoThoth) + year - 2;
}

// The first and the last day of a regnal year.
struct DaySpan {
    DayNumber first = 0;
    DayNumber last = 0;
    friend bool operator==(const DaySpan&, const DaySpan&) = default;
};

// Whether an emperor's count has year N.
constexpr bool hasYear(const Emperor& e, int year) { return e.counted() && year >= e.firstYear && year <= e.lastYear; }

// Year N of an emperor: his first year from his first day, every later year
// the whole year from its 1 Thoth to the day before the next. None for an
// emperor without a count or a year outside [firstYear, lastYear].
constexpr std::optional<DaySpan> spanOfYear(const Emperor& e, int year) {
    if (!hasYear(e, year)) return std::nullopt;
    return DaySpan{year == e.firstYear ? e.firstDay : thothOfYear(e, year), thothOfYear(e, year + 1) - 1};
}

// A regnal year that a day carries, and whether it is a wandering year.
struct EmperorYear {
    const Emperor* emperor = nullptr;
    int year = 0;
    bool wandering = false;
    friend bool operator==(const EmperorYear&, const EmperorYear&) = default;
};

// The year of an emperor's count that holds a day; none before his first day,
// after his last year, or without a count.
constexpr std::optional<EmperorYear> yearOfEmperorOn(const Emperor& e, DayNumber day) {
    if (!e.counted() || day < e.firstDay) return std::nullopt;
    int year = 1;
    if (day >= e.yearTwoThoth) {
        if (e.wanderingYears >= 2 && day < thothOfYear(e, e.wanderingYears + 1)) {
            year = 2 + static_cast<int>((day - e.yearTwoThoth) / 365);
        } else {
            year = 2 + static_cast<int>(emperor_detail::alexandrianYearOf(day) -
                                        emperor_detail::alexandrianYearOf(e.yearTwoThoth));
        }
    }
    if (year > e.lastYear) return std::nullopt;
    return EmperorYear{&e, year, year <= e.wanderingYears};
}

// The counts a day carries, in the table's order; at most kMostCounts.
inline constexpr std::size_t kMostCounts = 8;
struct EmperorYears {
    std::array<EmperorYear, kMostCounts> items{};
    std::size_t count = 0;

    constexpr const EmperorYear* begin() const { return items.data(); }
    constexpr const EmperorYear* end() const { return items.data() + count; }
    constexpr std::size_t size() const { return count; }
    constexpr bool empty() const { return count == 0; }
    constexpr const EmperorYear& operator[](std::size_t i) const { return items[i]; }
};

// Every emperor's year that a day carries: none before 31 August 30 B.C.
// (Augustus's year 1) or after the last year of the table (28 August A.D.
// 305). Looks in a list of the counts that touch each Alexandrian year, made
// when the program is compiled.
EmperorYears emperorYearsOn(DayNumber day);

// The day of a date written by regnal year, month and day: month [1, 13],
// day [1, 30], in the added days [1, 5] or, in an Alexandrian year that has
// it, 6.
enum class RegnalDateError {
    none,
    noSuchYear,       // no count, or the year is outside [firstYear, lastYear]
    noSuchDay,        // the month or the day is not in that year
    beforeFirstDay,   // the day falls in his first year before it begins for him
};
struct RegnalDay {
    DayNumber day = 0;
    RegnalDateError error = RegnalDateError::none;
};
constexpr RegnalDay dayOfRegnalDate(const Emperor& e, int year, int month, int day) {
    if (!hasYear(e, year)) return {0, RegnalDateError::noSuchYear};
    DayNumber newYear = 0;
    if (year <= e.wanderingYears) {
        if (month < 1 || month > addedMonth || day < 1 || day > (month == addedMonth ? 5 : monthDays)) {
            return {0, RegnalDateError::noSuchDay};
        }
        newYear = thothOfYear(e, year);
    } else {
        // The Alexandrian year that thothOfYear begins.
        const AlexandrianDate date{emperor_detail::alexandrianYearOf(e.yearTwoThoth) + year - 2, month, day};
        if (!isValid(date)) return {0, RegnalDateError::noSuchDay};
        newYear = dayNumberOf(AlexandrianDate{date.year, 1, 1});
    }
    const DayNumber found = newYear + monthDays * (month - 1) + (day - 1);
    if (found < (year == e.firstYear ? e.firstDay : newYear)) return {found, RegnalDateError::beforeFirstDay};
    return {found, RegnalDateError::none};
}

// A day as an emperor's count writes it: year, month [1, 13] and day, in a
// wandering year for his wandering years. None where the day carries no
// year of his.
struct RegnalDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool wandering = false;
    friend bool operator==(const RegnalDate&, const RegnalDate&) = default;
};
constexpr std::optional<RegnalDate> regnalDateOn(const Emperor& e, DayNumber day) {
    const std::optional<EmperorYear> year = yearOfEmperorOn(e, day);
    if (!year) return std::nullopt;
    const int dayOfYear = static_cast<int>(day - thothOfYear(e, year->year));
    return RegnalDate{year->year, dayOfYear / monthDays + 1, dayOfYear % monthDays + 1, year->wandering};
}

// The row of the table of that exact name, "Marcus Aurelius"; none otherwise.
constexpr const Emperor* emperorCalled(std::string_view name) {
    for (const Emperor& e : romanEmperors) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// The row whose count numbers an emperor's years: his own row for a count of
// his own, else the row countOf names (Marcus Aurelius for Commodus).
constexpr const Emperor& countOwnerOf(const Emperor& e) {
    const Emperor* owner = e.countOf.empty() ? nullptr : emperorCalled(e.countOf);
    return owner != nullptr ? *owner : e;
}

// Every row that a name names, in the table's order: its table name, an
// alias or a shared name, compared as foldedName folds them (case, accents,
// spaces). A shared name ("Antoninus", "Claudius") names every row that
// bears it; a name that is no row's names none. Rows without a count are
// among them (Florian, Quintillus, Achilleus), so that a caller can say so.
std::vector<const Emperor*> emperorsNamed(std::string_view text);

// The same rows without the heap, and for each whether the name is the
// row's own (its table name or an alias) and not only one it shares.
inline constexpr std::size_t kMostRowsOfAName = 16;
struct EmperorRows {
    std::array<const Emperor*, kMostRowsOfAName> rows{};
    std::array<bool, kMostRowsOfAName> own{};
    std::size_t count = 0;
};
EmperorRows emperorRowsNamed(std::string_view text);

// Those of emperorsNamed(text) that have a year N: "year 3 of Aurelian" is
// the corrected count, "year 2 of Aurelian" the first.
std::vector<const Emperor*> emperorsNamedWithYear(std::string_view text, int year);

// The most words a name of an emperor is typed in: "Philip the Arab",
// "Septimius Severus", as many as the Canon's longest.
inline constexpr std::size_t kMostEmperorNameWords = 5;

// The rows whose names come nearest a text that names none, in the table's
// order (calendar/nearest_names.hpp): "Hadrain" comes near Hadrian.
std::vector<const Emperor*> emperorsNearest(std::string_view text);

// A ';'-separated list of names one by one: aliases or ambiguousNames.
std::vector<std::string_view> namesIn(std::string_view list);

}  // namespace kovra::calendar
