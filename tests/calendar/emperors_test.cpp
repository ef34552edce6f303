// The emperors of Roman Egypt in the Alexandrian year: the table against its
// source file row for row, every day of 30 B.C. to A.D. 305 against a count
// made here from the source file by walking the days, the date equations
// published from documents, the spans and refusals of regnal dates, and the
// lookup by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calendar/emperors.hpp"
#include "calendar/julian.hpp"
#include "calendar/names.hpp"
#include "support/csv_fields.hpp"

namespace kovra {
namespace {

using calendar::Emperor;

using test::csvFields;

// The records of a file of calendar/data, by column name.
std::vector<std::map<std::string, std::string>> records(const std::string& file, std::size_t columns) {
    std::ifstream in(std::string(KOVRA_SOURCE_DIR "/calendar/data/") + file);
    EXPECT_TRUE(in.good()) << file;
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = csvFields(line);
    EXPECT_EQ(header.size(), columns) << file;
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = csvFields(line);
        EXPECT_EQ(fields.size(), header.size()) << line;
        std::map<std::string, std::string>& row = rows.emplace_back();
        for (std::size_t i = 0; i < std::min(fields.size(), header.size()); ++i) row[header[i]] = fields[i];
    }
    return rows;
}

const auto& emperorRecords() {
    static const auto rows = records("roman_emperors.csv", 14);
    return rows;
}

std::string julianText(calendar::DayNumber day) {
    const calendar::JulianDate date = calendar::julianDateOf(day);
    char text[64];
    std::snprintf(text, sizeof text, "%lld-%02d-%02d", static_cast<long long>(date.year), date.month, date.day);
    return text;
}

TEST(Emperors, TableMatchesItsSourceRowForRow) {
    const auto& rows = emperorRecords();
    ASSERT_EQ(rows.size(), calendar::romanEmperors.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto row = rows[i];
        const Emperor& e = calendar::romanEmperors[i];
        SCOPED_TRACE(row["name"]);
        EXPECT_EQ(std::stoi(row["order"]), e.order);
        EXPECT_EQ(row["name"], e.name);
        EXPECT_EQ(row["aliases"], e.aliases);
        EXPECT_EQ(row["ambiguous_names"], e.ambiguousNames);
        EXPECT_EQ(std::stoi(row["first_year"]), e.firstYear);
        EXPECT_EQ(row["first_day"], e.counted() ? julianText(e.firstDay) : "");
        EXPECT_EQ(row["year_two_thoth"], e.counted() ? julianText(e.yearTwoThoth) : "");
        EXPECT_EQ(row["last_year"].empty() ? 0 : std::stoi(row["last_year"]), e.lastYear);
        EXPECT_EQ(std::stoi(row["wandering_years"]), e.wanderingYears);
        EXPECT_EQ(row["count_of"], e.countOf);
        EXPECT_EQ(row["parallel_with"], e.parallelWith);
        EXPECT_EQ(row["uncertain"], e.uncertain);
        EXPECT_FALSE(row["sources"].empty());
    }
}

// The short names of the sources column, each listed under the Sources of
// calendar/data/sources.md ("rule" is the counting rule, explained there).
TEST(Emperors, EverySourceIsListed) {
    std::ifstream in(KOVRA_SOURCE_DIR "/calendar/data/sources.md");
    ASSERT_TRUE(in.good());
    std::vector<std::string> listed{"rule"};
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("| ")) continue;
        std::string cell = line.substr(2, line.find(" |", 1) - 2);
        for (std::size_t comma; (comma = cell.find(", ")) != std::string::npos; cell.erase(0, comma + 2)) {
            listed.push_back(cell.substr(0, comma));
        }
        listed.push_back(cell);
    }
    const auto trimmed = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    for (auto row : emperorRecords()) {
        // "accession: WPL(25 Jan 41); WPL(Gaius d. 24 Jan 41) | firstYear: GODOT; ..."
        std::string names;
        int depth = 0;
        for (const char c : row["sources"]) {
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (depth == 0 && c != ')') names += c == '|' ? ';' : c;
        }
        for (std::size_t start = 0, end; start < names.size(); start = end + 1) {
            end = std::min(names.find(';', start), names.size());
            std::string name = names.substr(start, end - start);
            if (const std::size_t colon = name.find(": "); colon != std::string::npos) name.erase(0, colon + 2);
            name = trimmed(name);
            if (name.empty()) continue;
            EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << row["name"] << ": " << name;
        }
    }
}

