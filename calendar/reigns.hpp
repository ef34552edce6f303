// The Canon of Kings from Nabonassar (Nabonassar year 1) to Antoninus Pius
// (year 907), the end of Ptolemy's own list.
//
// The Canon counts whole Egyptian years from 1 Thoth: the year in which a
// ruler changes goes to one of them (usually the one who died), reigns of
// less than a year are left out, and two periods are kingless. A document's
// own regnal count may differ in the year of an accession.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "calendar/reign.hpp"
#include "calendar/reigns_table.hpp"

namespace kovra::calendar {

inline constexpr std::span<const Reign> canonOfKings{canonOfKingsRows};
inline constexpr std::int64_t firstCanonYear = 1;    // Nabonassar
inline constexpr std::int64_t lastCanonYear = 907;   // Antoninus Pius's last

// A year of a reign: [1, reign->years].
struct RegnalYear {
    const Reign* reign = nullptr;
    std::int64_t year = 0;
};

// The reign that holds a Nabonassar year and its year in it; none outside
// the Canon's span.
std::optional<RegnalYear> regnalYearOf(std::int64_t nabonassarYear);

// The Nabonassar year of a regnal year; none past the reign's length.
std::optional<std::int64_t> nabonassarYearOf(const Reign& reign, std::int64_t regnalYear);

// Every reign whose common name, Canon name or one of whose aliases is the
// text, case-insensitive, with spaces trimmed and runs of spaces taken as
// one: "Ptolemy III", "euergetes", "Alexandros" (two reigns).
std::vector<const Reign*> reignsNamed(std::string_view text);
// The same reigns without the heap: a view of a table made once.
std::span<const Reign* const> reignRowsNamed(std::string_view text);

// The reigns whose names come nearest a text that names none, in the Canon's
// order: those with a word of a name that a word of the text (of three
// letters or more, numerals and "the", "and", "son", "of" aside) is or
// begins; failing those, the ones with a word of a name one letter away
// from a word of four to six letters, or two from a longer one. None for a
// text of more words than any name has.
std::vector<const Reign*> reignsNearest(std::string_view text);

// The most words a name of a reign has: its common name, Canon name or an alias.
inline constexpr std::size_t kMostReignNameWords = 5;

// The aliases of a reign one by one.
std::vector<std::string_view> aliasesOf(const Reign& reign);

}  // namespace kovra::calendar
