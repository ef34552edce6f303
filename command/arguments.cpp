#include "command/arguments.hpp"

#include <array>

#include "reading/display_text.hpp"
#include "command/option_names.hpp"

namespace kovra::command {

namespace {

std::optional<Format> formatNamed(std::string_view name) {
    if (name == "text") return Format::Text;
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    return std::nullopt;
}

// The long options each place knows, without their "--".
constexpr std::array<std::string_view, 2> programOptions = {"help", "version"};
constexpr std::array<std::string_view, 5> convertOptions = {"batch", "calendar", "format", "help", "version"};
constexpr std::array<std::string_view, 9> egyptianOptions = {"batch", "calendar", "format", "gregorian", "help",
                                                             "iso", "jdn", "julian", "version"};

// The calendars whose dates the commands read and give, by a name or a
// prefix that names one alone (--calendar=arm): the table's date calendars,
// not the Julian and Gregorian ones, which are egyptian's --julian and --gregorian.
constexpr std::size_t dateCalendarCount = [] {
    std::size_t count = 0;
    for (const calendar::CalendarInfo& info : calendar::calendars) count += calendar::isDateCalendar(info) ? 1 : 0;
    return count;
}();
constexpr auto dateCalendars = [] {
    std::array<std::string_view, dateCalendarCount> names{};
    std::size_t k = 0;
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (calendar::isDateCalendar(info)) names[k++] = info.name;
    }
    return names;
}();

// The values --calendar takes: the names, then the aliases ("coptic").
constexpr std::size_t dateCalendarAliasCount = [] {
    std::size_t count = 0;
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        count += calendar::isDateCalendar(info) && !info.alias.empty() ? 1 : 0;
    }
    return count;
}();
constexpr auto dateCalendarValues = [] {
    std::array<std::string_view, dateCalendarCount + dateCalendarAliasCount> values{};
    std::size_t k = 0;
    for (const std::string_view name : dateCalendars) values[k++] = name;
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (calendar::isDateCalendar(info) && !info.alias.empty()) values[k++] = info.alias;
    }
    return values;
}();

// "egyptian, alexandrian or armenian"
std::string dateCalendarChoices() {
    std::string choices;
    for (std::size_t k = 0; k < dateCalendarCount; ++k) {
        if (k > 0) choices += k + 1 == dateCalendarCount ? " or " : ", ";
        choices += dateCalendars[k];
    }
    return choices;
}

constexpr std::array<std::string_view, 4> reignsOptions = {"calendar", "format", "help", "version"};
constexpr std::array<std::string_view, 6> thothOptions = {"calendar", "format", "from", "help", "to", "version"};
constexpr std::array<std::string_view, 4> monthsOptions = {"calendar", "format", "help", "version"};

std::span<const std::string_view> optionsOf(std::optional<Action> command) {
    if (!command) return programOptions;
    switch (*command) {
    case Action::Convert: return convertOptions;
    case Action::Egyptian: return egyptianOptions;
    case Action::Reigns: return reignsOptions;
    case Action::Thoth: return thothOptions;
    case Action::Months: return monthsOptions;
    default: return programOptions;
    }
}

// The commands by name, and the prefix of their messages.
struct CommandName {
    std::string_view name;
    Action action;
};
constexpr CommandName commandNames[] = {{"convert", Action::Convert}, {"egyptian", Action::Egyptian},
                                        {"reigns", Action::Reigns},   {"thoth", Action::Thoth},
                                        {"months", Action::Months}};

// The options that take a value, after "=" or as the next argument.
bool takesValue(std::string_view name) {
    return name == "format" || name == "from" || name == "to" || name == "calendar";
}

// "--" and a name, or "-" and a letter. A lone "-", and "-5" or "-1E3", are
// words: years and days are written that way.
bool looksLikeOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char c = arg[1];
    return c == '-' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool startsDialogue(std::span<const std::string_view> args) {
    return args.empty() || (args.size() == 1 && args[0] == "--");
}

