#include "calendar/names.hpp"

#include <cstddef>
#include <initializer_list>
#include <span>

#include "calendar/month_names.hpp"

namespace kovra::calendar {

namespace {

// The accented letters of the names, capital and small, and what they fold to.
struct Folding {
    std::string_view letter;
    char base;  // '\0': dropped
};
constexpr Folding foldings[] = {
    {"à", 'a'}, {"á", 'a'}, {"â", 'a'}, {"ä", 'a'}, {"ã", 'a'}, {"å", 'a'}, {"ā", 'a'},
    {"À", 'a'}, {"Á", 'a'}, {"Â", 'a'}, {"Ä", 'a'}, {"Ã", 'a'}, {"Å", 'a'}, {"Ā", 'a'},
    {"è", 'e'}, {"é", 'e'}, {"ê", 'e'}, {"ë", 'e'}, {"ē", 'e'}, {"È", 'e'}, {"É", 'e'}, {"Ê", 'e'}, {"Ë", 'e'}, {"Ē", 'e'},
    {"ì", 'i'}, {"í", 'i'}, {"î", 'i'}, {"ï", 'i'}, {"ī", 'i'}, {"Ì", 'i'}, {"Í", 'i'}, {"Î", 'i'}, {"Ï", 'i'}, {"Ī", 'i'},
    {"ò", 'o'}, {"ó", 'o'}, {"ô", 'o'}, {"ö", 'o'}, {"õ", 'o'}, {"ō", 'o'},
    {"Ò", 'o'}, {"Ó", 'o'}, {"Ô", 'o'}, {"Ö", 'o'}, {"Õ", 'o'}, {"Ō", 'o'},
    {"ù", 'u'}, {"ú", 'u'}, {"û", 'u'}, {"ü", 'u'}, {"ū", 'u'}, {"Ù", 'u'}, {"Ú", 'u'}, {"Û", 'u'}, {"Ü", 'u'}, {"Ū", 'u'},
    {"š", 's'}, {"Š", 's'}, {"ḫ", 'h'}, {"Ḫ", 'h'}, {"ḥ", 'h'}, {"Ḥ", 'h'}, {"ṭ", 't'}, {"Ṭ", 't'},
    {"ṙ", 'r'}, {"Ṙ", 'r'}, {"ł", 'l'}, {"Ł", 'l'}, {"ʿ", '\0'}, {"ʾ", '\0'},
};

// Names as they are written, each folded before comparison.
struct NamedMonth {
    int month;
    std::initializer_list<std::string_view> names;
};

// Greek names with their variants, the Coptic forms (Sahidic, Bohairic and
// later spellings) and the names of the added days as a month.
const NamedMonth egyptianMonthNames[] = {
    {1, {"Thoth", "Thot", "Thouth", "Thôuth", "Thoout", "Thôout", "Thout", "Tout"}},
    {2, {"Phaophi", "Paophi", "Phaôphi", "Paope", "Paopi"}},
    {3, {"Athyr", "Hathyr", "Hathur", "Hathôr", "Athôr", "Hathor"}},
    {4, {"Choiak", "Khoiak", "Choiach", "Choaik", "Koiahk", "Koiak", "Kiahk"}},
    {5, {"Tybi", "Tubi", "Tôbe", "Tôbi", "Tobi", "Tobe"}},
    {6, {"Mecheir", "Mechir", "Mekheir", "Mekhir", "Mšir", "Meshir", "Mshir"}},
    {7, {"Phamenoth", "Parmhotp", "Phamenôth", "Paremhat", "Paremhotep"}},
    {8, {"Pharmouthi", "Pharmuthi", "Parmoute", "Parmouti", "Paremoude"}},
    {9, {"Pachon", "Pachons", "Pachôns", "Pakhon", "Pakhons", "Pašons", "Pashons"}},
    {10, {"Payni", "Pauni", "Paône", "Paôni", "Paoni", "Paone"}},
    {11, {"Epeiph", "Epiphi", "Epeiphi", "Epiph", "Epêp", "Epip", "Epep"}},
    {12, {"Mesore", "Mesorê", "Mesoori", "Mesori"}},
    {13, {"epagomenal", "epagomenal days", "epagomenai", "epagomenae", "epag.", "epag", "Pikouji n abot",
          "Pi Kogi Enavot", "Kouji Nabot"}},
};

// The seasons and the spellings of their names (Egyptological, Manuel de
// Codage ASCII, German usage).
const NamedMonth seasonWords[] = {
    {0, {"Akhet", "Achet", "3ht", "Axt", "3ḫt"}},
    {1, {"Peret", "Proyet", "prt"}},
    {2, {"Shemu", "Shomu", "smw", "shmw", "šmw"}},
};

const NamedMonth epagomenalDayNames[] = {
    {1, {"Birth of Osiris"}},
    {2, {"Birth of Horus the Elder", "Birth of Horus", "Birth of Haroeris", "Birth of Arueris"}},
    {3, {"Birth of Seth", "Birth of Typhon"}},
    {4, {"Birth of Isis"}},
    {5, {"Birth of Nephthys"}},
};

// The common Latin forms beyond the first of each month.
const NamedMonth armenianCommonForms[] = {
    {1, {"Navasardi", "Nawasardi"}}, {2, {"Huerri", "Gorr"}}, {3, {"Sah'mi", "Sam"}},
    {4, {"Trê", "Dre"}}, {5, {"Khagots", "Kagots", "Khalots"}}, {6, {"Araths", "Aryats"}},
    {7, {"Mehekani", "Meheki"}}, {8, {"Aregi"}}, {9, {"Ahekani", "Aheki"}}, {10, {}},
    {11, {"Margaths"}}, {12, {"Hrotiths", "Grotits"}}, {13, {"Aveleaths", "Avelyats", "Havelyats"}},
};

std::optional<int> numberOf(std::string_view text, int last) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > last) return std::nullopt;
    return number;
}

