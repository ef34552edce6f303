#include "reading/line_grammar.hpp"

#include <array>
#include <cstring>

#include "reading/day_reader.hpp"
#include "reading/question_reader.hpp"
#include "reading/word_groups.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {

namespace {

// Words joined by single blanks as the general readers join them, in a
// buffer of the reader's own; none when they do not fit.
class JoinedWords {
public:
    std::optional<std::string_view> of(std::span<const std::string_view> words) {
        std::size_t size = 0;
        for (const std::string_view word : words) {
            if (size != 0) {
                if (size == text_.size()) return std::nullopt;
                text_[size++] = ' ';
            }
            if (word.size() > text_.size() - size) return std::nullopt;
            std::memcpy(text_.data() + size, word.data(), word.size());
            size += word.size();
        }
        return std::string_view(text_.data(), size);
    }

private:
    std::array<char, 256> text_;
};

}  // namespace

// The general readers try the splits of the words from the longest year
// down and take the first whose year has a year's form and whose words
// before it read as a month and a day (or as a day named whole). With the
// day in the second or third word, no longer year is taken: the words before
// it (one word, or two of which neither is a number) are no day named whole,
// for every such name with a number has a number's word and every added
// day's name has three words or more. Three words, and four ending in a
// Julian era, are read by their places there first, which is this split
// when the month is one word.
std::optional<DateQuestion> oneSplitDateQuestion(calendar::CalendarId calendar,
                                                 std::span<const std::string_view> words) {
    const std::size_t n = words.size();
    if (n < 3 || n > kMostDateWords) return std::nullopt;
    std::size_t monthWords = 0;
    if (isDayShaped(words[1])) {
        monthWords = 1;
    } else if (n >= 4 && isDayShaped(words[2]) && !isDayShaped(words[0])) {
        monthWords = 2;
    } else {
        return std::nullopt;
    }
    if (n == 4 && monthWords == 2 && isEraShaped(words[3])) return std::nullopt;
    JoinedWords month, year;
    const std::optional<std::string_view> monthText = month.of(words.first(monthWords));
    const std::optional<std::string_view> yearText = year.of(words.subspan(monthWords + 1));
    if (!monthText || !yearText) return std::nullopt;
    return readDateQuestion(calendar, *monthText, words[monthWords], *yearText).value;
}

}  // namespace kovra::command
