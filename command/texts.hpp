// The command line's fixed texts: usage, version, the error lines' frame.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "calendar/calendars.hpp"
#include "common/exit_status.hpp"

// The project's version, from the build (command/CMakeLists.txt).
#ifndef KOVRA_VERSION
#error "KOVRA_VERSION must name the project version"
#endif

namespace kovra::command::texts {

// Every line of these texts fits in 80 columns.

// A text put together when the program is compiled, in a fixed room.
template <std::size_t Capacity>
struct FixedText {
    std::array<char, Capacity> bytes{};
    std::size_t size = 0;
    constexpr void add(std::string_view text) {
        for (const char c : text) bytes[size++] = c;
    }
    template <std::size_t Other>
    constexpr void add(const FixedText<Other>& text) { add(text.view()); }
    constexpr std::string_view view() const { return {bytes.data(), size}; }
};
using BuiltText = FixedText<512>;
using BuiltParagraph = FixedText<2048>;

// `words` after `head`, wrapped within `width` columns, each further line
// begun with `indent`. A line breaks only at a space outside double quotes,
// so that "139 A.D." stays whole.
template <std::size_t Capacity = 2048>
constexpr FixedText<Capacity> wrapped(std::string_view head, std::string_view words, std::string_view indent,
                                      std::size_t width) {
    FixedText<Capacity> text;
    text.add(head);
    std::size_t column = head.size() - (head.rfind('\n') + 1);
    bool lineStart = true;
    std::size_t at = 0;
    while (at < words.size()) {
        std::size_t end = at;
        bool quoted = false;
        while (end < words.size() && (quoted || words[end] != ' ')) {
            if (words[end] == '"') quoted = !quoted;
            ++end;
        }
        const std::string_view word = words.substr(at, end - at);
        at = end + 1;
        if (!lineStart && column + 1 + word.size() > width) {
            text.add("\n");
            text.add(indent);
            column = indent.size();
            lineStart = true;
        }
        if (!lineStart) {
            text.add(" ");
            ++column;
        }
        text.add(word);
        column += word.size();
        lineStart = false;
    }
    text.add("\n");
    return text;
}

// The table's calendars of dates (those convert reads and egyptian gives),
// the default first.
constexpr bool isOtherDateCalendar(const calendar::CalendarInfo& info) {
    return calendar::isDateCalendar(info) && info.id != calendar::calendars[0].id;
}

// Items as a sentence lists them: "a", "a and b", "a, b and c".
template <class Pick>
constexpr BuiltText listed(std::string_view conjunction, Pick pick) {
    std::size_t count = 0;
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (!pick(info).empty()) ++count;
    }
    BuiltText text;
    std::size_t k = 0;
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        const std::string_view item = pick(info);
        if (item.empty()) continue;
        if (k > 0) text.add(k + 1 == count ? conjunction : ", ");
        text.add(item);
        ++k;
    }
    return text;
}

// "Alexandrian, Armenian or Ethiopian": the calendars --calendar chooses
// beside the default.
inline constexpr BuiltText otherCalendarTitles = listed(" or ", [](const calendar::CalendarInfo& info) {
    return isOtherDateCalendar(info) ? info.title : std::string_view{};
});
// "Alexandrian and Ethiopian": the calendars with a sixth added day.
inline constexpr BuiltText sixthDayTitles = listed(" and ", [](const calendar::CalendarInfo& info) {
    return info.hasSixthAddedDay != nullptr ? info.title : std::string_view{};
});

