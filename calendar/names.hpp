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

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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
// A name's place in the tables of names below: its length and its first
// and last eight bytes, so that names that share a beginning ("ptolemy ii",
// "ptolemy iii") differ at the end. The same at compile time, where the
// tables are made, and at run time, where a line's name is looked up.
constexpr std::uint64_t eightBytesAt(std::string_view text, std::size_t from, std::size_t count) {
    std::uint64_t bytes = 0;
    if (std::is_constant_evaluated() || std::endian::native != std::endian::little) {
        for (std::size_t k = 0; k < count; ++k) {
            bytes |= std::uint64_t{static_cast<unsigned char>(text[from + k])} << (8 * k);
        }
        return bytes;
    }
    // Loads of a fixed size, the last ones overlapping the first, in place
    // of a copy of `count` bytes by a call.
    const char* const p = text.data() + from;
    const auto overlapping = [p, count]<class Half>(Half) {  // count in [sizeof(Half), 2 * sizeof(Half)]
        Half low = 0;
        Half high = 0;
        std::memcpy(&low, p, sizeof low);
        std::memcpy(&high, p + count - sizeof high, sizeof high);
        return low | std::uint64_t{high} << (8 * (count - sizeof high));
    };
    if (count == 8) {
        std::memcpy(&bytes, p, 8);
    } else if (count >= 4) {
        bytes = overlapping(std::uint32_t{});
    } else if (count >= 2) {
        bytes = overlapping(std::uint16_t{});
    } else if (count == 1) {
        bytes = static_cast<unsigned char>(p[0]);
    }
    return bytes;
}
// The hash sets the bit of the ASCII small letters in every byte, so that
// a name hashes alike in every case of its letters.
constexpr std::size_t nameHashOf(std::string_view text) {
    const std::size_t n = std::min<std::size_t>(text.size(), 8);
    if (n == 0) return 0;
    const std::uint64_t small = n == 8 ? 0x2020202020202020 : 0x2020202020202020 & ((std::uint64_t{1} << (8 * n)) - 1);
    const std::uint64_t head = eightBytesAt(text, 0, n) | small;
    const std::uint64_t tail = eightBytesAt(text, text.size() - n, n) | small;
    const std::uint64_t hash = (head * 0x9E3779B97F4A7C15 ^ tail) * 0xC2B2AE3D27D4EB4F + text.size();
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}
constexpr char lowerAsciiOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Eight bytes with their ASCII capitals made small, the others as they are.
constexpr std::uint64_t lowerAsciiOf(std::uint64_t bytes) {
    constexpr std::uint64_t high = 0x8080808080808080;
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t low = bytes & ~high;  // seven bits each: no carry from one byte to the next below
    const std::uint64_t fromA = low + ones * (0x80 - 'A');
    const std::uint64_t pastZ = low + ones * (0x80 - 'Z' - 1);
    const std::uint64_t capitals = fromA & ~pastZ & ~bytes & high;
    return bytes | capitals >> 2;
}

// Whether a text is a name in lower case, in any case of its ASCII letters:
// eight bytes at a time.
constexpr bool equalsInAnyCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t k = 0; k < text.size(); k += 8) {
        const std::size_t count = std::min<std::size_t>(text.size() - k, 8);
        if (lowerAsciiOf(eightBytesAt(text, k, count)) != eightBytesAt(lower, k, count)) return false;
    }
    return true;
}

// Whether the fold leaves a name of a table as it is but for its ASCII
// capitals: ASCII without tabs and apostrophes, no blank at either end and
// none doubled. Such names are folded where the tables are made, at compile
// time.
constexpr bool foldsAsLowerCase(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    // Eight bytes at a time: a mark in the high bit of each byte equal to v.
    constexpr std::uint64_t high = 0x8080808080808080;
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t low = ~high;
    const auto equalTo = [](std::uint64_t bytes, char v) {
        const std::uint64_t diff = bytes ^ (ones * static_cast<unsigned char>(v));
        return ~(((diff & low) + low) | diff) & high;
    };
    bool spaceBefore = false;  // the last byte of the eight before
    for (std::size_t k = 0; k < name.size(); k += 8) {
        const std::size_t count = std::min<std::size_t>(name.size() - k, 8);
        const std::uint64_t bytes = eightBytesAt(name, k, count);  // zeros past the end: none of the bytes below
        const std::uint64_t spaces = equalTo(bytes, ' ');
        if ((bytes & high) != 0 || equalTo(bytes, '\t') != 0 || equalTo(bytes, '\'') != 0 ||
            (spaces & (spaces << 8)) != 0 || (spaceBefore && (spaces & 0x80) != 0)) {
            return false;
        }
        spaceBefore = (spaces >> 56) != 0;
    }
    return true;
}

