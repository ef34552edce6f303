// The Canon of Kings: the table against its source file row for row, the
// reigns' succession, the printed Julian dates of each reign's first 1 Thoth,
// the published dates, regnal years both ways and the lookup by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/egyptian.hpp"
#include "calendar/julian.hpp"
#include "calendar/reigns.hpp"
#include "support/csv_fields.hpp"

namespace kovra {
namespace {

using calendar::Reign;

using test::csvFields;

std::vector<std::vector<std::string>> sourceRows() {
    std::ifstream file(KOVRA_SOURCE_DIR "/calendar/data/canon_of_kings.csv");
    EXPECT_TRUE(file.good());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(file, line);  // the header
    EXPECT_EQ(line, "section,order,greek_name,common_name,aliases,years,first_year_ne,last_year_ne,"
                    "first_thoth_julian,sources");
    while (std::getline(file, line)) rows.push_back(csvFields(line));
    return rows;
}

std::string julianText(const calendar::JulianDate& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld-%02d-%02d", static_cast<long long>(date.year), date.month, date.day);
    return text;
}

TEST(Reigns, TableMatchesItsSourceRowForRow) {
    const auto rows = sourceRows();
    ASSERT_EQ(rows.size(), calendar::canonOfKings.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        const Reign& reign = calendar::canonOfKings[i];
        SCOPED_TRACE(row[3]);
        ASSERT_EQ(row.size(), 10u);
        EXPECT_EQ(row[0], reign.section);
        EXPECT_EQ(std::stoi(row[1]), reign.order);
        EXPECT_EQ(row[2], reign.greekName);
        EXPECT_EQ(row[3], reign.name);
        EXPECT_EQ(row[4], reign.aliases);
        EXPECT_EQ(std::stoi(row[5]), reign.years);
        EXPECT_EQ(std::stoll(row[6]), reign.firstYear);
        EXPECT_EQ(std::stoll(row[7]), reign.lastYear());
        // The printed Julian date of the reign's first 1 Thoth, by day count.
        EXPECT_EQ(row[8], julianText(calendar::julianDateOf(
                              calendar::dayNumberOf(calendar::EgyptianDate{reign.firstYear, 1, 1}))));
    }
}

// Each reign begins where the one before ends, from Nabonassar 1 to 907,
// and exactly two are kingless.
TEST(Reigns, ReignsFollowOneAnotherWithoutGaps) {
    std::int64_t next = calendar::firstCanonYear;
    for (const Reign& reign : calendar::canonOfKings) {
        EXPECT_EQ(reign.firstYear, next) << reign.name;
        EXPECT_GE(reign.years, 1);
        next = reign.lastYear() + 1;
    }
    EXPECT_EQ(next - 1, calendar::lastCanonYear);
    const auto kingless = std::count_if(calendar::canonOfKings.begin(), calendar::canonOfKings.end(),
                                        [](const Reign& r) { return r.kingless; });
    EXPECT_EQ(kingless, 2);
    EXPECT_TRUE(calendar::canonOfKings[6].kingless);
    EXPECT_TRUE(calendar::canonOfKings[11].kingless);
}

TEST(Reigns, RegnalYearsBothWaysOnEveryYearOfTheCanon) {
    EXPECT_FALSE(calendar::regnalYearOf(0));
    EXPECT_FALSE(calendar::regnalYearOf(908));
    for (std::int64_t year = calendar::firstCanonYear; year <= calendar::lastCanonYear; ++year) {
        const auto regnal = calendar::regnalYearOf(year);
        ASSERT_TRUE(regnal) << year;
        ASSERT_GE(regnal->year, 1);
        ASSERT_LE(regnal->year, regnal->reign->years);
        ASSERT_EQ(calendar::nabonassarYearOf(*regnal->reign, regnal->year), year);
    }
    const Reign& augustus = calendar::canonOfKings[43];
    EXPECT_FALSE(calendar::nabonassarYearOf(augustus, 0));
    EXPECT_FALSE(calendar::nabonassarYearOf(augustus, augustus.years + 1));
}

const Reign& onlyReignNamed(std::string_view name) {
    const auto found = calendar::reignsNamed(name);
    EXPECT_EQ(found.size(), 1u) << name;
    return found.empty() ? calendar::canonOfKings[0] : *found.front();
}

calendar::JulianDate julianDateOfRegnal(std::string_view reign, std::int64_t year, int month, int day) {
    const auto nabonassar = calendar::nabonassarYearOf(onlyReignNamed(reign), year);
    EXPECT_TRUE(nabonassar);
    return calendar::julianDateOf(calendar::dayNumberOf(calendar::EgyptianDate{nabonassar.value_or(0), month, day}));
}

// The published cases (calendar/data/sources.md): the Canopus decree, the
// first years of the first three Ptolemies, and Antoninus's year 3.
TEST(Reigns, PublishedDates) {
    EXPECT_EQ(calendar::nabonassarYearOf(onlyReignNamed("Ptolemy III"), 9), 510);
    EXPECT_EQ(julianDateOfRegnal("Ptolemy III", 9, 5, 17), (calendar::JulianDate{-237, 3, 7}));  // 17 Tybi
    EXPECT_EQ(julianDateOfRegnal("Ptolemy I", 1, 1, 1), (calendar::JulianDate{-304, 11, 7}));
    EXPECT_EQ(julianDateOfRegnal("Ptolemy II", 1, 1, 1), (calendar::JulianDate{-284, 11, 2}));
    EXPECT_EQ(julianDateOfRegnal("Ptolemy III", 1, 1, 1), (calendar::JulianDate{-246, 10, 24}));
    EXPECT_EQ(julianDateOfRegnal("Antoninus Pius", 3, 1, 1), (calendar::JulianDate{139, 7, 20}));
    EXPECT_EQ(calendar::nabonassarYearOf(onlyReignNamed("Antoninus"), 3), 887);
    const auto philip = calendar::regnalYearOf(425);
    ASSERT_TRUE(philip);
    EXPECT_EQ(philip->reign->name, "Philip III Arrhidaeus");
    EXPECT_EQ(philip->year, 1);
}

TEST(Reigns, LookupByNameAndAlias) {
    EXPECT_EQ(onlyReignNamed("Ptolemy III").order, 36);
    EXPECT_EQ(onlyReignNamed("ptolemy iii euergetes").order, 36);
    EXPECT_EQ(onlyReignNamed("  Euergetes ").order, 36);
    EXPECT_EQ(onlyReignNamed("EUERGETES II").order, 40);
    EXPECT_EQ(onlyReignNamed("Ptolemaios  Euergetes").order, 36);
    EXPECT_EQ(onlyReignNamed("Soter").order, 34);
    EXPECT_EQ(onlyReignNamed("Cleopatra").order, 43);
    EXPECT_EQ(onlyReignNamed("Caligula").order, 46);

    // A name shared by several reigns names them all, in the Canon's order.
    const auto alexandros = calendar::reignsNamed("Alexandros");
    ASSERT_EQ(alexandros.size(), 2u);
    EXPECT_EQ(alexandros[0]->order, 31);
    EXPECT_EQ(alexandros[1]->order, 33);
    EXPECT_EQ(calendar::reignsNamed("kingless").size(), 2u);
    EXPECT_EQ(calendar::reignsNamed("interregnum").size(), 2u);

    EXPECT_TRUE(calendar::reignsNamed("Ptolemy XIII").empty());
    EXPECT_TRUE(calendar::reignsNamed("").empty());
    EXPECT_TRUE(calendar::reignsNamed("   ").empty());
    EXPECT_TRUE(calendar::reignsNamed("Ptolemy").empty());
}

// Every alias of every reign finds that reign among its candidates.
TEST(Reigns, EveryAliasFindsItsReign) {
    for (const Reign& reign : calendar::canonOfKings) {
        for (const std::string_view alias : calendar::aliasesOf(reign)) {
            const auto found = calendar::reignsNamed(alias);
            EXPECT_NE(std::find(found.begin(), found.end(), &reign), found.end()) << alias;
        }
    }
}

// The names folded at compile time against the rows themselves: every name
// of every reign, in any case and with its blanks doubled, names exactly the
// reigns that bear it in lower case, in the Canon's order.
TEST(Reigns, EveryNameNamesExactlyTheReignsThatBearIt) {
    const auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return out;
    };
    const auto namesOfReign = [&lower](const Reign& reign) {
        std::vector<std::string> names{lower(reign.name), lower(reign.greekName)};
        for (const std::string_view alias : calendar::aliasesOf(reign)) names.push_back(lower(alias));
        return names;
    };
    std::size_t checked = 0;
    for (const Reign& named : calendar::canonOfKings) {
        for (const std::string& name : namesOfReign(named)) {
            std::vector<const Reign*> expected;
            for (const Reign& reign : calendar::canonOfKings) {
                const std::vector<std::string> names = namesOfReign(reign);
                if (std::find(names.begin(), names.end(), name) != names.end()) expected.push_back(&reign);
            }
            std::string shouted = name;
            for (char& c : shouted) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            std::string spaced = " ";
            for (const char c : name) spaced += c == ' ' ? std::string("  ") : std::string(1, c);
            for (const std::string& typed : {name, shouted, spaced + "\t"}) {
                EXPECT_EQ(calendar::reignsNamed(typed), expected) << typed;
            }
            // A character more, at either end, names none.
            EXPECT_TRUE(calendar::reignsNamed(name + "#").empty()) << name;
            EXPECT_TRUE(calendar::reignsNamed("#" + name).empty()) << name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 3 * std::size(calendar::canonOfKings));
}

}  // namespace
}  // namespace kovra