// The month of a season: "i".."iv" or "1".."4", a trailing dot allowed.
std::optional<int> seasonNumeralOf(std::string_view word) {
    if (!word.empty() && word.back() == '.') word.remove_suffix(1);
    constexpr std::string_view roman[] = {"i", "ii", "iii", "iv"};
    for (std::size_t k = 0; k < 4; ++k) {
        if (word == roman[k]) return static_cast<int>(k) + 1;
    }
    return numberOf(word, 4);
}

std::optional<int> seasonOfWord(std::string_view word) {
    for (const NamedMonth& season : seasonWords) {
        for (const std::string_view name : season.names) {
            if (foldedName(name) == word) return season.month;
        }
    }
    return std::nullopt;
}

// "II Peret", "Peret II", "2 Peret", "2. Peret", already folded.
std::optional<int> seasonMonthOf(std::string_view folded) {
    const std::size_t space = folded.find(' ');
    if (space == std::string_view::npos || folded.find(' ', space + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view first = folded.substr(0, space);
    const std::string_view second = folded.substr(space + 1);
    std::optional<int> numeral = seasonNumeralOf(first);
    std::optional<int> season = seasonOfWord(second);
    if (!numeral || !season) {
        numeral = seasonNumeralOf(second);
        season = seasonOfWord(first);
    }
    if (!numeral || !season) return std::nullopt;
    return *season * 4 + *numeral;
}

std::optional<int> monthAmong(std::span<const NamedMonth> months, std::string_view folded) {
    for (const NamedMonth& month : months) {
        for (const std::string_view name : month.names) {
            if (foldedName(name) == folded) return month.month;
        }
    }
    return std::nullopt;
}

template <std::size_t N>
std::optional<int> rowOf(const std::array<std::string_view, N>& names, std::string_view folded) {
    for (std::size_t k = 0; k < N; ++k) {
        if (!names[k].empty() && foldedName(names[k]) == folded) return static_cast<int>(k) + 1;
    }
    return std::nullopt;
}

}  // namespace

std::string foldedName(std::string_view text) {
    std::string folded;
    bool space = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            space = !folded.empty();
            ++i;
            continue;
        }
        if (space) folded += ' ';
        space = false;
        const Folding* folding = nullptr;
        if (static_cast<unsigned char>(c) >= 0x80) {
            for (const Folding& f : foldings) {
                if (text.substr(i, f.letter.size()) == f.letter) folding = &f;
            }
        }
        if (folding != nullptr) {
            if (folding->base != '\0') folded += folding->base;
            i += folding->letter.size();
        } else {
            folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            ++i;
        }
    }
    return folded;
}

std::optional<int> egyptianMonthOfName(std::string_view text) {
    const std::string folded = foldedName(text);
    if (const auto number = numberOf(folded, 13)) return number;
    if (const auto month = seasonMonthOf(folded)) return month;
    if (const auto month = monthAmong(egyptianMonthNames, folded)) return month;
    if (const auto month = rowOf(egyptianMonthName, folded)) return month;  // the report's names
    return std::nullopt;
}

std::optional<int> epagomenalDayOfName(std::string_view text) {
    return monthAmong(epagomenalDayNames, foldedName(text));
}

std::optional<int> armenianMonthOfName(std::string_view text) {
    const std::string folded = foldedName(text);
    if (const auto number = numberOf(folded, 13)) return number;
    if (const auto month = rowOf(armenianMonthName, folded)) return month;
    if (const auto month = rowOf(armenianTransliteration, folded)) return month;
    if (const auto month = rowOf(armenianScriptName, folded)) return month;
    return monthAmong(armenianCommonForms, folded);
}

namespace {

template <std::size_t N>
void addRows(std::vector<AcceptedName>& names, const std::array<std::string_view, N>& row) {
    for (std::size_t k = 0; k < N; ++k) {
        if (!row[k].empty()) names.push_back({std::string(row[k]), static_cast<int>(k) + 1});
    }
}
void addNamed(std::vector<AcceptedName>& names, std::span<const NamedMonth> months) {
    for (const NamedMonth& month : months) {
        for (const std::string_view name : month.names) names.push_back({std::string(name), month.month});
    }
}

}  // namespace

std::vector<AcceptedName> acceptedEgyptianMonthNames() {
    std::vector<AcceptedName> names;
    addRows(names, egyptianMonthName);
    constexpr std::string_view numerals[] = {"I", "II", "III", "IV"};
    for (const NamedMonth& season : seasonWords) {
        for (const std::string_view word : season.names) {
            for (int k = 0; k < 4; ++k) {
                names.push_back({std::string(numerals[k]) + " " + std::string(word), season.month * 4 + k + 1});
            }
        }
    }
    addNamed(names, egyptianMonthNames);
    return names;
}

std::vector<AcceptedName> acceptedArmenianMonthNames() {
    std::vector<AcceptedName> names;
    addRows(names, armenianMonthName);
    addRows(names, armenianTransliteration);
    addRows(names, armenianScriptName);
    addNamed(names, armenianCommonForms);
    return names;
}

}  // namespace kovra::calendar