// A Julian date as the walk below keeps it: astronomical year, month, day.
using Ymd = std::tuple<std::int64_t, int, int>;

Ymd ymdOf(const std::string& text) {  // "-29-08-31"
    const bool negative = text.front() == '-';
    const std::size_t month = text.find('-', 1);
    const std::int64_t year = std::stoll(text.substr(negative ? 1 : 0, month - (negative ? 1 : 0)));
    return {negative ? -year : year, std::stoi(text.substr(month + 1, 2)), std::stoi(text.substr(month + 4, 2))};
}

// A count of the source file, read from it without the table.
struct Count {
    std::string name;
    int firstYear = 0;
    int lastYear = 0;
    int wanderingYears = 0;
    Ymd firstDay;
    Ymd yearTwoThoth;
};

// Every day from 26 February 747 B.C. (1 Thoth of Nabonassar 1, JDN 1448638)
// is walked in the Julian calendar, a month and a leap day at a time; the
// wandering year is counted in days from that New Year, the Alexandrian year
// from the 29 August (30 August before a leap year) it began on. From
// 1 January 30 B.C. to 31 December A.D. 305 each day's counts are those whose
// first day has come, with year 2 from the 1 Thoth that the file gives, and
// each next year from the next New Year of the wandering year for the
// wandering years, of the Alexandrian year after.
TEST(Emperors, EveryDayOf30BCToAD305AgainstACountFromTheSourceFile) {
    std::vector<Count> counts;
    for (auto row : emperorRecords()) {
        if (std::stoi(row["first_year"]) == 0) continue;
        counts.push_back({row["name"], std::stoi(row["first_year"]), std::stoi(row["last_year"]),
                          std::stoi(row["wandering_years"]), ymdOf(row["first_day"]), ymdOf(row["year_two_thoth"])});
    }
    ASSERT_EQ(counts.size(), 62u);  // all but Quintillus, Florian and Achilleus

    const auto leap = [](std::int64_t year) { return year % 4 == 0; };  // also for negative years
    const auto monthLength = [&](std::int64_t year, int month) {
        static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return month == 2 && leap(year) ? 29 : lengths[month - 1];
    };
    Ymd date{-746, 2, 26};
    calendar::DayNumber jdn = 1448638;
    std::int64_t daysOfWandering = 0;              // days since 1 Thoth of Nabonassar 1
    std::int64_t alexandrianNewYear = -747;        // the Julian year of the last Alexandrian 1 Thoth
    std::vector<std::int64_t> yearTwoNabonassar(counts.size(), 0);
    std::map<std::pair<std::string, int>, calendar::DaySpan> seen;
    std::size_t daysWithCounts = 0;
    for (; date <= Ymd{305, 12, 31}; ++jdn, ++daysOfWandering) {
        const auto [y, m, d] = date;
        if (m == 8 && d == ((y + 1) % 4 == 0 ? 30 : 29)) alexandrianNewYear = y;
        const std::int64_t nabonassar = daysOfWandering / 365 + 1;
        for (std::size_t c = 0; c < counts.size(); ++c) {
            if (date == counts[c].yearTwoThoth) yearTwoNabonassar[c] = nabonassar;
        }
        if (date >= Ymd{-29, 1, 1}) {
            std::vector<calendar::EmperorYear> expected;
            for (std::size_t c = 0; c < counts.size(); ++c) {
                const Count& count = counts[c];
                if (date < count.firstDay) continue;
                int year = 0;
                bool wandering = false;
                if (date < count.yearTwoThoth) {
                    year = 1;
                    wandering = count.wanderingYears >= 1;
                } else if (count.wanderingYears > 0 &&
                           nabonassar - yearTwoNabonassar[c] + 2 <= count.wanderingYears) {
                    year = static_cast<int>(nabonassar - yearTwoNabonassar[c] + 2);
                    wandering = true;
                } else {
                    year = static_cast<int>(alexandrianNewYear - std::get<0>(count.yearTwoThoth) + 2);
                }
                if (year > count.lastYear) continue;
                ASSERT_GE(year, count.firstYear) << count.name;
                expected.push_back({calendar::emperorCalled(count.name), year, wandering});
                auto [span, added] = seen.try_emplace({count.name, year}, calendar::DaySpan{jdn, jdn});
                span->second.last = jdn;
            }
            const calendar::EmperorYears found = calendar::emperorYearsOn(jdn);
            ASSERT_EQ(std::vector<calendar::EmperorYear>(found.begin(), found.end()), expected)
                << y << "-" << m << "-" << d;
            daysWithCounts += expected.empty() ? 0 : 1;
        }
        date = d < monthLength(y, m) ? Ymd{y, m, d + 1} : m < 12 ? Ymd{y, m + 1, 1} : Ymd{y + 1, 1, 1};
    }
    // From 31 August 30 B.C. to 28 August A.D. 305 every day has a count.
    EXPECT_EQ(daysWithCounts, static_cast<std::size_t>(calendar::dayNumberOf(calendar::JulianDate{305, 8, 28}) -
                                                       calendar::dayNumberOf(calendar::JulianDate{-29, 8, 31}) + 1));
    // Every year of every count was met, over the days its span gives.
    for (const Count& count : counts) {
        const Emperor& e = *calendar::emperorCalled(count.name);
        for (int year = count.firstYear; year <= count.lastYear; ++year) {
            const auto it = seen.find({count.name, year});
            ASSERT_NE(it, seen.end()) << count.name << " " << year;
            EXPECT_EQ(calendar::spanOfYear(e, year), it->second) << count.name << " " << year;
        }
        EXPECT_FALSE(calendar::spanOfYear(e, count.firstYear - 1));
        EXPECT_FALSE(calendar::spanOfYear(e, count.lastYear + 1));
    }
}

