// The command line's shape: which command, which options, which date words.
// The date words themselves are read later (command/date_fields.hpp): a fault
// here is a usage error, a fault in the date a bad date.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/day_number.hpp"
#include "command/writers.hpp"

namespace kovra::command {

enum class Action { Help, Version, Convert, Egyptian };

struct Invocation {
    Action action = Action::Help;
    Format format = Format::Text;
    bool batch = false;
    CalendarKind calendar = CalendarKind::Julian;  // egyptian only
    std::vector<std::string_view> words;           // the date words, in order
};

struct ParsedArguments {
    std::optional<Invocation> invocation;
    std::string error;  // the usage error, when there is no invocation
};

// The arguments after the program name (at least one).
ParsedArguments parseArguments(std::span<const std::string_view> args);

}  // namespace kovra::command
