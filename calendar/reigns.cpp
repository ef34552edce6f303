#include "calendar/reigns.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kovra::calendar {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lower case, spaces trimmed, every run of spaces as one.
std::string normalName(std::string_view text) {
    std::string name;
    bool space = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            space = !name.empty();
            continue;
        }
        if (space) name += ' ';
        space = false;
        name += lowerAscii(c);
    }
    return name;
}

// The words of a name as reignsNearest compares them: lowered, without the
// brackets and commas around them.
std::vector<std::string> nameWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto end = [&] {
        if (!word.empty()) words.push_back(std::move(word));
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

// A word that says little of which reign is meant: a numeral, or a small word.
bool saysLittle(const std::string& word) {
    if (word.size() < 3 || word == "the" || word == "and" || word == "son") return true;
    return std::all_of(word.begin(), word.end(), [](char c) { return c == 'i' || c == 'v' || c == 'x'; });
}

// Whether the edit distance of two words is at most `most` (1 or 2): the
// Levenshtein distance, rows of the table of at most 32 letters.
bool withinEdits(const std::string& a, const std::string& b, std::size_t most) {
    const std::size_t longer = std::max(a.size(), b.size());
    if (longer - std::min(a.size(), b.size()) > most || longer > 31) return false;
    std::array<std::size_t, 32> row{};
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()] <= most;
}

}  // namespace

std::optional<RegnalYear> regnalYearOf(std::int64_t nabonassarYear) {
    for (const Reign& reign : canonOfKings) {
        if (nabonassarYear >= reign.firstYear && nabonassarYear <= reign.lastYear()) {
            return RegnalYear{&reign, nabonassarYear - reign.firstYear + 1};
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> nabonassarYearOf(const Reign& reign, std::int64_t regnalYear) {
    if (regnalYear < 1 || regnalYear > reign.years) return std::nullopt;
    return reign.firstYear + regnalYear - 1;
}

std::vector<std::string_view> aliasesOf(const Reign& reign) {
    std::vector<std::string_view> aliases;
    std::string_view rest = reign.aliases;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        aliases.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return aliases;
}

std::vector<const Reign*> reignsNamed(std::string_view text) {
    // Every name of every reign, normal, with its reign's place: sorted once,
    // so that a look-up folds only the text it is given.
    static const std::vector<std::pair<std::string, std::size_t>> names = [] {
        std::vector<std::pair<std::string, std::size_t>> all;
        for (std::size_t k = 0; k < std::size(canonOfKings); ++k) {
            const Reign& reign = canonOfKings[k];
            all.emplace_back(normalName(reign.name), k);
            all.emplace_back(normalName(reign.greekName), k);
            for (const std::string_view alias : aliasesOf(reign)) all.emplace_back(normalName(alias), k);
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    std::vector<const Reign*> found;
    const std::string wanted = normalName(text);
    if (wanted.empty()) return found;
    const auto first = std::lower_bound(names.begin(), names.end(), wanted,
                                        [](const auto& entry, const std::string& name) { return entry.first < name; });
    // The places sort after the equal names: the Canon's order.
    for (auto it = first; it != names.end() && it->first == wanted; ++it) found.push_back(&canonOfKings[it->second]);
    return found;
}

}  // namespace kovra::calendar

namespace kovra::calendar {

std::vector<const Reign*> reignsNearest(std::string_view text) {
    // The words of every name of every reign, in the Canon's order, once.
    static const std::vector<std::vector<std::string>> reignWords = [] {
        std::vector<std::vector<std::string>> all;
        for (const Reign& reign : canonOfKings) {
            std::vector<std::string> words;
            const auto add = [&words](std::string_view name) {
                for (std::string& word : nameWords(name)) words.push_back(std::move(word));
            };
            add(reign.name);
            add(reign.greekName);
            for (const std::string_view alias : aliasesOf(reign)) add(alias);
            all.push_back(std::move(words));
        }
        return all;
    }();
    std::vector<std::string> typed = nameWords(text);
    std::vector<const Reign*> found;
    if (typed.empty() || typed.size() > kMostReignNameWords) return found;
    std::erase_if(typed, saysLittle);
    const auto collect = [&](auto&& near) {
        for (std::size_t r = 0; r < canonOfKings.size(); ++r) {
            const bool any = std::any_of(reignWords[r].begin(), reignWords[r].end(), [&](const std::string& word) {
                return std::any_of(typed.begin(), typed.end(), [&](const std::string& given) { return near(given, word); });
            });
            if (any) found.push_back(&canonOfKings[r]);
        }
    };
    collect([](const std::string& given, const std::string& word) { return word.starts_with(given); });
    if (found.empty()) {
        collect([](const std::string& given, const std::string& word) {
            return given.size() >= 4 && withinEdits(given, word, given.size() <= 6 ? 1 : 2);
        });
    }
    return found;
}

}  // namespace kovra::calendar
