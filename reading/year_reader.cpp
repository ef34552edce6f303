#include "reading/year_reader.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "calendar/emperors.hpp"
#include "calendar/names.hpp"
#include "calendar/reigns.hpp"
#include "reading/month_reader.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_days.hpp"

namespace kovra::command {

namespace {

using calendar::CalendarId;
using calendar::Era;
using calendar::EraYear;

// A word of up to 7 characters lowered and packed into one 64-bit word with
// its length in the top byte, so that naming an era word is one comparison
// per entry; 0 for a longer word, which is none.
constexpr std::uint64_t packedLower(std::string_view word) {
    if (word.size() > 7) return 0;
    std::uint64_t packed = std::uint64_t{word.size()} << 56;
    for (std::size_t i = 0; i < word.size(); ++i) {
        packed |= std::uint64_t{static_cast<unsigned char>(lowerOf(word[i]))} << (8 * i);
    }
    return packed;
}

struct EraWord {
    std::uint64_t packed;
    Era era;  // BC or AD
};
constexpr std::array<EraWord, 8> eraWords = {{
    {packedLower("AD"), Era::AD}, {packedLower("A.D."), Era::AD},
    {packedLower("CE"), Era::AD}, {packedLower("C.E."), Era::AD},
    {packedLower("BC"), Era::BC}, {packedLower("B.C."), Era::BC},
    {packedLower("BCE"), Era::BC}, {packedLower("B.C.E."), Era::BC},
}};

std::optional<Era> eraOf(std::string_view word) {
    const std::uint64_t packed = packedLower(word);
    for (const EraWord& entry : eraWords) {
        if (packed == entry.packed) return entry.era;
    }
    return std::nullopt;
}

// The words of the calendars' eras, folded (calendar/names.hpp), as the
// table of calendars gives them.
std::string_view eraTitle(Era era) { return calendar::eraInfo(era).era->title; }

// The fault of a year of more than 9 digits, read no further, that a
// reader of years gives (yearTextOutside, westernYearTextOutside), and the
// calendar it names; the year's digits, era and sign are filled in where
// they are read, and only then.
struct LongYear {
    FaultKind kind;
    CalendarId calendar;
};

// A Julian year of its digits and era; `text` as the messages quote it.
Reading<EraYear> numberedYear(std::string_view text, std::string_view number, Era era, LongYear outside) {
    while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
    if (number == "0") return Reading<EraYear>::failed(Fault{.kind = FaultKind::yearZero, .text = text});
    if (number.size() > 9) {
        return Reading<EraYear>::failed(Fault{.kind = outside.kind, .text = number, .calendar = outside.calendar, .era = era});
    }
    return {EraYear{*wholeNumberOf(number), era}, {}};
}

// The number of a regnal year or of a year of an era as the Almagest writes
// it too: digits, or an ordinal ("1st", "2nd", "3rd", "11th", "21st") as its
// digits; none for any other word.
std::optional<std::string_view> yearNumberOf(std::string_view word) {
    std::size_t digits = 0;
    while (digits < word.size() && isDigit(word[digits])) ++digits;
    if (digits == 0) return std::nullopt;
    const std::string_view number = word.substr(0, digits);
    if (digits == word.size()) return number;
    const std::string_view suffix = word.substr(digits);
    if (suffix.size() != 2) return std::nullopt;
    const char last = number.back();
    const bool teen = digits >= 2 && number[digits - 2] == '1';
    const std::string_view wanted = teen || last < '1' || last > '3' ? "th" : last == '1' ? "st" : last == '2' ? "nd" : "rd";
    if (lowerOf(suffix[0]) != wanted[0] || lowerOf(suffix[1]) != wanted[1]) return std::nullopt;
    return number;
}

// A word of the year's forms ("year", "of", "gregorian"), folded. The
// ASCII letters before any other character fold to their lower case, so
// that a word differs at the first of them that differs; a word with other
// characters is folded where they begin it.
bool isWord(std::string_view word, std::string_view folded) {
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char c = word[k];
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\'' || c == ' ' || c == '\t') {
            return calendar::FoldedText(word).view() == folded;
        }
        if (k == folded.size() || lowerOf(c) != folded[k]) return false;
    }
    return word.size() == folded.size();
}

