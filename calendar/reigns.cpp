#include "calendar/reigns.hpp"

#include "calendar/names.hpp"
#include "calendar/nearest_names.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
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

namespace {

// Calls f(name, row) for every name of every reign: its common name, its
// Canon name and its aliases.
template <class F>
constexpr void forEachReignName(F&& f) {
    for (std::size_t k = 0; k < std::size(canonOfKingsRows); ++k) {
        const Reign& reign = canonOfKingsRows[k];
        f(reign.name, k);
        f(reign.greekName, k);
        for (std::string_view rest = reign.aliases; !rest.empty();) {
            const std::size_t end = rest.find(';');
            f(rest.substr(0, end), k);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }
}
constexpr std::size_t reignNameCount = [] {
    std::size_t count = 0;
    forEachReignName([&count](std::string_view, std::size_t) { ++count; });
    return count;
}();
constexpr std::size_t reignNameBytes = [] {
    std::size_t bytes = 0;
    forEachReignName([&bytes](std::string_view name, std::size_t) { bytes += name.size(); });
    return bytes;
}();

// Every name of every reign in lower case, with the reigns it names in the
// Canon's order, made at compile time.
constexpr auto reignNames = [] {
    NameIndex<reignNameCount, reignNameBytes> index;
    forEachReignName([&index](std::string_view name, std::size_t row) { index.add(name, row, false); });
    index.finish();
    return index;
}();
constexpr auto reignOfName = [] {
    std::array<const Reign*, reignNameCount> rows{};
    for (std::size_t k = 0; k < reignNames.size(); ++k) rows[k] = &canonOfKingsRows[reignNames.entry(k).row];
    return rows;
}();

std::span<const Reign* const> reignsOfNormalName(std::string_view normal) {
    const auto run = reignNames.find(normal);
    return std::span<const Reign* const>(reignOfName).subspan(run.first, run.count);
}

}  // namespace

std::span<const Reign* const> reignRowsNamed(std::string_view text) {
    // Most texts are a name as the table writes it, in any case: looked up
    // where they lie, without a copy.
    const auto run = reignNames.findInAnyCase(text);
    if (run.count != 0) return std::span<const Reign* const>(reignOfName).subspan(run.first, run.count);
    // Any other made normal in a buffer of its own where it fits, as
    // normalName makes it, and looked up again.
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
    if (wanted.empty()) return {};
    return reignsOfNormalName(wanted);
}

std::vector<const Reign*> reignsNamed(std::string_view text) {
    const std::span<const Reign* const> rows = reignRowsNamed(text);
    return {rows.begin(), rows.end()};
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
