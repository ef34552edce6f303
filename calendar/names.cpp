#include "calendar/names.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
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
    // The apostrophes typed for the half rings: kʿałocʿ as k’aloc’ (and
    // k'aloc', folded with the ASCII letters).
    {"\u2019", '\0'}, {"\u2018", '\0'},
};

// The first bytes of those letters: a letter of any other (the Greek,
// Coptic and Armenian alphabets) is looked for among them no further.
constexpr std::array<bool, 256> foldingLeads = [] {
    std::array<bool, 256> leads{};
    for (const Folding& f : foldings) leads[static_cast<unsigned char>(f.letter.front())] = true;
    return leads;
}();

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

// The Greek names in Greek script, as the Anthology and the papyri write
// them; read with or without their accents and breathings.
const NamedMonth greekScriptNames[] = {
    {1, {"Θώθ", "Θῶυθ"}}, {2, {"Φαωφί"}}, {3, {"Ἀθύρ"}}, {4, {"Χοιάκ"}}, {5, {"Τυβί"}}, {6, {"Μεχείρ"}},
    {7, {"Φαμενώθ"}}, {8, {"Φαρμουθί"}}, {9, {"Παχών"}}, {10, {"Παϋνί"}}, {11, {"Ἐπείφ", "Ἐπιφί"}},
    {12, {"Μεσορή"}}, {13, {"ἐπαγόμεναι"}},
};