// The names of the rows of a table, folded and placed at compile time: each
// name with the row it names and a mark (an emperor's own name, not one he
// shares), sorted by name and then by row, so that the rows a name names
// lie side by side in the table's order, and found by one hash of the name
// and a comparison or two. `MostNames` and `MostBytes` bound the names and
// their bytes; a name given twice for a row is kept once, marked where
// either was.
template <std::size_t MostNames, std::size_t MostBytes>
class NameIndex {
public:
    struct Entry {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        std::uint32_t row = 0;
        bool mark = false;
    };
    struct Run {
        std::size_t first = 0;
        std::size_t count = 0;  // 0: no such name
    };

    // A name of a row in lower case, as foldsAsLowerCase takes it; a name
    // it does not take stops the compilation.
    constexpr void add(std::string_view name, std::size_t row, bool mark) {
        if (!foldsAsLowerCase(name)) throw "a name of the table that folds otherwise than to its lower case";
        Entry& entry = entries_[count_++];
        entry = {static_cast<std::uint32_t>(bytes_), static_cast<std::uint32_t>(name.size()),
                 static_cast<std::uint32_t>(row), mark};
        for (const char c : name) pool_[bytes_++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // After the last name: sorted, the twice-given kept once, placed.
    constexpr void finish() {
        std::sort(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count_),
                  [this](const Entry& a, const Entry& b) {
                      if (nameOf(a) != nameOf(b)) return nameOf(a) < nameOf(b);
                      if (a.row != b.row) return a.row < b.row;
                      return a.mark && !b.mark;
                  });
        std::size_t kept = 0;
        for (std::size_t k = 0; k < count_; ++k) {
            if (kept > 0 && nameOf(entries_[kept - 1]) == nameOf(entries_[k]) && entries_[kept - 1].row == entries_[k].row) {
                continue;
            }
            entries_[kept++] = entries_[k];
        }
        count_ = kept;
        for (std::size_t begin = 0; begin < count_;) {
            std::size_t end = begin;
            while (end < count_ && nameOf(entries_[end]) == nameOf(entries_[begin])) ++end;
            const std::size_t hash = hashOf(nameOf(entries_[begin]));
            for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
                if (slots_[k].count == 0) {
                    slots_[k] = {static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(end - begin),
                                 static_cast<std::uint32_t>(hash)};
                    break;
                }
            }
            begin = end;
        }
    }

    // The entries a folded name has, in the rows' order.
    constexpr Run find(std::string_view folded) const {
        const std::size_t hash = hashOf(folded);
        for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
            const Slot slot = slots_[k];
            if (slot.count == 0) return {};
            if (slot.hash == static_cast<std::uint32_t>(hash) && nameOf(entries_[slot.first]) == folded) {
                return {slot.first, slot.count};
            }
        }
    }
    // The same of a text that is a name of the table in any case of its
    // ASCII letters, compared where it lies.
    constexpr Run findInAnyCase(std::string_view text) const {
        const std::size_t hash = hashOf(text);
        for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
            const Slot slot = slots_[k];
            if (slot.count == 0) return {};
            if (slot.hash == static_cast<std::uint32_t>(hash) && equalsInAnyCase(text, nameOf(entries_[slot.first]))) {
                return {slot.first, slot.count};
            }
        }
    }
    constexpr const Entry& entry(std::size_t k) const { return entries_[k]; }
    constexpr std::size_t size() const { return count_; }
    constexpr std::string_view nameOf(const Entry& entry) const { return {pool_.data() + entry.offset, entry.size}; }

private:
    static constexpr std::size_t hashOf(std::string_view text) { return nameHashOf(text); }
    // At most half of the slots full, a power of two of them.
    static constexpr std::size_t slotCount = std::bit_ceil(2 * MostNames + 2);
    static constexpr std::size_t mask = slotCount - 1;
    static_assert(MostNames < 0xFFFF, "a slot holds its run in 16 bits");
    struct Slot {
        std::uint16_t first = 0;
        std::uint16_t count = 0;
        std::uint32_t hash = 0;  // the name's, so that most other names are passed without a comparison
    };
    std::array<char, MostBytes> pool_{};
    std::array<Entry, MostNames> entries_{};
    std::array<Slot, slotCount> slots_{};
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
};

// Names folded once, each with a number; a name given twice keeps the first
// number it was given. Looked up by a folded text, in one hash.
class FoldedNameTable {
public:
    void add(std::string_view name, int number);
    std::optional<int> find(std::string_view folded) const;
    // The same of one word of ASCII of three letters or more, in any case,
    // compared where it lies: the fold of such a word is its lower case.
    // None where the word is no name as the table holds it.
    std::optional<int> findWord(std::string_view word) const;

private:
    // Open addressing over a power of two of slots, at most half of them
    // full: a look-up of a short name is one hash of its bytes and a
    // comparison or two, without the standard map's nodes and divisions.
    struct Slot {
        std::string name;
        int number = 0;
        bool used = false;
        bool word = false;      // one word of ASCII, as findWord takes it
        std::size_t hash = 0;   // the name's, so that most other names are passed without a comparison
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