// The other calendars' items parted by ", ": `write` adds the item of each
// calendar that `takes` takes.
template <class Takes, class Write>
constexpr BuiltText eachOtherCalendar(Takes takes, Write write) {
    BuiltText text;
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (!isOtherDateCalendar(info) || !takes(info)) continue;
        if (text.size > 0) text.add(", ");
        write(text, info);
    }
    return text;
}
// "Armenian names with --calendar=armenian, ...": the calendars whose
// months have names of their own.
constexpr BuiltText ownMonthNamesText() {
    return eachOtherCalendar(
        [](const calendar::CalendarInfo& info) { return info.monthOfName != calendar::calendars[0].monthOfName; },
        [](BuiltText& text, const calendar::CalendarInfo& info) {
            text.add(info.title);
            text.add(" names with --calendar=");
            text.add(info.name);
        });
}
// "with --calendar=alexandrian \"1740 A.M.\", ...": a year of each
// calendar's own era.
constexpr BuiltText eraYearExamplesText() {
    return eachOtherCalendar([](const calendar::CalendarInfo& info) { return !info.eraYearExample.empty(); },
                             [](BuiltText& text, const calendar::CalendarInfo& info) {
                                 text.add("with --calendar=");
                                 text.add(info.name);
                                 text.add(" ");
                                 text.add(info.eraYearExample);
                             });
}
// "the Alexandrian 1 Thoth, the Armenian 1 Navasard, ...": each calendar's
// first day of the year.
constexpr BuiltText firstDaysText() {
    return eachOtherCalendar([](const calendar::CalendarInfo&) { return true; },
                             [](BuiltText& text, const calendar::CalendarInfo& info) {
                                 text.add("the ");
                                 text.add(info.title);
                                 text.add(" 1 ");
                                 text.add(info.monthNames()[0]);
                             });
}
// "for the Egyptian and Alexandrian years ...; for the Armenian year ...":
// the names each calendar reads, those that read the same named together.
constexpr BuiltParagraph namesReadText() {
    BuiltParagraph text;
    const auto& table = calendar::calendars;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!calendar::isDateCalendar(table[i])) continue;
        bool named = false;
        for (std::size_t j = 0; j < i; ++j) named = named || table[j].namesRead == table[i].namesRead;
        if (named) continue;
        std::size_t same = 0;
        for (const calendar::CalendarInfo& info : table) same += info.namesRead == table[i].namesRead ? 1 : 0;
        if (text.size > 0) text.add("; ");
        text.add("for the ");
        text.add(listed(" and ", [&](const calendar::CalendarInfo& info) {
            return calendar::isDateCalendar(info) && info.namesRead == table[i].namesRead ? info.title
                                                                                          : std::string_view{};
        }));
        text.add(same > 1 ? " years " : " year ");
        text.add(table[i].namesRead);
    }
    return text;
}

// "egyptian (the default), alexandrian, armenian, ethiopian or coptic (the
// Alexandrian calendar with the Coptic month names)": the table's date
// calendars, the first the default, then their aliases.
constexpr BuiltText calendarChoicesText() {
    BuiltText text;
    std::size_t count = 0;
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (calendar::isDateCalendar(info)) count += info.alias.empty() ? 1 : 2;
    }
    std::size_t k = 0;
    const auto name = [&](std::string_view word) {
        if (k > 0) text.add(k + 1 == count ? " or " : ", ");
        text.add(word);
        if (k == 0) text.add(" (the default)");
        ++k;
    };
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (calendar::isDateCalendar(info)) name(info.name);
    }
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (!calendar::isDateCalendar(info) || info.alias.empty()) continue;
        name(info.alias);
        text.add(" (the ");
        text.add(info.title);
        text.add(" calendar with the ");
        text.add(info.aliasTitle);
        text.add(" month names)");
    }
    return text;
}
inline constexpr BuiltText calendarChoices = calendarChoicesText();

// An option's line: its head, then its words wrapped within 78 columns
// under the description's column (19).
constexpr BuiltText optionText(std::string_view head, std::string_view first, std::string_view rest) {
    BuiltText words;
    words.add(first);
    words.add(rest);
    return wrapped<512>(head, words.view(), "                   ", 78);
}
inline constexpr BuiltText calendarOptionOfProgramText =
    optionText("  --calendar=NAME  ", calendarChoices.view(), ": the calendar of the date convert reads and egyptian gives");