// A year's words as views of its text, without the heap for the most a
// year has and a few more.
class YearWords {
public:
    explicit YearWords(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && isBlank(text[i])) ++i;
            const std::size_t start = i;
            while (i < text.size() && !isBlank(text[i])) ++i;
            if (i == start) break;
            if (count_ == small_.size()) {
                large_ = wordsOf(text);
                break;
            }
            small_[count_++] = text.substr(start, i - start);
        }
        words_ = large_.empty() ? std::span<const std::string_view>(small_.data(), count_)
                                : std::span<const std::string_view>(large_);
    }
    YearWords(const YearWords&) = delete;
    YearWords& operator=(const YearWords&) = delete;
    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    std::string_view operator[](std::size_t k) const { return words_[k]; }
    std::string_view front() const { return words_.front(); }
    std::string_view back() const { return words_.back(); }
    std::span<const std::string_view> all() const { return words_; }

private:
    std::array<std::string_view, 16> small_;
    std::size_t count_ = 0;
    std::vector<std::string_view> large_;
    std::span<const std::string_view> words_;
};

bool yearInRange(EraYear year) {
    return calendar::isAcceptedJulianYear(calendar::astronomicalYearOf(year));
}

Reading<EraYear> notAYear(std::string_view text) {
    return Reading<EraYear>::failed(Fault{.kind = FaultKind::notAYear, .text = text});
}

// "-746", "+139", and with the minus sign U+2212: an astronomical year;
// `whole` begins with its sign.
Reading<EraYear> signedYearOf(std::string_view text, std::string_view whole, LongYear outside) {
    const Sign sign = signAt(whole);
    std::size_t digits = sign.length;
    while (digits < whole.size() && isDigit(whole[digits])) ++digits;
    if (digits == sign.length) return notAYear(text);
    if (digits < whole.size()) {
        const std::string_view rest = whole.substr(digits);
        // "-746 BC", "-5 NE": a year's form, so that grouping a line's words
        // takes it as the year and names that fault; "-5 foo" is none.
        if (eraOf(trimmed(rest)) || calendarEraOf(trimmed(rest))) {
            return Reading<EraYear>::failed(Fault{.kind = FaultKind::signAndEra, .text = text});
        }
        if (isBlank(rest.front())) return Reading<EraYear>::failed(Fault{.kind = FaultKind::signAndWords, .text = text});
        return notAYear(text);
    }
    std::string_view number = whole.substr(sign.length, digits - sign.length);
    while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
    if (number.size() > 9) {
        return Reading<EraYear>::failed(Fault{.kind = outside.kind, .text = number, .calendar = outside.calendar,
                                              .other = sign.negative ? "-" : "+"});
    }
    const std::int64_t value = *wholeNumberOf(number);
    return {calendar::eraYearOfAstronomical(sign.negative ? -value : value), {}};
}

