#include "reading/word_groups.hpp"

#include <algorithm>

#include "reading/day_reader.hpp"
#include "reading/month_reader.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {

namespace {

bool isNumberWord(std::string_view word) { return wholeNumberOf(word).has_value(); }
bool startsWithDigit(std::string_view word) { return !word.empty() && isDigit(word.front()); }
// A year's number in convert begins so, or with a sign ("+184 BC"), whose
// fault the year's reader names.
bool startsWithNumber(std::string_view word) {
    const std::size_t sign = signAt(word).length;
    return word.size() > sign && isDigit(word[sign]);
}

std::int64_t count(std::size_t words) { return static_cast<std::int64_t>(words); }

// The first split of the words into a date and a year of a year's form.
std::optional<Fields> splitAtTheYear(const std::vector<std::string_view>& words, calendar::CalendarId calendar) {
    const std::size_t n = words.size();
    for (std::size_t yearWords = n - 1; yearWords >= 1; --yearWords) {
        const std::size_t dateWords = n - yearWords;
        std::string year = joinedWords(words, dateWords, n);
        if (!hasYearForm(readDateYear(year, calendar).year)) continue;
        if (dateWords >= 2 && isDayShaped(words[dateWords - 1])) {
            std::string month = joinedWords(words, 0, dateWords - 1);
            if (readMonthOf(calendar, month).value) {
                return Fields{std::move(month), std::string(words[dateWords - 1]), std::move(year), false};
            }
        }
        std::string day = joinedWords(words, 0, dateWords);
        if (namesADay(readWholeDay(calendar, day))) return Fields{std::move(day), {}, std::move(year), true};
    }
    return std::nullopt;
}

}  // namespace

Reading<Fields> groupConvertWords(const std::vector<std::string_view>& words, calendar::CalendarId calendar) {
    if (words.empty()) return Reading<Fields>::failed(Fault{.kind = FaultKind::noDate});
    const std::size_t n = words.size();
    if (n >= 2 && n <= kMostDateWords) {
        if (std::optional<Fields> fields = splitAtTheYear(words, calendar)) return {std::move(*fields), {}};
    }
    // The year's words: "139", "139 AD", "139 bc." (read as a mistyped era),
    // "139BC AD" and "139 BC AD" (read as two eras).
    std::size_t yearWords = 1;
    if (n >= 4 && isEraShaped(words[n - 1]) && startsWithNumber(words[n - 2])) yearWords = 2;
    if (n >= 5 && isEraWord(words[n - 1]) && isEraWord(words[n - 2]) && isNumberWord(words[n - 3])) yearWords = 3;
    if (n < yearWords + 2) return Reading<Fields>::failed(Fault{.kind = FaultKind::convertWordCount, .count = count(n)});
    const std::size_t dayAt = n - yearWords - 1;
    std::string month = joinedWords(words, 0, dayAt);
    if (dayAt > 1 && !readMonthOf(calendar, month).value) {
        // A month and then words that fit no field: "1 1 139 extra".
        for (std::size_t end = std::min(dayAt - 1, kMostMonthWords); end >= 1; --end) {
            if (!readMonthOf(calendar, joinedWords(words, 0, end)).value) continue;
            const std::size_t extra = dayAt - end;
            return Reading<Fields>::failed(
                Fault{.kind = FaultKind::convertWordsTooMany, .count = count(n), .extra = count(extra)});
        }
    }
    return {Fields{std::move(month), std::string(words[dayAt]), joinedWords(words, dayAt + 1, n), false}, {}};
}

Reading<Fields> groupEgyptianWords(const std::vector<std::string_view>& words) {
    if (words.empty()) return Reading<Fields>::failed(Fault{.kind = FaultKind::noDate});
    const std::size_t n = words.size();
    std::size_t yearWords = 1;
    if (n >= 4 && isEraShaped(words[1]) && startsWithDigit(words[0])) yearWords = 2;
    if (n >= 4 && isEraWord(words[0]) && isNumberWord(words[1])) yearWords = 2;  // "A.D. 139"
    if (n >= 5 && isEraWord(words[1]) && isEraWord(words[2]) && isNumberWord(words[0])) yearWords = 3;
    if (n != yearWords + 2) return Reading<Fields>::failed(Fault{.kind = FaultKind::egyptianWordCount, .count = count(n)});
    return {Fields{joinedWords(words, 0, yearWords), std::string(words[yearWords]),
                   std::string(words[yearWords + 1]), false},
            {}};
}

}  // namespace kovra::command
