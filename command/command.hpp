// The command line beside the dialogue: kovra --help, --version, convert and
// egyptian, one date from the arguments or many from standard input.
//
// Everything runs on the streams it is given and keeps no state between
// calls, so tests and the web page drive it with strings. No exception
// leaves these functions.
#pragma once

#include <cstddef>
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

// A run's standard streams where no iostream carries them (the web page,
// which so links none of their machinery). A failure to read or write
// throws std::system_error, its code the reason, as a stream buffer does.
class Channels {
public:
    virtual ~Channels() = default;
    // Standard output: takes all of `bytes`.
    virtual void write(std::string_view bytes) = 0;
    // Hands on what was written.
    virtual void flush() = 0;
    // A line for standard error; one that cannot be written is lost, as on a stream.
    virtual void note(std::string_view line) = 0;
    // Standard input, read by --batch alone: the count of bytes at hand
    // without waiting (0 when the next must be waited for); a wait for the
    // next byte, false at the end; up to `size` bytes of those at hand.
    virtual std::size_t ready() = 0;
    virtual bool waitForByte() = 0;
    virtual std::size_t take(char* into, std::size_t size) = 0;
};

// runCommand on channels.
int runCommand(std::span<const std::string_view> args, Channels& channels,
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