inline constexpr std::string_view calendarOptionOfProgram = calendarOptionOfProgramText.view();
inline constexpr BuiltText calendarOptionText = optionText("  --calendar=NAME  ", calendarChoices.view(), {});
inline constexpr std::string_view calendarOption = calendarOptionText.view();
inline constexpr BuiltText calendarOptionOfMonthsText =
    optionText("  --calendar=CALENDAR\n                   ", calendarChoices.view(), {});
inline constexpr std::string_view calendarOptionOfMonths = calendarOptionOfMonthsText.view();
inline constexpr std::string_view version =
    "kovra " KOVRA_VERSION "\n"
    "Copyright (C) 2026 The KOVRA developers\n"  // as LICENSE has it (tests/command check both)
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

inline constexpr std::string_view usageOptions =
    "Usage: kovra\n"
    "       kovra convert [--calendar=NAME] [--format=FORMAT] MONTH DAY YEAR\n"
    "       kovra convert --batch [--calendar=NAME] [--format=FORMAT]\n"
    "       kovra egyptian (--julian | --gregorian) [OPTION]... YEAR MONTH DAY\n"
    "       kovra egyptian (--jdn N | --iso DATE) [OPTION]...\n"
    "       kovra egyptian (--julian|--gregorian|--jdn|--iso) --batch [OPTION]...\n"
    "       kovra reigns [--calendar=NAME] [--format=FORMAT]\n"
    "       kovra thoth [--calendar=NAME] [--from YEAR] [--to YEAR] [OPTION]...\n"
    "       kovra months [--calendar=CALENDAR] [--format=FORMAT]\n"
    "       kovra --help | -h\n"
    "       kovra --version | -V\n"
    "\n"
    "Without arguments (or with \"--\" alone) kovra asks for an Egyptian civil\n"
    "date and a Julian year, and prints a framed report: the dialogue.\n"
    "\n"
    "  convert   the Julian date on which an Egyptian civil date falls in a\n"
    "            Julian year, and the proleptic Gregorian date of that day\n"
    "  egyptian  the Egyptian civil date of a Julian or Gregorian date, an ISO\n"
    "            date or a Julian Day Number\n"
    "  reigns    the reigns of the Canon of Kings, from Nabonassar to Antoninus\n"
    "  thoth     1 Thoth of each Egyptian year in a range of Julian years\n"
    "  months    every month name the commands read, with its number\n"
    "Every day comes with its Julian Day Number (JDN) and weekday.\n"
    "\n"
    "Options:\n"
    "  --batch          one date on each line of standard input\n"
    "  --format=FORMAT  text (the default), csv or json\n";
inline constexpr std::string_view usageOptionsAfterCalendar =
    "  --julian, --gregorian, --jdn, --iso\n"
    "                   the form of the date egyptian is given\n"
    "  -h, --help       this text; after a command, that command's usage\n"
    "  -V, --version    the version and the licence\n"
    "A long option may be shortened while it names one option alone: --form=csv.\n"
    "\n";
inline constexpr std::string_view usageExamples =
    "\n"
    "Examples:\n"
    "  kovra convert Thoth 1 139AD\n"
    "  kovra egyptian --gregorian 2000 Jan 1 --format=json\n"
    "  printf '1 1 139\\n6 16 140\\n' | kovra convert --batch --format=csv\n"
    "\n"
    "'kovra COMMAND --help' tells what each command takes.\n";

// Texts written as one: the parts, joined when the program is compiled.
template <const std::string_view&... parts>
struct Joined {
    static constexpr auto bytes = [] {
        std::array<char, (parts.size() + ...)> joined{};
        std::size_t at = 0;
        ((std::copy(parts.begin(), parts.end(), joined.begin() + at), at += parts.size()), ...);
        return joined;
    }();
    static constexpr std::string_view text{bytes.data(), bytes.size()};
};