// A regnal year of a Roman emperor in the Alexandrian year, as the documents
// of Roman Egypt count it (calendar/emperors.hpp): none when the name is no
// emperor's. A name several rows share is his whose count has that year,
// where only one has it ("year 3 of Aurelian" the corrected count).
std::optional<DateYearReading> emperorYearOf(std::string_view name, std::string_view number) {
    const calendar::EmperorRows named = calendar::emperorRowsNamed(name);
    if (named.count == 0) return std::nullopt;
    const std::optional<int> year = wholeNumberOf(number);
    // The rows whose count has that year; a name that is a row's own (its
    // name or an alias) names that row before the rows that share it:
    // "Hadrianus" is Hadrian, though Antoninus Pius bore it too.
    std::size_t any = 0;
    std::size_t owned = 0;
    const calendar::Emperor* lastAny = nullptr;
    const calendar::Emperor* lastOwned = nullptr;
    for (std::size_t k = 0; year && k < named.count; ++k) {
        if (!calendar::hasYear(*named.rows[k], *year)) continue;
        ++any;
        lastAny = named.rows[k];
        if (named.own[k]) {
            ++owned;
            lastOwned = named.rows[k];
        }
    }
    if ((owned > 0 ? owned : any) == 1) {
        const calendar::Emperor& e = owned > 0 ? *lastOwned : *lastAny;
        const std::int64_t alexandrian = calendar::alexandrianYearOfThoth(e, *year);
        DateYearReading found{{EraYear{alexandrian, Era::Diocletian}, {}}};
        found.emperor = &e;
        found.emperorYear = *year;
        return found;
    }
    calendar::EmperorRows withYear;
    for (std::size_t k = 0; year && k < named.count; ++k) {
        if (calendar::hasYear(*named.rows[k], *year) && (owned == 0 || named.own[k])) {
            withYear.rows[withYear.count++] = named.rows[k];
        }
    }
    std::vector<const calendar::Emperor*> counted;
    for (std::size_t k = 0; k < named.count; ++k) {
        if (named.rows[k]->counted()) counted.push_back(named.rows[k]);
    }
    const std::vector<const calendar::Emperor*> listed =
        withYear.count > 1 ? std::vector<const calendar::Emperor*>(withYear.rows.begin(), withYear.rows.begin() + static_cast<std::ptrdiff_t>(withYear.count))
                           : counted;
    const auto failed = [](const Fault& fault) { return DateYearReading{Reading<EraYear>::failed(fault)}; };
    if (listed.size() > 1) return failed(Fault{.kind = FaultKind::emperorsShared, .text = name, .emperors = listed});
    if (counted.empty()) return failed(Fault{.kind = FaultKind::emperorUncounted, .emperor = named.rows.front()});
    return failed(Fault{.kind = FaultKind::emperorYearOutside, .text = number, .emperor = counted.front()});
}

// A regnal year of the reigns a name gives, or of the emperors in a
// calendar that reads them: none when the name gives no reign.
std::optional<DateYearReading> regnalYearOf(std::string_view name, std::string_view number, CalendarId calendar) {
    if (calendar::calendarInfo(calendar).emperorYears) {
        if (auto emperor = emperorYearOf(name, number)) return emperor;
    }
    const std::span<const calendar::Reign* const> reigns = calendar::reignRowsNamed(name);
    if (reigns.empty()) return std::nullopt;
    const auto failed = [](const Fault& fault) { return DateYearReading{Reading<EraYear>::failed(fault)}; };
    if (!calendar::calendarInfo(calendar).regnalYears) {
        return failed(Fault{.kind = FaultKind::canonInAnotherCalendar, .calendar = calendar});
    }
    if (reigns.size() > 1) return failed(Fault{.kind = FaultKind::reignsShared, .text = name, .reigns = {reigns.begin(), reigns.end()}});
    const calendar::Reign& reign = *reigns.front();
    const std::optional<int> regnal = wholeNumberOf(number);
    const std::optional<std::int64_t> nabonassar =
        regnal ? calendar::nabonassarYearOf(reign, *regnal) : std::nullopt;
    if (!nabonassar) {
        return failed(Fault{.kind = FaultKind::reignYearOutside, .text = number, .reign = &reign});
    }
    DateYearReading found{{EraYear{*nabonassar, Era::Nabonassar}, {}}};
    found.canonReign = static_cast<std::int16_t>(&reign - calendar::canonOfKingsRows);
    return found;
}

// A year of an era of the calendars: "887NE", "Philip 424", "year 424 of
// Philip". An era's word names the era in every order.
DateYearReading eraYearOf(std::string_view text, std::string_view number, std::string_view eraText, Era era,
                          CalendarId calendar) {
    const auto failed = [](const Fault& fault) { return DateYearReading{Reading<EraYear>::failed(fault)}; };
    if (calendarOfEra(era) != calendar) {
        return failed(Fault{.kind = FaultKind::eraOfAnotherCalendar, .text = eraText, .calendar = calendar, .era = era});
    }
    const std::optional<int> value = wholeNumberOf(number);
    if (value && *value == 0) return failed(Fault{.kind = FaultKind::eraYearZero, .text = text});
    if (!value) {
        std::string_view shown = number;
        while (shown.size() > 1 && shown.front() == '0') shown.remove_prefix(1);
        return failed(Fault{.kind = FaultKind::eraYearOutside, .text = shown, .era = era});
    }
    return {{EraYear{*value, era}, {}}};
}

