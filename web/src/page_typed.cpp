// The form's typed date: the command run over one line of standard input,
// as `kovra convert --batch` or `kovra egyptian --batch` reads each line of
// a file, so that the field reads a date exactly as the batch does and
// answers a bad one with the batch's own message. Also the other names
// --calendar takes (coptic for the Alexandrian calendar), with the title
// and month names the text gives under them, for the form's lists.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendars.hpp"
#include "command/command.hpp"
#include "writing/output_text.hpp"

namespace {

kovra::command::CommandOutput lineOutput;
std::string aliases;

}  // namespace

extern "C" {

// `args` as kovra_run_command takes them; `line` is the whole of standard
// input. Returns the command's exit status.
EMSCRIPTEN_KEEPALIVE int kovra_run_command_on_line(const char* args, int count, const char* line) {
    std::vector<std::string_view> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.emplace_back(args);
        args += arguments.back().size() + 1;
    }
    lineOutput = kovra::command::runCommandOnText(arguments, line, kovra::command::Surroundings{.utf8Locale = true});
    return lineOutput.status;
}

EMSCRIPTEN_KEEPALIVE const char* kovra_line_output() { return lineOutput.out.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* kovra_line_errors() { return lineOutput.err.c_str(); }

// [{"name":"coptic","of":"alexandrian","title":"Coptic","months":[...]}]:
// each other name of a calendar, the calendar it names, and its title and
// month names, month 1 first.
EMSCRIPTEN_KEEPALIVE const char* kovra_page_aliases() {
    using namespace kovra::calendar;
    using kovra::command::output::appendJsonString;
    aliases = "[";
    for (const CalendarInfo& calendar : calendars) {
        if (calendar.alias.empty()) continue;
        if (aliases.size() > 1) aliases.push_back(',');
        aliases += "{\"name\":";
        appendJsonString(aliases, calendar.alias);
        aliases += ",\"of\":";
        appendJsonString(aliases, calendar.name);
        aliases += ",\"title\":";
        appendJsonString(aliases, calendar.aliasTitle);
        aliases += ",\"months\":[";
        const auto months = calendar.monthNamesAs(true);
        for (std::size_t i = 0; i < months.size(); ++i) {
            if (i) aliases.push_back(',');
            appendJsonString(aliases, months[i]);
        }
        aliases += "]}";
    }
    aliases.push_back(']');
    return aliases.c_str();
}

}  // extern "C"