// The equations of documents with their editors' Julian dates
// (calendar/data/roman_published_dates.csv), both ways.
TEST(Emperors, PublishedDatesOfDocuments) {
    const auto rows = records("roman_published_dates.csv", 9);
    ASSERT_EQ(rows.size(), 21u);
    for (auto row : rows) {
        SCOPED_TRACE(row["document"]);
        const Emperor* e = calendar::emperorCalled(row["ruler"]);
        ASSERT_NE(e, nullptr);
        const auto month = row["month"] == "epagomenal" ? std::optional<int>(13) : calendar::egyptianMonthOfName(row["month"]);
        ASSERT_TRUE(month) << row["month"];
        const int year = std::stoi(row["regnalYear"]);
        const int day = std::stoi(row["day"]);
        const calendar::RegnalDay found = calendar::dayOfRegnalDate(*e, year, *month, day);
        ASSERT_EQ(found.error, calendar::RegnalDateError::none);
        const auto [jy, jm, jd] = ymdOf(row["julian"].substr(0, row["julian"].find(' ')));
        EXPECT_EQ(calendar::julianDateOf(found.day), (calendar::JulianDate{jy, jm, jd}));
        const auto back = calendar::regnalDateOn(*e, found.day);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::tie(back->year, back->month, back->day), std::tie(year, *month, day));
        const calendar::EmperorYears on = calendar::emperorYearsOn(found.day);
        EXPECT_TRUE(std::any_of(on.begin(), on.end(), [&](const calendar::EmperorYear& y) {
            return y.emperor == e && y.year == year;
        }));
    }
}

struct RegnalCase {
    const char* emperor;
    int year, month, day;
    calendar::JulianDate julian;  // astronomical year
    calendar::RegnalDateError error;
};