// Whether words beside a year's number can only be meant as the name of a
// reign: they begin with a letter, hold no number, are no more than a name
// of the Canon has, and do not begin with a word of an era ("139 AD extra").
bool isNameShaped(std::string_view name) {
    // Its words one by one, where they lie.
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && isBlank(name[i])) ++i;
        const std::size_t start = i;
        i = static_cast<std::size_t>(blankFrom(name.data() + i, name.data() + name.size()) - name.data());
        if (i == start) break;
        const std::string_view word = name.substr(start, i - start);
        if (++count > calendar::kMostReignNameWords || isDigits(word)) return false;
        if (count == 1) {
            const char first = word.front();
            if ((first < 'A' || first > 'Z') && (first < 'a' || first > 'z')) return false;
            if (eraOf(word) || isEraShaped(word) || calendarEraOf(word)) return false;
        }
    }
    return count > 0;
}

// Whether a name comes near a reign of the Canon, or near an emperor in a
// calendar that reads the emperors' years.
bool comesNearARuler(std::string_view name, CalendarId calendar) {
    if (!calendar::reignsNearest(name).empty()) return true;
    return calendar::calendarInfo(calendar).emperorYears && !calendar::emperorsNearest(name).empty();
}

// The fault of a name that is no reign's: in an Egyptian date, the reigns
// it comes nearest (calendar/reigns.hpp) and where to find them all; in a
// calendar that reads the emperors' years, the emperors it comes nearest;
// in the other calendars, and where no emperor comes near, their era.
// `yearForm`: the words have a year's form, else they need not be a year.
Reading<EraYear> notAReign(std::string_view name, CalendarId calendar, bool yearForm) {
    if (calendar::calendarInfo(calendar).emperorYears) {
        const std::vector<const calendar::Emperor*> nearest = calendar::emperorsNearest(name);
        if (!nearest.empty()) {
            const FaultKind kind = yearForm ? FaultKind::notAnEmperor : FaultKind::notAnEmperorNorYear;
            return Reading<EraYear>::failed(Fault{.kind = kind, .text = name, .emperors = nearest});
        }
    }
    if (!calendar::calendarInfo(calendar).regnalYears) {
        const FaultKind kind = yearForm ? FaultKind::notAnEraOf : FaultKind::notAnEraOfNorYear;
        return Reading<EraYear>::failed(Fault{.kind = kind, .text = name, .calendar = calendar});
    }
    const std::vector<const calendar::Reign*> nearest = calendar::reignsNearest(name);
    const FaultKind kind = yearForm ? FaultKind::notAReign : FaultKind::notAReignNorYear;
    return Reading<EraYear>::failed(Fault{.kind = kind, .text = name, .reigns = nearest});
}

// "2025 Gregorian": a year of the Gregorian calendar, its days January 1 to
// December 31 of that calendar; `number` its digits.
DateYearReading gregorianYearOf(std::string_view text, std::string_view number) {
    std::string_view shown = number;
    while (shown.size() > 1 && shown.front() == '0') shown.remove_prefix(1);
    if (shown == "0") return {Reading<EraYear>::failed(Fault{.kind = FaultKind::yearZero, .text = text})};
    const std::optional<int> value = wholeNumberOf(shown);
    if (!value || *value > calendar::lastAcceptedYear.number + 1) {
        return {Reading<EraYear>::failed(Fault{.kind = FaultKind::gregorianYearOutside, .text = shown})};
    }
    DateYearReading found{{EraYear{*value, Era::AD}, {}}};
    found.gregorianYear = true;
    return found;
}

}  // namespace

std::string yearText(EraYear year) { return std::to_string(year.number) + " " + std::string(eraTitle(year.era)); }

bool isEraWord(std::string_view text) { return eraOf(text).has_value(); }