// The Egyptian Arabic names (WP-EgCal, UPenn), read with or without their
// diacritics: Ṭūbah as Tubah, Baʾūnah as Ba'unah or Baunah.
const NamedMonth arabicNames[] = {
    {1, {"Tūt"}}, {2, {"Bābah"}}, {3, {"Hātūr"}}, {4, {"Kiyahk"}}, {5, {"Ṭūbah"}}, {6, {"Amshīr"}},
    {7, {"Baramhāt"}}, {8, {"Baramūdah"}}, {9, {"Bashans"}}, {10, {"Baʾūnah"}}, {11, {"Abīb"}},
    {12, {"Misrā"}}, {13, {"al-Nasīʾ", "Nasīʾ", "Nasie"}},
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

// A letter of two or three bytes of UTF-8 and its code point; length 0 where
// the bytes at `at` are no such letter (the scripts of the names lie below
// U+10000).
struct Letter {
    char32_t code = 0;
    std::size_t length = 0;
};
Letter letterAt(std::string_view text, std::size_t at) {
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto continues = [&](std::size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
    const unsigned lead = byte(at);
    if (lead >= 0xC2 && lead <= 0xDF && continues(at + 1)) {
        return {static_cast<char32_t>(((lead & 0x1F) << 6) | (byte(at + 1) & 0x3F)), 2};
    }
    if (lead >= 0xE0 && lead <= 0xEF && continues(at + 1) && continues(at + 2)) {
        const char32_t code = ((lead & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F);
        if (code >= 0x800 && (code < 0xD800 || code > 0xDFFF)) return {code, 3};
    }
    return {};
}

// The capitals of Greek Extended that do not lie 8 above their small letter.
struct LetterPair {
    char32_t capital, small;
};
constexpr LetterPair greekExtendedCapitals[] = {
    {0x1FBA, 0x1F70}, {0x1FBB, 0x1F71}, {0x1FBC, 0x1FB3}, {0x1FC8, 0x1F72}, {0x1FC9, 0x1F73}, {0x1FCA, 0x1F74},
    {0x1FCB, 0x1F75}, {0x1FCC, 0x1FC3}, {0x1FDA, 0x1F76}, {0x1FDB, 0x1F77}, {0x1FEA, 0x1F7A}, {0x1FEB, 0x1F7B},
    {0x1FEC, 0x1FE5}, {0x1FF8, 0x1F78}, {0x1FF9, 0x1F79}, {0x1FFA, 0x1F7C}, {0x1FFB, 0x1F7D}, {0x1FFC, 0x1FF3},
};

// The small letter of a capital of the Greek (monotonic and polytonic),
// Coptic and Armenian alphabets, final sigma as the other sigma; any other
// letter as it is. Unicode's simple case mapping, the same in every locale.
char32_t smallLetterOf(char32_t c) {
    // Greek: the capitals with tonos, then the alphabet and its dialytika.
    if (c == 0x0386) return 0x03AC;
    if (c >= 0x0388 && c <= 0x038A) return c + 0x25;
    if (c == 0x038C) return 0x03CC;
    if (c == 0x038E || c == 0x038F) return c + 0x3F;
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 0x20;
    if (c == 0x03C2) return 0x03C3;
    // The archaic Greek letters and the Coptic ones of the Greek block, and
    // the Coptic block: capital and small side by side.
    if (c >= 0x03D8 && c <= 0x03EF) return c | 1;
    if (c >= 0x2C80 && c <= 0x2CE3) return c | 1;
    if (c == 0x2CEB || c == 0x2CED || c == 0x2CF2) return c + 1;  // the Old Nubian and Old Coptic additions
    if (c >= 0x0531 && c <= 0x0556) return c + 0x30;  // Armenian
    // Greek Extended: the capitals with breathings, 8 above their small letters.
    if ((c >= 0x1F08 && c <= 0x1F6F) || (c >= 0x1F88 && c <= 0x1FAF)) return (c & 0xF) >= 8 ? c - 8 : c;
    if (c == 0x1FB8 || c == 0x1FB9 || c == 0x1FD8 || c == 0x1FD9 || c == 0x1FE8 || c == 0x1FE9) return c - 8;
    for (const LetterPair& pair : greekExtendedCapitals) {
        if (pair.capital == c) return pair.small;
    }
    return c;
}

// A small Greek letter without its accents, breathings, diaeresis and iota
// subscript (ώ, ῶ, ὠ, ᾧ as ω; ϋ as υ); any other letter as it is.
char32_t greekBaseOf(char32_t c) {
    switch (c) {
    case 0x03AC: return 0x03B1;
    case 0x03AD: return 0x03B5;
    case 0x03AE: return 0x03B7;
    case 0x03AF: case 0x0390: case 0x03CA: return 0x03B9;
    case 0x03CC: return 0x03BF;
    case 0x03CD: case 0x03B0: case 0x03CB: return 0x03C5;
    case 0x03CE: return 0x03C9;
    default: break;
    }
    if (c < 0x1F00 || c > 0x1FFF) return c;
    // The spacing accents of Greek Extended stay what they are.
    const bool spacing = c == 0x1FBD || c == 0x1FBF || c == 0x1FC0 || c == 0x1FC1 || (c >= 0x1FCD && c <= 0x1FCF) ||
                         (c >= 0x1FDD && c <= 0x1FDF) || (c >= 0x1FED && c <= 0x1FEF) || c == 0x1FFD || c == 0x1FFE;
    if (spacing) return c;
    // Greek Extended: the vowels with breathings in runs of sixteen, then
    // with grave and acute two to a vowel, then with iota subscript.
    constexpr char32_t vowels[] = {0x03B1, 0x03B5, 0x03B7, 0x03B9, 0x03BF, 0x03C5, 0x03C9};
    if (c < 0x1F70) return vowels[(c - 0x1F00) / 16];
    if (c < 0x1F7E) return vowels[(c - 0x1F70) / 2];
    if (c < 0x1F80) return c;  // unassigned
    constexpr char32_t withSubscript[] = {0x03B1, 0x03B7, 0x03C9};
    if (c < 0x1FB0) return withSubscript[(c - 0x1F80) / 16];
    if (c < 0x1FC0) return 0x03B1;
    if (c < 0x1FD0) return 0x03B7;
    if (c < 0x1FE0) return 0x03B9;
    if (c == 0x1FE4 || c == 0x1FE5) return 0x03C1;
    if (c < 0x1FF0) return 0x03C5;
    return 0x03C9;
}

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
    static const std::vector<std::pair<std::string, int>> folded = [] {
        std::vector<std::pair<std::string, int>> all;
        for (const NamedMonth& season : seasonWords) {
            for (const std::string_view name : season.names) all.emplace_back(foldedName(name), season.month);
        }
        return all;
    }();
    for (const auto& [name, month] : folded) {
        if (name == word) return month;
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

template <std::size_t N>
std::optional<int> rowOf(const std::array<std::string_view, N>& names, std::string_view folded) {
    for (std::size_t k = 0; k < N; ++k) {
        if (!names[k].empty() && foldedName(names[k]) == folded) return static_cast<int>(k) + 1;
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Where a fold writes: a std::string, or a buffer of a fixed size that
// notes when the text does not fit.
struct StringSink {
    std::string& out;
    bool empty() const { return out.empty(); }
    void add(char c) { out += c; }
    void addCode(char32_t code) { appendUtf8(out, code); }
};
struct BufferSink {
    std::span<char> buffer;
    std::size_t size = 0;
    bool overflow = false;
    bool empty() const { return size == 0; }
    void add(char c) {
        if (size == buffer.size()) {
            overflow = true;
            return;
        }
        buffer[size++] = c;
    }
    void addCode(char32_t code) {  // as appendUtf8 writes it
        if (code < 0x80) {
            add(static_cast<char>(code));
        } else if (code < 0x800) {
            add(static_cast<char>(0xC0 | (code >> 6)));
            add(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            add(static_cast<char>(0xE0 | (code >> 12)));
            add(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            add(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            add(static_cast<char>(0xF0 | (code >> 18)));
            add(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            add(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            add(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
};

template <typename Sink>
void foldInto(std::string_view text, Sink& folded) {
    bool space = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            space = !folded.empty();
            ++i;
            continue;
        }
        if (space) folded.add(' ');
        space = false;
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c != '\'') folded.add(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            ++i;
            continue;
        }
        const Folding* folding = nullptr;
        if (foldingLeads[static_cast<unsigned char>(c)]) {
            for (const Folding& f : foldings) {
                if (f.letter.front() == c && text.substr(i, f.letter.size()) == f.letter) folding = &f;
            }
        }
        if (folding != nullptr) {
            if (folding->base != '\0') folded.add(folding->base);
            i += folding->letter.size();
            continue;
        }
        const Letter letter = letterAt(text, i);
        if (letter.length == 0) {  // no well-formed letter: the byte as it is
            folded.add(c);
            ++i;
            continue;
        }
        i += letter.length;
        if (letter.code >= 0x0300 && letter.code <= 0x036F) continue;  // a combining accent
        folded.addCode(greekBaseOf(smallLetterOf(letter.code)));
    }
}

}  // namespace

std::string foldedName(std::string_view text) {
    std::string folded;
    StringSink sink{folded};
    foldInto(text, sink);
    return folded;
}

FoldedText::FoldedText(std::string_view text) {
    // Most texts are words of ASCII with a blank between each two: each
    // byte in lower case is its fold.
    if (text.size() <= small_.size() && !text.empty() && text.front() != ' ' && text.back() != ' ') {
        std::size_t k = 0;
        for (; k < text.size(); ++k) {
            const char c = text[k];
            if (static_cast<unsigned char>(c) >= 0x80 || c == '\t' || c == '\'' || (c == ' ' && text[k - 1] == ' ')) break;
            small_[k] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        if (k == text.size()) {
            view_ = std::string_view(small_.data(), k);
            return;
        }
    }
    BufferSink sink{small_};
    foldInto(text, sink);
    if (!sink.overflow) {
        view_ = std::string_view(small_.data(), sink.size);
    } else {
        large_ = foldedName(text);
        view_ = large_;
    }
}

namespace {

// Names folded once, each with its month; a name given twice keeps the first
// month it was given. Looked up by a folded text.
class FoldedNames {
public:
    void add(std::string_view name, int month) { names_.add(name, month); }
    void add(std::span<const NamedMonth> months) {
        for (const NamedMonth& month : months) {
            for (const std::string_view name : month.names) add(name, month.month);
        }
    }
    template <std::size_t N>
    void add(const std::array<std::string_view, N>& row) {
        for (std::size_t k = 0; k < N; ++k) {
            if (!row[k].empty()) add(row[k], static_cast<int>(k) + 1);
        }
    }
    std::optional<int> monthOf(std::string_view folded) const { return names_.find(folded); }
    std::optional<int> monthOfWord(std::string_view word) const { return names_.findWord(word); }

private:
    FoldedNameTable names_;
};

}  // namespace

std::optional<int> egyptianMonthOfName(std::string_view text) {
    static const FoldedNames names = [] {
        FoldedNames all;
        all.add(egyptianMonthNames);
        all.add(greekScriptNames);
        all.add(arabicNames);
        all.add(egyptianMonthTitle);  // the answers' names
        all.add(egyptianMonthName);   // the report's names
        return all;
    }();
    // A name of one word as the table holds it is neither a number nor the
    // season notation.
    if (const auto month = names.monthOfWord(text)) return month;
    const FoldedText folded(text);
    if (const auto number = numberOf(folded.view(), 13)) return number;
    if (const auto month = seasonMonthOf(folded.view())) return month;
    return names.monthOf(folded.view());
}

std::optional<int> epagomenalDayOfName(std::string_view text) {
    static const FoldedNames names = [] {
        FoldedNames all;
        all.add(epagomenalDayNames);
        return all;
    }();
    return names.monthOf(FoldedText(text).view());
}

std::optional<int> armenianMonthOfName(std::string_view text) {
    static const FoldedNames names = [] {
        FoldedNames all;
        all.add(armenianMonthName);
        all.add(armenianTransliteration);
        all.add(armenianScriptName);
        all.add(armenianCommonForms);
        return all;
    }();
    if (const auto month = names.monthOfWord(text)) return month;
    const FoldedText folded(text);
    if (const auto number = numberOf(folded.view(), 13)) return number;
    return names.monthOf(folded.view());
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
    addRows(names, egyptianMonthTitle);
    for (std::size_t k = 0; k < egyptianMonthName.size(); ++k) {  // the report's, where it spells a month otherwise
        if (egyptianMonthName[k] != egyptianMonthTitle[k]) {
            names.push_back({std::string(egyptianMonthName[k]), static_cast<int>(k) + 1});
        }
    }
    constexpr std::string_view numerals[] = {"I", "II", "III", "IV"};
    for (const NamedMonth& season : seasonWords) {
        for (const std::string_view word : season.names) {
            for (int k = 0; k < 4; ++k) {
                names.push_back({std::string(numerals[k]) + " " + std::string(word), season.month * 4 + k + 1});
            }
        }
    }
    addNamed(names, egyptianMonthNames);
    addNamed(names, greekScriptNames);
    addNamed(names, arabicNames);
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

std::size_t FoldedNameTable::hashOf(std::string_view text) { return nameHashOf(text); }

void FoldedNameTable::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 256 : 2 * old.size(), Slot{});  // room for a calendar's names at once
    count_ = 0;
    for (Slot& slot : old) {
        if (slot.used) place(std::move(slot.name), slot.number);
    }
}

void FoldedNameTable::place(std::string folded, int number) {
    const std::size_t mask = slots_.size() - 1;
    const std::size_t hash = hashOf(folded);
    for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
        Slot& slot = slots_[k];
        if (!slot.used) {
            const bool word = std::all_of(folded.begin(), folded.end(),
                                          [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != ' '; });
            slot = Slot{std::move(folded), number, true, word, hash};
            ++count_;
            return;
        }
        if (slot.name == folded) return;  // the first number given stays
    }
}

void FoldedNameTable::add(std::string_view name, int number) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    place(std::string(FoldedText(name).view()), number);
}

std::optional<int> FoldedNameTable::find(std::string_view folded) const {
    if (slots_.empty()) return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    const std::size_t hash = hashOf(folded);
    for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
        const Slot& slot = slots_[k];
        if (!slot.used) return std::nullopt;
        if (slot.hash == hash && slot.name == folded) return slot.number;
    }
}

std::optional<int> FoldedNameTable::findWord(std::string_view word) const {
    if (slots_.empty() || word.size() < 3) return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    const std::size_t hash = hashOf(word);
    for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
        const Slot& slot = slots_[k];
        if (!slot.used) return std::nullopt;
        // The name is ASCII without a blank: so is a word equal to it.
        if (slot.hash == hash && slot.word && equalsInAnyCase(word, slot.name)) return slot.number;
    }
}

FoldedMonthNames::FoldedMonthNames(std::initializer_list<std::span<const std::string_view>> rows) {
    // The first row's month is kept for a name that two rows give.
    for (const std::span<const std::string_view> row : rows) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (!row[k].empty()) names_.add(row[k], static_cast<int>(k) + 1);
        }
    }
}

std::optional<int> FoldedMonthNames::monthOf(std::string_view text) const {
    if (const auto month = names_.findWord(text)) return month;
    const FoldedText folded(text);
    if (const auto number = numberOf(folded.view(), 13)) return number;
    return names_.find(folded.view());
}

std::optional<int> monthNamedIn(std::initializer_list<std::span<const std::string_view>> rows, std::string_view text) {
    return FoldedMonthNames(rows).monthOf(text);
}

std::vector<AcceptedName> namesIn(std::initializer_list<std::span<const std::string_view>> rows) {
    std::vector<AcceptedName> names;
    for (const std::span<const std::string_view> row : rows) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (!row[k].empty()) names.push_back({std::string(row[k]), static_cast<int>(k) + 1});
        }
    }
    return names;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace kovra::calendar
