// The command line's shape: which command, which options, which date words.
// The date words themselves are read later (reading/question_reader.hpp): a fault
// here is a usage error, a fault in the date a bad date.
//
// Options behave as GNU tools' do: they may stand anywhere before "--", a
// long option may be shortened to a prefix that names it alone, and --help
// or --version, wherever it stands, is done in place of everything else
// (the first of them given).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendars.hpp"
#include "writing/writers.hpp"

namespace kovra::command {

enum class Action { Help, Version, Convert, Egyptian, Reigns, Thoth, Months };

struct Invocation {
    Action action = Action::Help;
    Action topic = Action::Help;  // for Help: the command asked about (Help: the whole program)
    Format format = Format::Text;
    bool batch = false;
    calendar::CalendarId calendar = calendar::CalendarId::Julian;  // egyptian only: Julian or Gregorian
    // The calendar of the dates (--calendar), and how egyptian's day is
    // given: a Julian or Gregorian date, a day number (--jdn), an ISO date (--iso).
    calendar::CalendarId dateCalendar = calendar::CalendarId::Egyptian;
    // --calendar named it by its alias (coptic): the text gives the alias's
    // title and month names.
    bool byAlias = false;
    enum class DayGiven { Date, DayNumber, Iso } dayGiven = DayGiven::Date;
    std::vector<std::string_view> words;           // the date words, in order
    // thoth: the Julian years --from and --to, as given; none: the accepted range's ends.
    std::optional<std::string_view> from, to;
    calendar::CalendarId listed = calendar::CalendarId::Egyptian;  // months: --calendar
};

struct ParsedArguments {
    std::optional<Invocation> invocation;
    std::string error;  // the usage error, when there is no invocation
};

// Whether these arguments after the program name ask for the dialogue: none
// at all, or "--" alone.
bool startsDialogue(std::span<const std::string_view> args);

// The arguments after the program name (at least one).
ParsedArguments parseArguments(std::span<const std::string_view> args);

}  // namespace kovra::command