bool isEraShaped(std::string_view word) {
    // Four letters first, as a name begins: more than any era's.
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (word.size() >= 4 && letter(word[0]) && letter(word[1]) && letter(word[2]) && letter(word[3])) return false;
    char letters[3];
    std::size_t count = 0;
    for (const char c : word) {
        if (c == '.') continue;
        if ((c < 'A' || c > 'Z') && (c < 'a' || c > 'z')) return false;
        if (count == 3) return false;  // longer than every era's letters
        letters[count++] = lowerOf(c);
    }
    const std::string_view shown(letters, count);
    return shown == "ad" || shown == "ce" || shown == "bc" || shown == "bce";
}

namespace {

// The words of the calendars' eras, each with its era, placed at compile time.
template <class F>
constexpr void forEachEraWord(F&& f) {
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        for (const calendar::EraInfo& era : info.eras) {
            for (const std::string_view entry : era.words) f(entry, era.era);
        }
    }
}
constexpr std::size_t eraWordCount = [] {
    std::size_t count = 0;
    forEachEraWord([&count](std::string_view, Era) { ++count; });
    return count;
}();
constexpr std::size_t eraWordBytes = [] {
    std::size_t bytes = 0;
    forEachEraWord([&bytes](std::string_view word, Era) { bytes += word.size(); });
    return bytes;
}();
constexpr auto calendarEraWords = [] {
    calendar::NameIndex<eraWordCount, eraWordBytes> index;
    forEachEraWord([&index](std::string_view word, Era era) { index.add(word, static_cast<std::size_t>(era), false); });
    index.finish();
    return index;
}();
static_assert(calendarEraWords.size() == eraWordCount && [] {
    bool once = true;
    forEachEraWord([&once](std::string_view word, Era) { once = once && calendarEraWords.find(word).count == 1; });
    return once;
}(), "a word names one era");

}  // namespace

std::optional<Era> calendarEraOf(std::string_view word) {
    if (word.empty() || word.size() > 40) return std::nullopt;
    // A text whose first byte can begin no era's word after the fold is none.
    static const std::array<bool, 256> mayBegin = [] {
        std::array<bool, 256> begins{};
        for (int c = 0x80; c < 256; ++c) begins[static_cast<std::size_t>(c)] = true;  // folded letters
        begins[' '] = begins['\t'] = begins['\''] = true;  // trimmed or dropped
        for (const calendar::CalendarInfo& info : calendar::calendars) {
            for (const calendar::EraInfo& era : info.eras) {
                for (const std::string_view entry : era.words) {
                    const char first = entry.front();
                    begins[static_cast<unsigned char>(first)] = true;
                    if (first >= 'a' && first <= 'z') begins[static_cast<unsigned char>(first - 'a' + 'A')] = true;
                }
            }
        }
        return begins;
    }();
    if (!mayBegin[static_cast<unsigned char>(word.front())]) return std::nullopt;
    // Two first bytes of ASCII that the fold keeps (no blank, no apostrophe)
    // begin the folded text in their lower case: a pair that begins no era's
    // word is none ("Ptolemy III" beside "Philip").
    static const std::bitset<1 << 16> pairs = [] {
        std::bitset<1 << 16> begins;
        for (const calendar::CalendarInfo& info : calendar::calendars) {
            for (const calendar::EraInfo& era : info.eras) {
                for (const std::string_view entry : era.words) {
                    if (entry.size() < 2) return begins.set();  // a word of one letter: every pair may begin one
                    begins.set(static_cast<unsigned char>(entry[0]) << 8 | static_cast<unsigned char>(entry[1]));
                }
            }
        }
        return begins;
    }();
    const auto kept = [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != ' ' && c != '\t' && c != '\''; };
    if (word.size() >= 2 && kept(word[0]) && kept(word[1]) &&
        !pairs.test(static_cast<unsigned char>(lowerOf(word[0])) << 8 | static_cast<unsigned char>(lowerOf(word[1])))) {
        return std::nullopt;
    }
    // Looked up where it lies; a word the fold would change, folded first.
    auto run = calendarEraWords.findInAnyCase(word);
    if (run.count == 0) {
        if (calendar::foldsAsLowerCase(word)) return std::nullopt;  // its fold is its lower case
        const calendar::FoldedText folded(word);
        run = calendarEraWords.find(folded.view());
        if (run.count == 0) return std::nullopt;
    }
    return static_cast<Era>(calendarEraWords.entry(run.first).row);
}