ParsedArguments parseArguments(std::span<const std::string_view> args) {
    std::size_t i = 0;
    bool optionsEnded = false;
    if (!args.empty() && args[0] == "--") {  // the command itself after "--": nothing after it is an option
        optionsEnded = true;
        ++i;
    }
    if (i == args.size()) return {std::nullopt, "no command given"};

    std::optional<Action> command;
    std::string prefix;
    for (const CommandName& known : commandNames) {
        if (args[i] == known.name) {
            command = known.action;
            prefix = std::string(known.name) + ": ";
        }
    }
    if (command) ++i;

    Invocation invocation;
    std::optional<Action> helpOrVersion;
    std::string error;  // the first fault; reported unless --help or --version is given
    const auto fault = [&error, &prefix](const std::string& message) {
        if (error.empty()) error = prefix + message;
    };
    bool formatGiven = false;
    bool calendarGiven = false;
    bool dateCalendarGiven = false;

    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !looksLikeOption(arg)) {
            if (command) {
                invocation.words.push_back(arg);
            } else {
                fault("unknown command " + quotedText(arg) +
                      " (the commands are convert, egyptian, reigns, thoth and months)");
            }
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name;
        std::optional<std::string_view> value;  // given with "=" in the same argument
        if (arg[1] == '-') {
            std::string_view given = arg.substr(2);
            if (const std::size_t equals = given.find('='); equals != std::string_view::npos) {
                value = given.substr(equals + 1);
                given = given.substr(0, equals);
            }
            const OptionMatch match = matchLongOption(given, optionsOf(command));
            if (match.kind == OptionMatch::Ambiguous) {
                fault("option '--" + std::string(given) + "' is ambiguous: " + match.candidates);
                continue;
            }
            if (match.kind == OptionMatch::Unknown) {
                fault("unknown option " + quotedText(arg));
                continue;
            }
            name = match.name;
        } else if (arg == "-h") {
            name = "help";
        } else if (arg == "-V") {
            name = "version";
        } else {
            fault("unknown option " + quotedText(arg));
            continue;
        }

        if (name == "jdn" || name == "iso") {
            // --jdn N, --iso DATE: the form of egyptian's date, the date its word.
            const auto given = name == "jdn" ? Invocation::DayGiven::DayNumber : Invocation::DayGiven::Iso;
            if (calendarGiven && invocation.dayGiven != given) {
                fault("give one of --julian, --gregorian, --jdn and --iso");
            } else {
                invocation.dayGiven = given;
                calendarGiven = true;
            }
            if (value) invocation.words.push_back(*value);
            continue;
        }
        if (name == "calendar") {
            if (!value) {
                if (i + 1 == args.size()) {
                    fault("option --calendar needs a value: " + dateCalendarChoices());
                    continue;
                }
                value = args[++i];
            }
            const OptionMatch calendarMatch = matchValue(*value, dateCalendarValues);
            if (calendarMatch.kind == OptionMatch::Ambiguous) {
                fault("calendar " + quotedText(*value) + " is ambiguous: " + calendarMatch.candidates);
                continue;
            }
            if (calendarMatch.kind == OptionMatch::Unknown) {
                fault("calendar " + quotedText(*value) + " is not " + dateCalendarChoices());
                continue;
            }
            const calendar::CalendarId id = *calendar::calendarNamed(calendarMatch.name);
            if (dateCalendarGiven && id != invocation.dateCalendar) {
                fault("two different calendars given");
            } else {
                invocation.dateCalendar = id;
                invocation.listed = id;
                invocation.byAlias = calendarMatch.name == calendar::calendarInfo(id).alias;
                dateCalendarGiven = true;
            }
            continue;
        }

        if (!takesValue(name) && value) {
            fault("option --" + std::string(name) + " takes no value");
        } else if (takesValue(name) && name != "format" && !value && i + 1 == args.size()) {
            fault("option --" + std::string(name) + " needs a value");
        } else if (name == "from" || name == "to") {
            (name == "from" ? invocation.from : invocation.to) = value ? *value : args[++i];
        } else if (name == "help" || name == "version") {
            if (!helpOrVersion) helpOrVersion = name == "help" ? Action::Help : Action::Version;
        } else if (name == "batch") {
            invocation.batch = true;
        } else if (name == "format") {
            if (!value) {
                if (i + 1 == args.size()) {
                    fault("option --format needs a value: text, csv or json");
                    continue;
                }
                value = args[++i];
            }
            const std::optional<Format> format = formatNamed(*value);
            if (!format) {
                fault("format " + quotedText(*value) + " is not text, csv or json");
            } else if (formatGiven && *format != invocation.format) {
                fault("two different formats given");
            } else {
                invocation.format = *format;
                formatGiven = true;
            }
        } else {  // julian or gregorian, which only egyptian knows
            const calendar::CalendarId kind =
                name == "julian" ? calendar::CalendarId::Julian : calendar::CalendarId::Gregorian;
            if (calendarGiven && invocation.dayGiven != Invocation::DayGiven::Date) {
                fault("give one of --julian, --gregorian, --jdn and --iso");
            } else if (calendarGiven && kind != invocation.calendar) {
                fault("give either --julian or --gregorian, not both");
            } else {
                invocation.calendar = kind;
                calendarGiven = true;
            }
        }
    }

    if (helpOrVersion) {
        Invocation asked;
        asked.action = *helpOrVersion;
        asked.topic = command.value_or(Action::Help);
        return {asked, {}};
    }
    if (!error.empty()) return {std::nullopt, error};
    if (!command) return {std::nullopt, "no command given"};
    invocation.action = *command;
    if (invocation.action == Action::Reigns || invocation.action == Action::Thoth ||
        invocation.action == Action::Months) {
        if (!invocation.words.empty()) {
            return {std::nullopt, prefix + "unexpected argument " + quotedText(invocation.words.front())};
        }
        return {invocation, {}};
    }
    if (invocation.action == Action::Egyptian && !calendarGiven) {
        return {std::nullopt, prefix + "say which calendar the date is in: --julian or --gregorian, or give --jdn or --iso"};
    }
    if (invocation.batch) {
        if (!invocation.words.empty()) {
            return {std::nullopt, prefix + "--batch reads its dates from standard input; unexpected argument " +
                                      quotedText(invocation.words.front())};
        }
        return {invocation, {}};
    }
    if (invocation.words.empty()) {
        const Invocation::DayGiven given = invocation.dayGiven;
        return {std::nullopt, prefix + (invocation.action == Action::Convert       ? "missing MONTH DAY YEAR"
                                        : given == Invocation::DayGiven::DayNumber ? "missing the day number"
                                        : given == Invocation::DayGiven::Iso       ? "missing the ISO date"
                                                                                   : "missing YEAR MONTH DAY")};
    }
    return {invocation, {}};
}

}  // namespace kovra::command
