#include "calendar/reigns.hpp"

#include <string>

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
    const std::string wanted = normalName(text);
    std::vector<const Reign*> found;
    if (wanted.empty()) return found;
    for (const Reign& reign : canonOfKings) {
        bool named = normalName(reign.name) == wanted || normalName(reign.greekName) == wanted;
        for (const std::string_view alias : aliasesOf(reign)) named = named || normalName(alias) == wanted;
        if (named) found.push_back(&reign);
    }
    return found;
}

}  // namespace kovra::calendar
