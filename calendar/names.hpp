// The names of the months and added days of the Egyptian civil year, of the
// Alexandrian year (the same months) and of the Armenian year, for output and
// for reading them back. Every name comes from the tables of
// calendar/data/sources.md: the season notation (sources WP-EgCal,
// UCL, WP-Seasons), the Greek names and their variants (WP-EgCal, UPenn,
// Anthology, Sayce, lux, WP-Hathyr), the Coptic forms (WP-EgCal, UPenn,
// kopten), the births of the gods on the five added days in Plutarch's order
// (De Iside 12), and the Armenian months in Armenian script, in the
// Hübschmann-Meillet-Benveniste transliteration and in their common Latin
// forms (WP-Arm, Tomar, kalender, Machtotz, Flamingo, Allinnet).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/month_names.hpp"

namespace kovra::calendar {

// Indexed by month - 1; month 13 has no season, so its entry is empty.
inline constexpr std::array<std::string_view, 13> seasonName = {
    "I Akhet", "II Akhet", "III Akhet", "IV Akhet", "I Peret", "II Peret", "III Peret",
    "IV Peret", "I Shemu", "II Shemu", "III Shemu", "IV Shemu", "",
};

// The usual Latin-letter form of each Greek name; month 13 the added days.
inline constexpr std::array<std::string_view, 13> greekName = {
    "Thoth", "Phaophi", "Athyr", "Choiak", "Tybi", "Mecheir", "Phamenoth",
    "Pharmouthi", "Pachon", "Payni", "Epeiph", "Mesore", "Epagomenai",
};

// A month as the commands name it: its season and its Greek name as they
// stand above, so that an answer spells a month one way ("IV Akhet
// (Choiak)" beside the Greek name "Choiak"); month 13 the added days. The
// dialogue's report keeps its own spellings (month_names.hpp).
inline constexpr std::array<std::string_view, 13> egyptianMonthTitle = {
    "I Akhet (Thoth)",       "II Akhet (Phaophi)", "III Akhet (Athyr)", "IV Akhet (Choiak)",
    "I Peret (Tybi)",        "II Peret (Mecheir)", "III Peret (Phamenoth)",
    "IV Peret (Pharmouthi)", "I Shemu (Pachon)",   "II Shemu (Payni)",  "III Shemu (Epeiph)",
    "IV Shemu (Mesore)",     "The 5 Epagomenal Days",
};
static_assert([] {
    for (std::size_t k = 0; k < 12; ++k) {
        const std::string_view title = egyptianMonthTitle[k];
        const std::size_t greek = seasonName[k].size() + 2;
        if (!title.starts_with(seasonName[k]) || title.substr(greek - 2, 2) != " (" ||
            title.substr(greek, greekName[k].size()) != greekName[k] ||
            title.substr(greek + greekName[k].size()) != ")") {
            return false;
        }
    }
    return true;
}(), "a month's title is its season and its Greek name");

// The later Coptic spellings.
inline constexpr std::array<std::string_view, 13> copticName = {
    "Thout", "Paopi", "Hathor", "Koiak", "Tobi", "Meshir", "Paremhat",
    "Parmouti", "Pashons", "Paoni", "Epip", "Mesori", "Pi Kogi Enavot",
};

// The five added days: the births of Osiris, Horus the Elder, Seth, Isis and
// Nephthys, in Plutarch's order.
inline constexpr std::array<std::string_view, 5> epagomenalDayName = {
    "Birth of Osiris", "Birth of Horus the Elder", "Birth of Seth", "Birth of Isis", "Birth of Nephthys",
};

// The Alexandrian year's sixth added day, which has no god's birth.
inline constexpr std::string_view sixthEpagomenalDayName = "Sixth Epagomenal Day";

// The names of the added days of a year that has a sixth: the five births
// and the sixth day.
inline constexpr std::array<std::string_view, 6> addedDayNameWithSixth = [] {
    std::array<std::string_view, 6> names{};
    for (std::size_t k = 0; k < 5; ++k) names[k] = epagomenalDayName[k];
    names[5] = sixthEpagomenalDayName;
    return names;
}();

// The Egyptian months as the shell completes them: the Greek names of the
// dialogue's report (month_names.hpp), and the added days as "epagomenal".
inline constexpr std::array<std::string_view, 13> egyptianTypedName = [] {
    std::array<std::string_view, 13> names{};
    for (std::size_t k = 0; k < 12; ++k) {
        const std::string_view title = kovra::egyptianMonthName[k];
        const std::size_t open = title.find('(');
        names[k] = title.substr(open + 1, title.size() - open - 2);
    }
    names[12] = "epagomenal";
    return names;
}();

// The Armenian months: the first common Latin form, then the
// transliteration and the Armenian script.
inline constexpr std::array<std::string_view, 13> armenianMonthName = {
    "Navasard", "Hori", "Sahmi", "Tre", "Gaghots", "Arats", "Mehekan",
    "Areg", "Ahekan", "Mareri", "Margats", "Hrotits", "Aveliats",
};
inline constexpr std::array<std::string_view, 13> armenianTransliteration = {
    "nawasard", "hoṙi", "sahmi", "trē", "kʿałocʿ", "aracʿ", "mehekan",
    "areg", "ahekan", "mareri", "margacʿ", "hroticʿ", "aweleacʿ",
};
inline constexpr std::array<std::string_view, 13> armenianScriptName = {
    "նաւասարդ", "հոռի", "սահմի", "տրէ", "քաղոց", "արաց", "մեհեկան",
    "արեգ", "ահեկան", "մարերի", "մարգաց", "հրոտից", "աւելեաց",
};

// The season of a month, "II Peret"; empty for month 13. month in [1, 13].
constexpr std::string_view seasonOf(int month) { return seasonName[static_cast<std::size_t>(month - 1)]; }
constexpr std::string_view greekNameOf(int month) { return greekName[static_cast<std::size_t>(month - 1)]; }

// The text as names are compared: ASCII letters in lower case, the accented
// Latin letters of the names folded to their base letter (ô to o, š to s,
// ṙ to r, ł to l, ...), the half rings ʿ and ʾ and the apostrophes typed for
// them (', ’) dropped, combining accents dropped, Greek letters without their
// accents and breathings (ώ, ῶ, ὠ to ω; ϋ to υ), the capitals of the
// Greek, Coptic and Armenian alphabets as their small letters (final sigma
// as σ), spaces trimmed and every run of spaces as one. The same in every
// locale.
std::string foldedName(std::string_view text);
// The same fold without the heap for a text that folds to 96 bytes or fewer.
class FoldedText {
public:
    explicit FoldedText(std::string_view text);
    FoldedText(const FoldedText&) = delete;
    FoldedText& operator=(const FoldedText&) = delete;
    std::string_view view() const { return view_; }

private:
    std::array<char, 96> small_;
    std::string large_;
    std::string_view view_;
};

// A code point (a Unicode scalar value) appended in UTF-8.
void appendUtf8(std::string& out, char32_t code);

// The month of the Egyptian (or Alexandrian) year that a text names, 1..13:
// its number, the season notation ("II Peret", "II prt", "Peret II",
// "2 Peret", "2. Peret"), a Greek or Coptic name or a variant of one, the
// answers' "IV Akhet (Choiak)" and the report's "IV Akhet (Choaik)", or the
// added days ("epagomenal", "Epag.").
// Case- and accent-insensitive.
std::optional<int> egyptianMonthOfName(std::string_view text);

// The added day, 1..5, that a god's birth names ("Birth of Seth").
std::optional<int> epagomenalDayOfName(std::string_view text);

// The month of the Armenian year, 1..13: its number, a common Latin form,
// the transliteration or the Armenian script.
std::optional<int> armenianMonthOfName(std::string_view text);

// A name that a month is read by, and its number [1, 13].
struct AcceptedName {
    std::string name;
    int month = 0;
};
// Every name egyptianMonthOfName takes, numbers aside: the answers' names
// and the report's where they differ, the season notation ("II Peret", for each spelling of the season; "Peret
// II" and "2 Peret" are read too), and the Greek and Coptic names with their
// variants, in that order.
std::vector<AcceptedName> acceptedEgyptianMonthNames();
// Every name armenianMonthOfName takes, numbers aside.
std::vector<AcceptedName> acceptedArmenianMonthNames();

// A calendar's month by rows of names, each indexed by month - 1, as a
// calendar's file gives them: the month that a text names in any row, or
// its number (1..13), folded as above; and every name of the rows, row by row.
std::optional<int> monthNamedIn(std::initializer_list<std::span<const std::string_view>> rows, std::string_view text);
// The runs of equal names in a sorted table, found by one hash of a name: a
// look-up of a short name hashes its length and its first and last eight
// bytes and compares a name or two, where a search of the sorted table
// compares a dozen.
class NameRuns {
public:
    struct Run {
        std::size_t first = 0;
        std::size_t count = 0;  // 0: no such name
    };
    // `names` sorted, or at least each name's entries side by side.
    template <typename Names>
    explicit NameRuns(const Names& names) {
        std::size_t slots = 64;
        while (slots < 2 * std::size(names)) slots *= 2;
        slots_.assign(slots, Slot{});
        for (std::size_t begin = 0; begin < std::size(names);) {
            std::size_t end = begin;
            while (end < std::size(names) && std::string_view(names[end]) == std::string_view(names[begin])) ++end;
            place(names[begin], Run{begin, end - begin});
            begin = end;
        }
    }
    Run find(std::string_view name) const;
    static std::size_t hashOf(std::string_view text);

private:
    struct Slot {
        std::string name;
        Run run;
    };
    void place(std::string_view name, Run run);
    std::vector<Slot> slots_;
};

// Names folded once, each with a number; a name given twice keeps the first
// number it was given. Looked up by a folded text, in one hash.
class FoldedNameTable {
public:
    void add(std::string_view name, int number);
    std::optional<int> find(std::string_view folded) const;

private:
    // Open addressing over a power of two of slots, at most half of them
    // full: a look-up of a short name is one hash of its bytes and a
    // comparison or two, without the standard map's nodes and divisions.
    struct Slot {
        std::string name;
        int number = 0;
        bool used = false;
    };
    static std::size_t hashOf(std::string_view text);
    void grow();
    void place(std::string folded, int number);
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// The same rows folded once, for a calendar's file to keep: monthOf reads as
// monthNamedIn does.
class FoldedMonthNames {
public:
    explicit FoldedMonthNames(std::initializer_list<std::span<const std::string_view>> rows);
    std::optional<int> monthOf(std::string_view text) const;

private:
    FoldedNameTable names_;
};
std::vector<AcceptedName> namesIn(std::initializer_list<std::span<const std::string_view>> rows);

}  // namespace kovra::calendar