TEST(Emperors, RegnalDatesAndTheirRefusals) {
    using enum calendar::RegnalDateError;
    const RegnalCase cases[] = {
        {"Hadrian", 3, 2, 12, {118, 10, 9}, none},          // Phaophi 12 of year 3
        {"Hadrian", 1, 12, 30, {117, 8, 23}, none},         // year 1 began on 11 August 117
        {"Hadrian", 1, 12, 1, {117, 7, 25}, beforeFirstDay},
        {"Hadrian", 23, 1, 1, {}, noSuchYear},
        {"Hadrian", 0, 1, 1, {}, noSuchYear},
        {"Hadrian", 2, 13, 6, {}, noSuchDay},                // 117/118 has five added days
        {"Hadrian", 2, 14, 1, {}, noSuchDay},
        {"Hadrian", 2, 1, 31, {}, noSuchDay},
        {"Marcus Aurelius", 7, 13, 6, {167, 8, 29}, none},  // the sixth added day
        {"Tiberius", 1, 1, 1, {14, 8, 29}, none},           // year 1 from 1 Thoth, not 19 August
        {"Tiberius", 1, 13, 6, {15, 8, 29}, none},
        {"Augustus", 1, 1, 1, {-29, 8, 31}, none},          // wandering years 1 to 4
        {"Augustus", 4, 13, 5, {-25, 8, 29}, none},
        {"Augustus", 2, 13, 6, {}, noSuchDay},
        {"Augustus", 5, 1, 1, {-25, 8, 30}, none},          // the years agree from year 5
        {"Augustus", 9, 1, 1, {-21, 8, 30}, none},          // and part at year 9
        {"Augustus", 8, 13, 6, {-21, 8, 29}, none},
        {"Commodus", 25, 1, 1, {184, 8, 29}, none},         // Marcus's count
        {"Commodus", 16, 1, 1, {}, noSuchYear},
        {"Aurelian (first count, 270-272)", 2, 1, 1, {271, 8, 30}, none},
        {"Aurelian (corrected count, from 272)", 3, 10, 30, {272, 6, 24}, none},
        {"Aurelian (corrected count, from 272)", 3, 1, 1, {271, 8, 30}, beforeFirstDay},
        {"Aurelian (corrected count, from 272)", 2, 1, 1, {}, noSuchYear},
        {"Florian", 1, 1, 1, {}, noSuchYear},
        {"Achilleus", 1, 1, 1, {}, noSuchYear},
    };
    for (const RegnalCase& c : cases) {
        SCOPED_TRACE(std::string(c.emperor) + " " + std::to_string(c.year) + " " + std::to_string(c.month) + "/" +
                     std::to_string(c.day));
        const Emperor* e = calendar::emperorCalled(c.emperor);
        ASSERT_NE(e, nullptr);
        const calendar::RegnalDay found = calendar::dayOfRegnalDate(*e, c.year, c.month, c.day);
        EXPECT_EQ(found.error, c.error);
        if (c.error == none || c.error == beforeFirstDay) {
            EXPECT_EQ(calendar::julianDateOf(found.day), c.julian);
        }
    }
}

std::vector<std::string_view> namesOf(const std::vector<const Emperor*>& found) {
    std::vector<std::string_view> names;
    for (const Emperor* e : found) names.push_back(e->name);
    return names;
}