// The whole help: the options, the exit statuses, the examples.
inline constexpr std::string_view usage =
    Joined<usageOptions, calendarOptionOfProgram, usageOptionsAfterCalendar, commandExitStatuses, usageExamples>::text;

// The options every command has, and the head of its examples.
inline constexpr std::string_view commonOptions =
    "  --format=FORMAT  text (the default), csv or json\n"
    "  -h, --help       this text\n"
    "  -V, --version    the version and the licence\n"
    "\n"
    "Examples:\n";

// The paragraphs of convert's help that name the calendars, from the table.
constexpr BuiltParagraph convertCalendarsText() {
    BuiltParagraph text;
    BuiltParagraph first;
    first.add("The Julian date on which an Egyptian civil date (with --calendar, a date of the ");
    first.add(otherCalendarTitles);
    first.add(" calendar) falls in a Julian year, and the proleptic Gregorian date of that day, with its "
              "Julian Day Number (JDN) and weekday. A date that falls on January 1 of a Julian leap year "
              "falls on December 31 too: both days are given (with --batch, on one text line, parted by "
              "\"; \").");
    text.add(wrapped({}, first.view(), {}, 74));
    text.add("\n");
    text.add(wrapped("  MONTH  ", "1 to 13, or a name: Thoth, \"II Peret\", Meshir, epagomenal (13);", "         ", 76));
    text.add(wrapped("         ", ownMonthNamesText().view(), "         ", 76));
    BuiltParagraph day;
    day.add("1 to 30, 1 to 5 in month 13 (6 in the ");
    day.add(sixthDayTitles);
    day.add(" years) or MONTH DAY as one day: \"II Peret 15\", \"17 Tybi\", \"Birth of Seth\"; a comma "
            "may end either, as the sources write it: \"Tybi 17, 139\", \"17 Tybi, year 9 of Ptolemy III\"");
    text.add(wrapped("  DAY    ", day.view(), "         ", 76));
    BuiltParagraph year;
    year.add("139, 139AD, 139CE, \"139 A.D.\", 4000BC, 4000BCE, \"4000 B.C.\" (a bare number is A.D.), -746 "
             "(astronomical: 747 B.C.), from 4299 B.C. to 2199 A.D.; 887NE, \"424 Philip\", \"9 Ptolemy III\", "
             "\"year 9 of Ptolemy III\"; ");
    year.add(eraYearExamplesText());
    text.add(wrapped("  YEAR   ", year.view(), "         ", 76));
    return text;
}
inline constexpr BuiltParagraph convertCalendars = convertCalendarsText();
inline constexpr std::string_view convertUsageTop =
    "Usage: kovra convert [--calendar=NAME] [--format=FORMAT] MONTH DAY YEAR\n"
    "       kovra convert --batch [--calendar=NAME] [--format=FORMAT]\n"
    "\n";
inline constexpr std::string_view convertCalendarsView = convertCalendars.view();
inline constexpr std::string_view convertUsageHead =
    "\n"
    "A regnal year with the default calendar is the Canon of Kings' count, in\n"
    "the wandering year, as the astronomers date; the documents of Roman Egypt\n"
    "count the emperors' years in the Alexandrian year: ask a papyrus's date\n"
    "with --calendar=alexandrian. An emperor's year read in the Canon's count\n"
    "comes with a note giving the documents' date too.\n"
    "\n"
    "The Coptic church's year is the Alexandrian year of the era of Diocletian\n"
    "(A.M.): --calendar=coptic reads and gives the same days as alexandrian,\n"
    "its text with the Coptic month names (Thout, Paopi, ... Pi Kogi Enavot).\n"
    "\n"
    "Options:\n"
    "  --batch          read lines \"MONTH DAY YEAR\" from standard input; blank\n"
    "                   lines and lines whose first non-blank is # are skipped\n";
inline constexpr std::string_view convertExamples =
    "  kovra convert Thoth 1 139AD\n"
    "  kovra convert \"II Peret (Mecheir)\" 16 \"140 A.D.\" --format=json\n"
    "  printf '# day 1 of Thoth\\n1 1 139\\n1 1 140\\n' | kovra convert --batch\n";

