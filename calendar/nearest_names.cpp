/*
 * Turns a typed text and the names of a table's rows into lower-case words and picks the rows
 * where some word of each agrees. The typed words are tried first as beginnings of the rows'
 * words, and by edit distance only when that finds no row. The rows' words are compared as given,
 * so they need to be split by the same function as the text.
 */
#include "calendar/nearest_names.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace kovra::calendar {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A word that says little of which reign is meant: a numeral, or a small word.
bool saysLittle(const std::string& word) {
    if (word.size() < 3 || word == "the" || word == "and" || word == "son") return true;
    return std::all_of(word.begin(), word.end(), [](char c) { return c == 'i' || c == 'v' || c == 'x'; });
}

// Whether the edit distance of two words is at most `most` (1 or 2): the
// Levenshtein distance, rows of the table of at most 32 letters.
bool withinEdits(const std::string& a, const std::string& b, std::size_t most) {
    const std::size_t longer = std::max(a.size(), b.size());
    // Each edit changes the length by at most one, so a larger difference settles it; the bound of
    // 31 keeps row[b.size()] inside the array.
    if (longer - std::min(a.size(), b.size()) > most || longer > 31) return false;
    std::array<std::size_t, 32> row{};
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // Before the assignment row[j] is still the previous row's value, and diagonal its
            // left neighbour: "neron" against "nero" ends at 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()] <= most;
}

}  // namespace

std::vector<std::string> nameWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto end = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        // A moved-from string has no specified content, so it is emptied before the next word.
        word.clear();
    };
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            end();
        } else if (c != '(' && c != ')' && c != '[' && c != ']' && c != ',') {
            word += lowerAscii(c);
        }
    }
    end();
    return words;
}

std::vector<std::size_t> rowsNearest(std::string_view text, const std::vector<std::vector<std::string>>& rowWords,
                                     std::size_t mostWords) {
    std::vector<std::string> typed = nameWords(text);
    std::vector<std::size_t> found;
    // Counted before the small words go, so "the" uses up the limit too.
    if (typed.empty() || typed.size() > mostWords) return found;
    // If nothing remains, neither pass matches and the result is empty.
    std::erase_if(typed, saysLittle);
    const auto collect = [&](auto&& near) {
        for (std::size_t r = 0; r < rowWords.size(); ++r) {
            const bool any = std::any_of(rowWords[r].begin(), rowWords[r].end(), [&](const std::string& word) {
                return std::any_of(typed.begin(), typed.end(), [&](const std::string& given) { return near(given, word); });
            });
            if (any) found.push_back(r);
        }
    };
    collect([](const std::string& given, const std::string& word) { return word.starts_with(given); });
    if (found.empty()) {
        collect([](const std::string& given, const std::string& word) {
            // "ptolmey", seven letters, may differ by two and so reaches "ptolemy".
            return given.size() >= 4 && withinEdits(given, word, given.size() <= 6 ? 1 : 2);
        });
    }
    return found;
}

}  // namespace kovra::calendar