TEST(Emperors, LookupByNameAliasAndSharedName) {
    using Names = std::vector<std::string_view>;
    const std::pair<const char*, Names> cases[] = {
        {"Hadrian", {"Hadrian"}},
        {"  HADRIAN ", {"Hadrian"}},
        {"Hadrianus", {"Hadrian", "Antoninus Pius"}},
        {"Octavian", {"Augustus"}},
        {"Kaisar", {"Augustus"}},
        {"Caligula", {"Gaius (Caligula)"}},
        {"Caracalla", {"Caracalla"}},
        {"Elagabalus", {"Elagabalus"}},
        {"Antoninus", {"Antoninus Pius", "Marcus Aurelius", "Commodus", "Caracalla", "Diadumenian", "Elagabalus"}},
        {"Aurelian", {"Aurelian (first count, 270-272)", "Aurelian (corrected count, from 272)"}},
        {"Maximianos", {"Maximian", "Galerius"}},
        {"Florian", {"Florian"}},
        {"Ptolemy", {}},
        {"", {}},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(namesOf(calendar::emperorsNamed(name)), expected) << name;

    // The year sorts out those that share a name.
    EXPECT_EQ(namesOf(calendar::emperorsNamedWithYear("Aurelian", 2)), Names{"Aurelian (first count, 270-272)"});
    EXPECT_EQ(namesOf(calendar::emperorsNamedWithYear("Aurelian", 3)), Names{"Aurelian (corrected count, from 272)"});
    EXPECT_EQ(namesOf(calendar::emperorsNamedWithYear("Claudius", 3)), (Names{"Claudius", "Nero"}));
    EXPECT_EQ(namesOf(calendar::emperorsNamedWithYear("Claudius", 15)), Names{"Claudius"});
    EXPECT_TRUE(calendar::emperorsNamedWithYear("Hadrian", 23).empty());

    // Every name of every row finds that row among its candidates.
    for (const Emperor& e : calendar::romanEmperors) {
        std::vector<std::string_view> all = calendar::namesIn(e.aliases);
        for (const std::string_view shared : calendar::namesIn(e.ambiguousNames)) all.push_back(shared);
        all.push_back(e.name);
        for (const std::string_view name : all) {
            const auto found = calendar::emperorsNamed(name);
            EXPECT_NE(std::find(found.begin(), found.end(), &e), found.end()) << name;
            // The list without the heap holds every row a name names, with room to spare.
            EXPECT_LT(found.size(), calendar::kMostRowsOfAName) << name;
        }
    }
    // Whether the name is a row's own: "Hadrianus" is Hadrian's alias and a
    // name Antoninus Pius shares.
    const calendar::EmperorRows hadrianus = calendar::emperorRowsNamed("hadrianus");
    ASSERT_EQ(hadrianus.count, 2u);
    EXPECT_EQ(hadrianus.rows[0]->name, "Hadrian");
    EXPECT_TRUE(hadrianus.own[0]);
    EXPECT_FALSE(hadrianus.own[1]);
}

// A day where four counts meet, and the edges of the table.
TEST(Emperors, CountsOfSingleDays) {
    const auto namesOn = [](calendar::JulianDate date) {
        std::vector<std::pair<std::string_view, int>> names;
        for (const calendar::EmperorYear& y : calendar::emperorYearsOn(calendar::dayNumberOf(date))) {
            names.emplace_back(y.emperor->name, y.year);
        }
        return names;
    };
    using Counts = std::vector<std::pair<std::string_view, int>>;
    EXPECT_EQ(namesOn({69, 7, 1}), (Counts{{"Galba", 2}, {"Otho", 1}, {"Vitellius", 1}, {"Vespasian", 1}}));
    EXPECT_EQ(namesOn({14, 8, 28}), (Counts{{"Augustus", 43}}));
    EXPECT_EQ(namesOn({14, 8, 29}), (Counts{{"Tiberius", 1}}));
    EXPECT_EQ(namesOn({-29, 8, 30}), Counts{});
    EXPECT_EQ(namesOn({305, 8, 29}), Counts{});
    EXPECT_TRUE(calendar::emperorYearsOn(calendar::dayNumberOf(calendar::JulianDate{-28, 8, 29}))[0].wandering);
}

// The names folded at compile time against the rows themselves: every name
// of every row (its own and those it shares), in any case, names exactly the
// rows that bear it as foldedName folds them, in the table's order, each
// marked own where the name is its table name or an alias.
TEST(Emperors, EveryNameNamesExactlyTheRowsThatBearIt) {
    struct Named {
        std::string name;
        bool own;
    };
    const auto namesOfRow = [](const Emperor& e) {
        std::vector<Named> names{{calendar::foldedName(e.name), true}};
        for (const std::string_view alias : calendar::namesIn(e.aliases)) names.push_back({calendar::foldedName(alias), true});
        for (const std::string_view shared : calendar::namesIn(e.ambiguousNames)) {
            names.push_back({calendar::foldedName(shared), false});
        }
        return names;
    };
    std::size_t checked = 0;
    for (const Emperor& named : calendar::romanEmperors) {
        for (const Named& n : namesOfRow(named)) {
            std::vector<std::pair<const Emperor*, bool>> expected;
            for (const Emperor& e : calendar::romanEmperors) {
                bool bears = false;
                bool own = false;
                for (const Named& other : namesOfRow(e)) {
                    if (other.name != n.name) continue;
                    bears = true;
                    own = own || other.own;
                }
                if (bears) expected.emplace_back(&e, own);
            }
            std::string shouted = n.name;
            for (char& c : shouted) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            for (const std::string& typed : {n.name, shouted, "  " + n.name + " "}) {
                const calendar::EmperorRows found = calendar::emperorRowsNamed(typed);
                std::vector<std::pair<const Emperor*, bool>> rows;
                for (std::size_t k = 0; k < found.count; ++k) rows.emplace_back(found.rows[k], found.own[k]);
                EXPECT_EQ(rows, expected) << typed;
            }
            EXPECT_EQ(calendar::emperorRowsNamed(n.name + "#").count, 0u) << n.name;
            EXPECT_EQ(calendar::emperorRowsNamed("#" + n.name).count, 0u) << n.name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 3 * calendar::romanEmperors.size());
}

}  // namespace
}  // namespace kovra