std::string_view calendarTitle(CalendarId calendar) { return calendar::calendarInfo(calendar).title; }

namespace {

// readYear, a year of more than 9 digits being the fault `outside`.
Reading<EraYear> julianYearOf(std::string_view text, LongYear outside) {
    const std::string_view whole = trimmed(text);
    if (signAt(whole).length > 0) return signedYearOf(text, whole, outside);
    // "A.D. 139", "B.C. 4218": the era before the number, as the Almagest's
    // translators write it.
    if (!whole.empty() && !isDigit(whole.front())) {
        const std::size_t blank = whole.find_first_of(" \t");
        if (blank != std::string_view::npos) {
            const std::optional<Era> before = eraOf(whole.substr(0, blank));
            const std::string_view number = trimmed(whole.substr(blank));
            if (before && isDigits(number)) return numberedYear(text, number, *before, outside);
        }
    }
    std::size_t digits = 0;
    while (digits < whole.size() && isDigit(whole[digits])) ++digits;
    if (digits == 0) return notAYear(text);
    std::string_view rest = whole.substr(digits);
    if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);  // one blank at most
    if (!rest.empty() && isBlank(rest.front())) return notAYear(text);
    std::optional<Era> era = Era::AD;
    if (!rest.empty()) {
        era = eraOf(rest);
        if (!era) {
            // "139BC AD": a second era; "139 bc.": an era word mistyped.
            const std::size_t blank = rest.find_first_of(" \t");
            if (blank != std::string_view::npos && eraOf(rest.substr(0, blank)) &&
                eraOf(trimmed(rest.substr(blank)))) {
                return Reading<EraYear>::failed(
                    Fault{.kind = FaultKind::secondEra, .text = text, .other = trimmed(rest.substr(blank))});
            }
            if (isEraShaped(rest)) {
                return Reading<EraYear>::failed(Fault{.kind = FaultKind::notAJulianEra, .text = rest});
            }
            return notAYear(text);
        }
    }
    return numberedYear(text, whole.substr(0, digits), *era, outside);
}

}  // namespace

Reading<EraYear> readYear(std::string_view text) {
    return julianYearOf(text, {FaultKind::yearTextOutside, CalendarId::Julian});
}

Reading<EraYear> readYearOfCalendar(std::string_view text, CalendarId kind) {
    return julianYearOf(text, {FaultKind::westernYearTextOutside, kind});
}

Reading<EraYear> readYearInRange(std::string_view text) {
    Reading<EraYear> year = readYear(text);
    if (year.value && !yearInRange(*year.value)) {
        return Reading<EraYear>::failed(Fault{.kind = FaultKind::yearOutside, .year = *year.value});
    }
    return year;
}

