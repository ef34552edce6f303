// The command line beside the dialogue: kovra --help, --version, convert and
// egyptian, one date from the arguments or many from standard input.
//
// Everything runs on the streams it is given and keeps no state between
// calls, so tests and the web page drive it with strings. No exception
// leaves these functions.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "common/exit_status.hpp"

namespace kovra::command {

// What the command knows of where its text goes.
struct Surroundings {
    // The locale's character set is UTF-8: a user's text in a message shows
    // as typed where it is well-formed, not as \xNN escapes.
    bool utf8Locale = false;
    // Standard output and standard error are one terminal: a bad batch
    // line's error shows once, on its answer line, without the note.
    bool errorsShareTerminal = false;
};

// `args` are the arguments after the program name (at least one). Errors go
// to `err` as lines "kovra: ...". Standard input is read only by --batch.
// A read or write failure is reported when the stream buffer throws a
// std::system_error (its code gives the reason) or, for output, when it
// takes fewer bytes than it was given; a reader that went away (EPIPE) ends
// the run with kOutputFailed and no line.
int runCommand(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err,
               const Surroundings& surroundings = {}) noexcept;

// One run on strings: what standard output and standard error received.
struct CommandOutput {
    int status = kNormalEnd;
    std::string out;
    std::string err;
};
CommandOutput runCommandOnText(std::span<const std::string_view> args, std::string_view input = {},
                               const Surroundings& surroundings = {}) noexcept;

// The one-shot conversions as a form asks for them; format is "text", "csv"
// or "json", calendar "julian" or "gregorian".
CommandOutput convertOne(std::string_view month, std::string_view day, std::string_view year,
                         std::string_view format) noexcept;
CommandOutput egyptianOne(std::string_view calendar, std::string_view year, std::string_view month,
                          std::string_view day, std::string_view format) noexcept;

}  // namespace kovra::command
