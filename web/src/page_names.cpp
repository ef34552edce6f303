// The names the page shows in its lists, taken from the program's own
// tables, so that the page holds no second copy of them.
#include <emscripten.h>

#include <span>
#include <string>
#include <string_view>

#include "calendar/month_names.hpp"

namespace {

std::string joinedNames;

std::string joinLines(std::span<const std::string_view> names) {
    std::string lines;
    for (const std::string_view name : names) {
        lines.append(name);
        lines.push_back('\n');
    }
    return lines;
}

}  // namespace

// table 0: the 13 Egyptian months; 1: the 12 Julian (and Gregorian) months;
// any other value: the empty text. One name a line, each line ended by LF.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kovra_month_names(int table) {
    if (table == 0) joinedNames = joinLines(kovra::egyptianMonthName);
    else if (table == 1) joinedNames = joinLines(kovra::julianMonthName);
    else joinedNames.clear();
    return joinedNames.c_str();
}
