#include "calendar/reigns.hpp"

#include "calendar/nearest_names.hpp"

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
    // The text made normal in a buffer of its own where it fits, as normalName makes it.
    std::array<char, 64> buffer;
    std::size_t size = 0;
    bool space = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            space = size != 0;
            continue;
        }
        if (size + 2 > buffer.size()) {
            size = buffer.size() + 1;
            break;
        }
        if (space) buffer[size++] = ' ';
        space = false;
        buffer[size++] = lowerAscii(c);
    }
    const std::string longer = size > buffer.size() ? normalName(text) : std::string();
    const std::string_view wanted = size > buffer.size() ? std::string_view(longer) : std::string_view(buffer.data(), size);
    if (wanted.empty()) return found;
    const auto first = std::lower_bound(names.begin(), names.end(), wanted,
                                        [](const auto& entry, std::string_view name) { return entry.first < name; });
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
    std::vector<const Reign*> found;
    for (const std::size_t r : rowsNearest(text, reignWords, kMostReignNameWords)) found.push_back(&canonOfKings[r]);
    return found;
}

}  // namespace kovra::calendar