constexpr BuiltParagraph egyptianCalendarsText() {
    BuiltParagraph words;
    words.add("The Egyptian civil date of a Julian or proleptic Gregorian date or of a Julian Day Number, "
              "with its year in the era of Nabonassar (1 Thoth of year 1 is Julian February 26, 747 B.C.), "
              "and the day's Julian Day Number (JDN) and weekday; with --calendar, the date in the ");
    words.add(otherCalendarTitles);
    words.add(" calendar.");
    return wrapped({}, words.view(), {}, 74);
}
inline constexpr BuiltParagraph egyptianCalendars = egyptianCalendarsText();
inline constexpr std::string_view egyptianCalendarsView = egyptianCalendars.view();
inline constexpr std::string_view egyptianUsageTop =
    "Usage: kovra egyptian (--julian | --gregorian) [OPTION]... YEAR MONTH DAY\n"
    "       kovra egyptian (--jdn N | --iso DATE) [OPTION]...\n"
    "       kovra egyptian (--julian|--gregorian|--jdn|--iso) --batch [OPTION]...\n"
    "\n";
inline constexpr std::string_view egyptianUsageHead =
    "\n"
    "  YEAR   139, 139AD, 139CE, \"139 A.D.\", 4000BC, 4000BCE, \"4000 B.C.\"\n"
    "         (a bare number is A.D.), -746 (astronomical: 747 B.C.): the days\n"
    "         of the Julian years 4299 B.C. to 2199 A.D., in the Gregorian\n"
    "         calendar November 28, 4300 B.C. to January 14, 2200 A.D.\n"
    "  MONTH  1 to 12, or a name or its first three letters: July, Jul\n"
    "  DAY    a day of that month (February 29 only in a leap year)\n"
    "\n"
    "Options:\n"
    "  --julian         the date is a Julian one\n"
    "  --gregorian      the date is a proleptic Gregorian one\n"
    "  --jdn            the date is a Julian Day Number: --jdn 1772028\n"
    "  --iso            the date is an ISO 8601 Gregorian one: --iso -0746-02-18\n";
inline constexpr std::string_view egyptianUsageTail =
    "  --batch          read lines \"YEAR MONTH DAY\" from standard input; blank\n"
    "                   lines and lines whose first non-blank is # are skipped\n";
inline constexpr std::string_view egyptianExamples =
    "  kovra egyptian --gregorian 2000 Jan 1\n"
    "  kovra egyptian --julian \"747 B.C.\" February 26 --format=json\n"
    "  printf '139 7 20\\n1900 2 29\\n' | kovra egyptian --gregorian --batch\n";

inline constexpr std::string_view reignsUsageHead =
    "Usage: kovra reigns [--calendar=egyptian|alexandrian] [--format=FORMAT]\n"
    "\n"
    "Every reign of the Canon of Kings, from Nabonassar to Antoninus Pius, in\n"
    "the Canon's order: its name, its Greek name in the Canon, its first and\n"
    "last Nabonassar years, its length, the Julian date of the first 1 Thoth\n"
    "of its first year, and the names a regnal year may be given by. The Canon\n"
    "counts whole Egyptian years from 1 Thoth: the year in which a ruler\n"
    "changes goes to one of them, reigns of less than a year are left out, and\n"
    "two periods are kingless. A document's own count may differ in the year\n"
    "of an accession.\n"
    "\n"
    "With --calendar=alexandrian, the emperors of Roman Egypt, Augustus to\n"
    "Diocletian and his colleagues, as the documents count their years, in\n"
    "the Alexandrian year: year 1 from the accession, year 2 from the next\n"
    "1 Thoth; each with the Julian dates of his first day and of that 1 Thoth,\n"
    "his last year, and the names he is given by.\n"
    "\n"
    "Options:\n"
    "  --calendar=NAME  egyptian (the Canon, the default) or alexandrian\n";
