#include "calendar/emperors.hpp"

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include "calendar/names.hpp"
#include "calendar/nearest_names.hpp"

namespace kovra::calendar {

namespace {

using emperor_detail::alexandrianYearOf;

// The table as the lookups need it, checked when the program is compiled:
// each first day lies in its first year, and the wandering years end on a
// New Year that the two years share.
constexpr bool tableHolds() {
    for (const Emperor& e : romanEmperors) {
        if (!e.counted()) continue;
        if (e.lastYear < e.firstYear || e.wanderingYears >= e.lastYear) return false;
        const DayNumber newYear = thothOfYear(e, e.firstYear);
        if (e.firstDay < newYear || e.firstDay >= thothOfYear(e, e.firstYear + 1)) return false;
        if (e.wanderingYears > 0 &&
            e.yearTwoThoth + 365 * static_cast<DayNumber>(e.wanderingYears - 1) != thothOfYear(e, e.wanderingYears + 1)) {
            return false;
        }
        if (e.wanderingYears == 0 && e.yearTwoThoth != dayNumberOf(AlexandrianDate{alexandrianYearOf(e.yearTwoThoth), 1, 1})) {
            return false;
        }
        if (!e.countOf.empty() && (emperorCalled(e.countOf) == nullptr || countOwnerOf(e).yearTwoThoth != e.yearTwoThoth)) {
            return false;
        }
    }
    return true;
}
static_assert(tableHolds(), "every count's first day in its first year, its New Years Alexandrian after the wandering ones");

constexpr DayNumber firstCountedDay() {
    DayNumber first = romanEmperors.front().firstDay;
    for (const Emperor& e : romanEmperors) {
        if (e.counted()) first = std::min(first, e.firstDay);
    }
    return first;
}
constexpr DayNumber lastCountedDay() {
    DayNumber last = 0;
    for (const Emperor& e : romanEmperors) {
        if (e.counted()) last = std::max(last, spanOfYear(e, e.lastYear)->last);
    }
    return last;
}
constexpr std::int64_t firstIndexedYear = alexandrianYearOf(firstCountedDay());
constexpr std::int64_t lastIndexedYear = alexandrianYearOf(lastCountedDay());
constexpr std::size_t indexedYears = static_cast<std::size_t>(lastIndexedYear - firstIndexedYear + 1);
static_assert(firstCountedDay() == dayNumberOf(JulianDate{-29, 8, 31}), "Augustus's year 1 begins the table");
static_assert(lastCountedDay() == dayNumberOf(JulianDate{305, 8, 28}), "the tetrarchs' last year ends it");

// For each Alexandrian year, the rows (their places in the table) whose
// counts have a day in it.
struct YearIndex {
    std::array<std::array<std::uint8_t, kMostCounts>, indexedYears> rows{};
    std::array<std::uint8_t, indexedYears> counts{};
};

constexpr YearIndex makeIndex() {
    YearIndex index;
    for (std::size_t r = 0; r < romanEmperors.size(); ++r) {
        const Emperor& e = romanEmperors[r];
        if (!e.counted()) continue;
        const std::int64_t from = alexandrianYearOf(e.firstDay);
        const std::int64_t to = alexandrianYearOf(spanOfYear(e, e.lastYear)->last);
        for (std::int64_t year = from; year <= to; ++year) {
            const auto y = static_cast<std::size_t>(year - firstIndexedYear);
            // More counts in one year than kMostCounts stops the compilation here.
            if (index.counts[y] == kMostCounts) throw "more counts in one year than kMostCounts";
            index.rows[y][index.counts[y]++] = static_cast<std::uint8_t>(r);
        }
    }
    return index;
}
constexpr YearIndex yearIndex = makeIndex();

}  // namespace

EmperorYears emperorYearsOn(DayNumber day) {
    EmperorYears found;
    const std::int64_t year = alexandrianYearOf(day);
    if (year < firstIndexedYear || year > lastIndexedYear) return found;
    const auto y = static_cast<std::size_t>(year - firstIndexedYear);
    for (std::size_t k = 0; k < yearIndex.counts[y]; ++k) {
        if (const auto counted = yearOfEmperorOn(romanEmperors[yearIndex.rows[y][k]], day)) {
            found.items[found.count++] = *counted;
        }
    }
    return found;
}

std::vector<std::string_view> namesIn(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        if (end != 0) names.push_back(list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return names;
}

namespace {

// Calls f(name, row, own) for every name of every row: its table name and
// aliases (its own) and the names it shares.
template <class F>
constexpr void forEachEmperorName(F&& f) {
    const auto each = [&f](std::string_view list, std::size_t row, bool own) {
        for (std::string_view rest = list; !rest.empty();) {
            const std::size_t end = rest.find(';');
            if (end != 0) f(rest.substr(0, end), row, own);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    };
    for (std::size_t r = 0; r < romanEmperors.size(); ++r) {
        const Emperor& e = romanEmperors[r];
        f(e.name, r, true);
        each(e.aliases, r, true);
        each(e.ambiguousNames, r, false);
    }
}
constexpr std::size_t emperorNameCount = [] {
    std::size_t count = 0;
    forEachEmperorName([&count](std::string_view, std::size_t, bool) { ++count; });
    return count;
}();
constexpr std::size_t emperorNameBytes = [] {
    std::size_t bytes = 0;
    forEachEmperorName([&bytes](std::string_view name, std::size_t, bool) { bytes += name.size(); });
    return bytes;
}();

// Every name folded, with the rows it names in the table's order and
// whether it is each one's own, made at compile time; a name both own and
// shared is own.
constexpr auto emperorNames = [] {
    NameIndex<emperorNameCount, emperorNameBytes> index;
    forEachEmperorName([&index](std::string_view name, std::size_t row, bool own) { index.add(name, row, own); });
    index.finish();
    return index;
}();

}  // namespace

EmperorRows emperorRowsNamed(std::string_view text) {
    EmperorRows found;
    // A name as the table writes it, in any case, is its own fold: looked up
    // where it lies; any other text folded first.
    auto run = emperorNames.findInAnyCase(text);
    if (run.count == 0) {
        const FoldedText folded(text);
        if (folded.view().empty()) return found;
        run = emperorNames.find(folded.view());
    }
    for (std::size_t k = run.first; k < run.first + run.count && found.count < kMostRowsOfAName; ++k) {
        found.rows[found.count] = &romanEmperors[emperorNames.entry(k).row];
        found.own[found.count] = emperorNames.entry(k).mark;
        ++found.count;
    }
    return found;
}

std::vector<const Emperor*> emperorsNamed(std::string_view text) {
    const EmperorRows named = emperorRowsNamed(text);
    return {named.rows.begin(), named.rows.begin() + static_cast<std::ptrdiff_t>(named.count)};
}

std::vector<const Emperor*> emperorsNearest(std::string_view text) {
    // The words of every name of every row, in the table's order, once.
    static const std::vector<std::vector<std::string>> rowWords = [] {
        std::vector<std::vector<std::string>> all;
        for (const Emperor& e : romanEmperors) {
            std::vector<std::string> words;
            const auto add = [&words](std::string_view name) {
                for (std::string& word : nameWords(name)) words.push_back(std::move(word));
            };
            add(e.name);
            for (const std::string_view alias : namesIn(e.aliases)) add(alias);
            for (const std::string_view shared : namesIn(e.ambiguousNames)) add(shared);
            all.push_back(std::move(words));
        }
        return all;
    }();
    std::vector<const Emperor*> found;
    for (const std::size_t r : rowsNearest(text, rowWords, kMostEmperorNameWords)) {
        if (romanEmperors[r].counted()) found.push_back(&romanEmperors[r]);
    }
    return found;
}

std::vector<const Emperor*> emperorsNamedWithYear(std::string_view text, int year) {
    std::vector<const Emperor*> found = emperorsNamed(text);
    std::erase_if(found, [year](const Emperor* e) { return !spanOfYear(*e, year); });
    return found;
}

}  // namespace kovra::calendar
