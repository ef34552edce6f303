// Writes the bash completion from its template: the calendars convert and
// egyptian take, their aliases last (@CALENDARS@) and, for convert's month, the names of the
// calendar given (@MONTHS@), both from the table of calendars.
//
//   completion_script kovra.bash.in kovra.bash
#include <cstddef>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendars.hpp"

namespace {

using kovra::calendar::CalendarInfo;
using kovra::calendar::calendars;
using kovra::calendar::isDateCalendar;

// The names --calendar takes, each with the month names the shell offers
// after it: a date calendar's own typed names, and under its alias the
// names of the alias's column (the Coptic ones), a name of several words
// left out, since the shell parts words at spaces.
struct CalendarWord {
    std::string_view name;
    std::string words;
};

std::string words(std::span<const std::string_view> names) {
    std::string out;
    for (const std::string_view name : names) {
        if (name.find(' ') != std::string_view::npos) continue;
        if (!out.empty()) out += ' ';
        out += name;
    }
    return out;
}

std::vector<CalendarWord> calendarWords() {
    std::vector<CalendarWord> result;
    for (const CalendarInfo& calendar : calendars) {
        if (isDateCalendar(calendar)) result.push_back({calendar.name, words(calendar.typedNames)});
    }
    for (const CalendarInfo& calendar : calendars) {
        if (isDateCalendar(calendar) && !calendar.alias.empty()) {
            result.push_back({calendar.alias, words(calendar.monthNamesAs(true))});
        }
    }
    return result;
}

// The shortest beginning of the name that no other name --calendar takes shares.
std::string_view ownPrefix(const std::vector<CalendarWord>& all, const CalendarWord& calendar) {
    for (std::size_t length = 1; length < calendar.name.size(); ++length) {
        const std::string_view prefix = calendar.name.substr(0, length);
        bool shared = false;
        for (const CalendarWord& other : all) {
            if (&other != &calendar && other.name.starts_with(prefix)) shared = true;
        }
        if (!shared) return prefix;
    }
    return calendar.name;
}

// The first date calendar, the default, takes every other name too.
std::string monthArms() {
    const std::vector<CalendarWord> all = calendarWords();
    std::string arms;
    for (std::size_t k = 1; k < all.size(); ++k) {
        arms += "        elif [[ $position -eq 0 && $dates == " + std::string(ownPrefix(all, all[k])) + "* ]]; then\n";
        arms += "            COMPREPLY=($(compgen -W '" + all[k].words + "' -- \"$cur\"))\n";
    }
    arms += "        elif [[ $position -eq 0 ]]; then\n";
    arms += "            COMPREPLY=($(compgen -W '" + all.front().words + "' -- \"$cur\"))\n";
    return arms;
}

std::string calendarNames() {
    std::string names;
    for (const CalendarWord& calendar : calendarWords()) {
        if (!names.empty()) names += ' ';
        names += calendar.name;
    }
    return names;
}

bool replace(std::string& text, std::string_view mark, const std::string& with) {
    const std::size_t at = text.find(mark);
    if (at == std::string::npos) return false;
    text.replace(at, mark.size(), with);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: completion_script TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string script = read.str();
    if (!in || !replace(script, "@CALENDARS@", calendarNames()) || !replace(script, "@MONTHS@", monthArms())) {
        std::cerr << "completion_script: " << argv[1] << ": no template with @CALENDARS@ and @MONTHS@\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << script;
    return out ? 0 : 1;
}
