// Writes the bash completion from its template: the calendars convert and
// egyptian take (@CALENDARS@) and, for convert's month, the names of the
// calendar given (@MONTHS@), both from the table of calendars.
//
//   completion_script kovra.bash.in kovra.bash
#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "calendar/calendars.hpp"

namespace {

using kovra::calendar::CalendarInfo;
using kovra::calendar::calendars;
using kovra::calendar::isDateCalendar;

// The shortest beginning of the calendar's name that no other date calendar's name shares.
std::string_view ownPrefix(const CalendarInfo& calendar) {
    for (std::size_t length = 1; length < calendar.name.size(); ++length) {
        const std::string_view prefix = calendar.name.substr(0, length);
        bool shared = false;
        for (const CalendarInfo& other : calendars) {
            if (&other != &calendar && isDateCalendar(other) && other.name.starts_with(prefix)) shared = true;
        }
        if (!shared) return prefix;
    }
    return calendar.name;
}

std::string words(const CalendarInfo& calendar) {
    std::string out;
    for (const std::string_view name : calendar.typedNames) {
        if (!out.empty()) out += ' ';
        out += name;
    }
    return out;
}

// The first date calendar, the default, takes every other name too.
std::string monthArms() {
    std::string arms;
    const CalendarInfo* first = nullptr;
    for (const CalendarInfo& calendar : calendars) {
        if (!isDateCalendar(calendar)) continue;
        if (first == nullptr) {
            first = &calendar;
            continue;
        }
        arms += "        elif [[ $position -eq 0 && $dates == " + std::string(ownPrefix(calendar)) + "* ]]; then\n";
        arms += "            COMPREPLY=($(compgen -W '" + words(calendar) + "' -- \"$cur\"))\n";
    }
    arms += "        elif [[ $position -eq 0 ]]; then\n";
    arms += "            COMPREPLY=($(compgen -W '" + words(*first) + "' -- \"$cur\"))\n";
    return arms;
}

std::string calendarNames() {
    std::string names;
    for (const CalendarInfo& calendar : calendars) {
        if (!isDateCalendar(calendar)) continue;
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
