#include "command/arguments.hpp"

#include "command/date_fields.hpp"

namespace kovra::command {

namespace {

ParsedArguments usageError(std::string message) { return {std::nullopt, std::move(message)}; }

std::optional<Format> formatNamed(std::string_view name) {
    if (name == "text") return Format::Text;
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    return std::nullopt;
}

bool isHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }
bool isVersion(std::string_view arg) { return arg == "--version" || arg == "-V"; }

}  // namespace

ParsedArguments parseArguments(std::span<const std::string_view> args) {
    if (args.empty()) return usageError("no command given");
    const std::string_view command = args[0];
    Invocation invocation;
    if (isHelp(command) || isVersion(command)) {
        if (args.size() > 1) return usageError("unexpected argument " + quotedText(args[1]) + " after " + std::string(command));
        invocation.action = isHelp(command) ? Action::Help : Action::Version;
        return {invocation, {}};
    }
    if (command == "convert") {
        invocation.action = Action::Convert;
    } else if (command == "egyptian") {
        invocation.action = Action::Egyptian;
    } else if (command.starts_with("-")) {
        return usageError("unknown option " + quotedText(command));
    } else {
        return usageError("unknown command " + quotedText(command) + " (the commands are convert and egyptian)");
    }

    const std::string prefix = std::string(command) + ": ";
    bool formatGiven = false;
    bool calendarGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" or anything after "--" is a date word; so is every
        // argument that does not begin with "--" or a short option letter.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' ||
            (arg[1] != '-' && (arg[1] < 'A' || (arg[1] > 'Z' && arg[1] < 'a') || arg[1] > 'z'))) {
            invocation.words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (isHelp(arg)) {
            return {Invocation{Action::Help, Format::Text, false, CalendarKind::Julian, {}}, {}};
        } else if (arg == "--batch") {
            invocation.batch = true;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            std::string_view name;
            if (arg == "--format") {
                if (i + 1 == args.size()) return usageError(prefix + "option --format needs a value: text, csv or json");
                name = args[++i];
            } else {
                name = arg.substr(9);
            }
            const std::optional<Format> format = formatNamed(name);
            if (!format) return usageError(prefix + "format " + quotedText(name) + " is not text, csv or json");
            if (formatGiven && *format != invocation.format) return usageError(prefix + "two different formats given");
            invocation.format = *format;
            formatGiven = true;
        } else if (invocation.action == Action::Egyptian && (arg == "--julian" || arg == "--gregorian")) {
            const CalendarKind kind = arg == "--julian" ? CalendarKind::Julian : CalendarKind::Gregorian;
            if (calendarGiven && kind != invocation.calendar) {
                return usageError(prefix + "give either --julian or --gregorian, not both");
            }
            invocation.calendar = kind;
            calendarGiven = true;
        } else {
            return usageError(prefix + "unknown option " + quotedText(arg));
        }
    }

    if (invocation.action == Action::Egyptian && !calendarGiven) {
        return usageError(prefix + "say which calendar the date is in: --julian or --gregorian");
    }
    if (invocation.batch) {
        if (!invocation.words.empty()) {
            return usageError(prefix + "--batch reads its dates from standard input; unexpected argument " +
                              quotedText(invocation.words.front()));
        }
        return {invocation, {}};
    }
    if (invocation.words.empty()) {
        return usageError(prefix + (invocation.action == Action::Convert ? "missing MONTH DAY YEAR"
                                                                          : "missing YEAR MONTH DAY"));
    }
    return {invocation, {}};
}

}  // namespace kovra::command
