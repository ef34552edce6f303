// The names the page shows in its lists, taken from the program's own
// tables, so that the page holds no second copy of them: the calendars and
// their months (calendar/calendars.hpp), the Julian months, and the eras
// each calendar's years are counted in. The reigns come from `kovra reigns`,
// run by the page through kovra_run_command.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "calendar/calendars.hpp"
#include "writing/output_text.hpp"
#include "reading/year_reader.hpp"

namespace {

std::string joined;

void appendList(std::string& out, std::span<const std::string_view> names) {
    out.push_back('[');
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) out.push_back(',');
        kovra::command::output::appendJsonString(out, names[i]);
    }
    out.push_back(']');
}

}  // namespace

// {"calendars":[{"name":"egyptian","title":"Egyptian","months":[...],
// "eras":[...]},...],
// "julianMonths":[...]}: the calendars a date may be read in (those of 12
// months of 30 days and the added days), each with its month names for
// output, month 1 first, and the words of its eras.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kovra_page_names() {
    using namespace kovra::calendar;
    joined = "{\"calendars\":[";
    bool first = true;
    for (const CalendarInfo& calendar : calendars) {
        if (!isDateCalendar(calendar)) continue;
        if (!first) joined.push_back(',');
        first = false;
        joined += "{\"name\":";
        kovra::command::output::appendJsonString(joined, calendar.name);
        joined += ",\"title\":";
        kovra::command::output::appendJsonString(joined, calendar.title);
        joined += ",\"months\":";
        appendList(joined, calendar.monthNames());
        joined += ",\"eras\":[";
        bool firstEra = true;
        for (const EraInfo& era : calendar.eras) {  // as the command reads them and names them in JSON
            if (!firstEra) joined.push_back(',');
            firstEra = false;
            kovra::command::output::appendJsonString(joined, era.label);
        }
        joined += "]}";
    }
    joined += "],\"julianMonths\":";
    appendList(joined, calendarInfo(CalendarId::Julian).monthNames());
    joined.push_back('}');
    return joined.c_str();
}

// Whether `word`, after a year's number, names the year's era or reign as the
// command reads one (BC, NE, a word of an era of the table of calendars, a reign of the Canon, also a
// name that fits several reigns or another calendar's era): the form then asks
// for the number alone, with the era chosen in its list; any other text after
// the number makes no whole number.
extern "C" EMSCRIPTEN_KEEPALIVE int kovra_page_names_era(const char* word) {
    using namespace kovra;
    const std::string_view text(word);
    if (command::isEraShaped(text)) return 1;
    const std::string year = "1 " + std::string(text);
    return command::hasYearForm(command::readDateYear(year, calendar::CalendarId::Egyptian).year) ? 1 : 0;
}