namespace {

// readDateYear of the text trimmed and its words.
DateYearReading dateYearOfWords(std::string_view text, std::string_view whole, std::span<const std::string_view> words,
                                CalendarId calendar) {
    const auto from = [&whole](std::string_view word) { return whole.substr(static_cast<std::size_t>(word.data() - whole.data())); };
    const auto before = [&whole](std::string_view word) {
        return trimmed(whole.substr(0, static_cast<std::size_t>(word.data() - whole.data())));
    };
    // A year of an era, a regnal year, or none when the name names neither.
    const auto namedYear = [&](std::string_view number, std::string_view name) -> std::optional<DateYearReading> {
        if (const std::optional<Era> era = calendarEraOf(name)) {
            // In the Alexandrian year an emperor's name that is another
            // calendar's era ("Philip") is the emperor's.
            if (calendarOfEra(*era) == calendar || !calendar::calendarInfo(calendar).emperorYears ||
                calendar::emperorsNamed(name).empty()) {
                return eraYearOf(text, number, name, *era, calendar);
            }
        }
        return regnalYearOf(name, number, calendar);
    };

    // "2025 Gregorian", "Gregorian 2025": a year of the Gregorian calendar.
    if (words.size() == 2 && (isWord(words[0], "gregorian") || isWord(words[1], "gregorian"))) {
        const std::string_view number = isWord(words[0], "gregorian") ? words[1] : words[0];
        if (isDigits(number)) return gregorianYearOf(text, number);
    }
    if (!whole.empty() && isDigit(whole.front()) && words.size() == 1) {
        std::size_t digits = 0;
        while (digits < whole.size() && isDigit(whole[digits])) ++digits;
        if (isWord(whole.substr(digits), "gregorian")) return gregorianYearOf(text, whole.substr(0, digits));
    }

    // "year 9 of Ptolemy III", "year 424 of Philip", "year 1st of Mardokempad";
    // "1st year of Mardokempad"
    if (words.size() >= 4 && isWord(words[2], "of")) {
        std::optional<std::string_view> number;
        if (isWord(words[0], "year")) {
            number = yearNumberOf(words[1]);
        } else if (isWord(words[1], "year")) {
            number = yearNumberOf(words[0]);
        }
        if (number) {
            const std::string_view name = from(words[3]);
            if (auto year = namedYear(*number, name)) return *year;
            if (words.size() - 3 <= calendar::kMostReignNameWords) return {notAReign(name, calendar, true)};
        }
    }
    // "Hadrian year 3", "Mardokempad year 1st"
    if (words.size() >= 3 && isWord(words[words.size() - 2], "year")) {
        if (const std::optional<std::string_view> number = yearNumberOf(words.back())) {
            const std::string_view name = before(words[words.size() - 2]);
            if (isNameShaped(name) || calendarEraOf(name)) {
                if (auto year = namedYear(*number, name)) return *year;
                return {notAReign(name, calendar, true)};
            }
        }
    }
    // "Ptolemy III 9", "Philip 424", "Mardokempad 1st"
    if (words.size() >= 2 && signAt(whole).length == 0 && !isDigit(whole.front())) {
        if (const std::optional<std::string_view> number = yearNumberOf(words.back())) {
            const std::string_view name = before(words.back());
            if (auto year = namedYear(*number, name)) return *year;
            if (isNameShaped(name)) {
                // Taken as a year only where it comes near a reign and is no
                // month: "17 Tybi 139" is a day named whole and a year.
                const bool near = comesNearARuler(name, calendar) && !readMonthOf(calendar, name).value;
                return {notAReign(name, calendar, near)};
            }
        }
    }
    if (!whole.empty() && isDigit(whole.front())) {
        std::size_t digits = 0;
        while (digits < whole.size() && isDigit(whole[digits])) ++digits;
        std::string_view number = whole.substr(0, digits);
        std::string_view rest = trimmed(whole.substr(digits));
        // "1st Mardokempad": an ordinal, then the name.
        if (const std::optional<std::string_view> ordinal = yearNumberOf(words.front());
            ordinal && words.size() >= 2 && words.front().size() > digits) {
            number = *ordinal;
            rest = from(words[1]);
        }
        // "887NE", "424 Philip", "463 after Alexander", "1740 A.M.", "1470 Armenian"
        if (calendarEraOf(rest)) return *namedYear(number, rest);
        // "9 Ptolemy III", "9 Euergetes"
        if (!rest.empty() && !eraOf(rest) && !isEraShaped(rest) && !isDigit(rest.front())) {
            if (auto regnal = regnalYearOf(rest, number, calendar)) return *regnal;
            // Taken as a year where it comes near a reign: "139 extra" is a
            // year and a word too many.
            if (isNameShaped(rest)) return {notAReign(rest, calendar, comesNearARuler(rest, calendar))};
        }
    }
    return {readYearInRange(text)};
}

}  // namespace

DateYearReading readDateYear(std::string_view text, CalendarId calendar) {
    const std::string_view whole = trimmed(text);
    // Digits alone are a Julian year and nothing else.
    if (isDigits(whole)) return {readYearInRange(text)};
    const YearWords words(whole);
    return dateYearOfWords(text, whole, words.all(), calendar);
}

DateYearReading readDateYearOfWords(std::string_view text, std::span<const std::string_view> words,
                                    CalendarId calendar) {
    if (words.size() == 1 && isDigits(text)) return {readYearInRange(text)};
    return dateYearOfWords(text, text, words, calendar);
}

}  // namespace kovra::command