inline constexpr std::string_view reignsExamples =
    "  kovra reigns\n"
    "  kovra reigns --format=csv\n"
    "  kovra reigns --calendar=alexandrian\n";

constexpr BuiltParagraph thothCalendarsText() {
    BuiltParagraph words;
    words.add("1 Thoth, the first day of the Egyptian civil year, of each year that begins within the "
              "Julian years from --from to --to: its Nabonassar year, its Julian and proleptic Gregorian "
              "dates, and its Julian Day Number. The wandering year of 365 days moves back a day against "
              "the Julian year every four years. With --calendar, the first day of that calendar's years: ");
    words.add(firstDaysText());
    words.add(". The Alexandrian 1 Thoth, the Coptic Nayrouz, is Julian August 29, or 30 before a Julian "
              "leap year.");
    return wrapped({}, words.view(), {}, 74);
}
inline constexpr BuiltParagraph thothCalendars = thothCalendarsText();
inline constexpr std::string_view thothCalendarsView = thothCalendars.view();
inline constexpr std::string_view thothUsageTop =
    "Usage: kovra thoth [--calendar=NAME] [--from YEAR] [--to YEAR] [--format=FORMAT]\n"
    "\n";
inline constexpr std::string_view thothUsageOptions = "\nOptions:\n";
inline constexpr std::string_view thothUsageHead =
    "  --from YEAR      the first Julian year (default 4299 B.C.)\n"
    "  --to YEAR        the last Julian year (default 2199 A.D.)\n";
inline constexpr std::string_view thothExamples =
    "  kovra thoth --from 136 --to 139\n"
    "  kovra thoth --from 750BC --to 740BC --format=json\n"
    "  kovra thoth --calendar=alexandrian --from 2024 --to 2026\n";

constexpr BuiltParagraph monthsNamesText() {
    BuiltParagraph words;
    words.add("Every name the commands read a month by, with its number: ");
    words.add(namesReadText());
    words.add(". A month is also read by its number, and names are read without regard to case or accents.");
    return wrapped({}, words.view(), {}, 74);
}
inline constexpr BuiltParagraph monthsNames = monthsNamesText();
inline constexpr std::string_view monthsNamesView = monthsNames.view();
inline constexpr std::string_view monthsUsageTop =
    "Usage: kovra months [--calendar=CALENDAR] [--format=FORMAT]\n"
    "\n";
inline constexpr std::string_view monthsUsageHead =
    "\n"
    "Options:\n";
inline constexpr std::string_view monthsExamples =
    "  kovra months\n"
    "  kovra months --calendar=armenian --format=json\n";

// A command's help: what it does and takes, the common options, examples.
inline constexpr std::string_view convertUsage = Joined<convertUsageTop, convertCalendarsView, convertUsageHead, calendarOption, commonOptions, convertExamples>::text;
inline constexpr std::string_view egyptianUsage = Joined<egyptianUsageTop, egyptianCalendarsView, egyptianUsageHead, calendarOption, egyptianUsageTail, commonOptions, egyptianExamples>::text;
inline constexpr std::string_view reignsUsage = Joined<reignsUsageHead, commonOptions, reignsExamples>::text;
inline constexpr std::string_view thothUsage = Joined<thothUsageTop, thothCalendarsView, thothUsageOptions, calendarOption, thothUsageHead, commonOptions, thothExamples>::text;
inline constexpr std::string_view monthsUsage = Joined<monthsUsageTop, monthsNamesView, monthsUsageHead, calendarOptionOfMonths, commonOptions, monthsExamples>::text;

inline constexpr std::string_view seeHelp = "; see 'kovra --help'";
// A date that no day of the asked year bears: a sixth added day the year
// lacks, or the Alexandrian 5 Tybi in the Julian year before a leap year.
inline constexpr std::string_view noSuchDay = "no day of that year bears this date";

}  // namespace kovra::command::texts
