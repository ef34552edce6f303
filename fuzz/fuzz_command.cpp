// The command line on arbitrary bytes: the argument parser and the batch-line
// parser, in-process, on strings.
//
// The first byte chooses. Below 0x80 the rest are arguments, split at NUL
// bytes; otherwise the rest is the standard input of one of the batch
// commands, the low bits of the first byte choosing it: bits 0 and 1 the
// format (text, CSV, JSON), bits 2 to 4 the command (convert; egyptian
// --julian, --gregorian, --jdn, --iso), bits 5 and 6 the calendar of the
// dates (none given, --calendar=alexandrian, armenian, egyptian).
//
// - Arguments: status 0 writes something to standard output ending in a line
//   end and nothing to standard error; any other status is one of the usage
//   or date statuses, with standard output empty and exactly one line on
//   standard error, "kovra: ...; see 'kovra --help'". thoth's table in text
//   has one line per Egyptian year, the years in a row, 365 days apart.
// - Batch: exactly one JSON object or text line per input line that is not
//   blank or a comment (LF, CR and CR LF end a line, the last needs none;
//   a January 1 that comes round on December 31 gives its two days on one
//   text line), and in CSV one header line and
//   one or two rows per input line (two only for a January 1 that comes
//   round on December 31); one line on standard error per bad line; status 0
//   when none was bad, 7 otherwise.
// - Standard output holds printable UTF-8 and line ends only.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "command/arguments.hpp"
#include "command/command.hpp"
#include "fuzz_check.hpp"

namespace {

using kovra::fuzz::require;
using namespace kovra::command;
using kovra::kBadDate;
using kovra::kBadLines;
using kovra::kNormalEnd;
using kovra::kUsageError;

std::size_t countOf(std::string_view text, char c) {
    std::size_t n = 0;
    for (const char x : text) n += x == c;
    return n;
}

// Lines as the batch reads them (LF, CR and CR LF end a line), less those it
// skips: blanks only, or a comment whose first character that is no blank
// is '#'. A line too long to keep is never skipped.
bool isSkippedLine(std::string_view line) {
    if (line.size() > 1000) return false;
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

std::size_t inputLines(std::string_view input) {
    std::size_t lines = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size(); ++i) {
        const bool end = i == input.size();
        if (!end && input[i] != '\n' && input[i] != '\r') continue;
        if (!(end && start == i)) lines += isSkippedLine(input.substr(start, i - start)) ? 0 : 1;
        if (!end && input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

// Well-formed UTF-8 (the names of the listings are written as they are
// spelled, in every locale) with no control character but the line ends.
bool printableLines(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 || byte == 0x7F) && byte != '\n' && byte != '\r') return false;
            ++i;
            continue;
        }
        // The length of the sequence and the least code point it may hold
        // (shorter forms are overlong).
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        if (length == 0 || byte > 0xF4 || i + length > text.size()) return false;
        char32_t code = byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code >= 0x80 && code < 0xA0) return false;  // C1 controls
        i += length;
    }
    return true;
}

// thoth's table in text: one line per Egyptian year, the years in a row and
// each 1 Thoth 365 days after the one before.
void checkFirstDaysOfThoth(const std::vector<std::string_view>& args, std::string_view out, std::string_view data) {
    const ParsedArguments parsed = parseArguments(args);
    if (!parsed.invocation || parsed.invocation->action != Action::Thoth ||
        parsed.invocation->format != Format::Text) {
        return;
    }
    long long year = 0, day = 0;
    bool first = true;
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find('\n', start);
        const std::string line(out.substr(start, end - start));
        start = end + 1;
        long long y = 0, d = 0;
        const std::size_t jdn = line.rfind("(JDN ");
        require(std::sscanf(line.c_str(), "Egyptian year %lld: 1 Thoth =", &y) == 1 && jdn != std::string::npos &&
                    std::sscanf(line.c_str() + jdn, "(JDN %lld)", &d) == 1,
                "a line of thoth names its year and its day number", data);
        require(first || (y == year + 1 && d == day + 365), "thoth's years follow in a row, 365 days apart", data);
        year = y;
        day = d;
        first = false;
    }
}

void checkArguments(std::string_view data) {
    std::vector<std::string_view> args;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= data.size(); ++i) {
        if (i == data.size() || data[i] == '\0') {
            args.push_back(data.substr(start, i - start));
            start = i + 1;
        }
    }
    // A batch command would read standard input: give it one line.
    const CommandOutput output = runCommandOnText(args, "1 1 139\n");
    require(printableLines(output.out), "standard output is printable UTF-8 and line ends", data);
    if (output.status == kNormalEnd) {
        require(!output.out.empty() && output.out.back() == '\n', "a success ends in a line end", data);
        require(output.err.empty(), "a success writes nothing on standard error", data);
        checkFirstDaysOfThoth(args, output.out, data);
        return;
    }
    if (output.status == kBadLines) return;  // a batch command: its line was good, so never
    require(output.status == kUsageError || output.status == kBadDate, "a usage or date status", data);
    require(output.out.empty(), "a bad argument leaves standard output empty", data);
    const std::string_view err = output.err;
    require(err.starts_with("kovra: ") && err.ends_with("; see 'kovra --help'\n") && countOf(err, '\n') == 1,
            "one line on standard error that points to --help", data);
}

void checkBatch(std::uint8_t choice, std::string_view input) {
    const std::string_view formats[] = {"--format=text", "--format=csv", "--format=json"};
    const std::string_view format = formats[(choice & 3) % 3];
    const std::string_view commands[][2] = {{"convert", "--batch"},    {"egyptian", "--julian"},
                                            {"egyptian", "--gregorian"}, {"egyptian", "--jdn"},
                                            {"egyptian", "--iso"}};
    const std::string_view* command = commands[((choice >> 2) & 7) % 5];
    std::vector<std::string_view> args = {command[0], "--batch", format};
    if (command[1] != "--batch") args.push_back(command[1]);
    const std::string_view calendars[] = {"--calendar=alexandrian", "--calendar=armenian", "--calendar=egyptian"};
    if (const int c = (choice >> 5) & 3; c != 0) args.push_back(calendars[c - 1]);
    const CommandOutput output = runCommandOnText(args, input);
    const std::size_t lines = inputLines(input);
    const std::size_t bad = countOf(output.err, '\n');
    require(output.status == (bad == 0 ? kNormalEnd : kBadLines), "the status says whether a line was bad", input);
    require(printableLines(output.out), "standard output is printable UTF-8 and line ends", input);
    require(bad <= lines, "at most one error line per input line", input);
    const std::size_t outLines = countOf(output.out, '\n');
    if (format == "--format=csv") {
        const std::size_t rows = outLines - 1;
        require(outLines >= 1 && rows >= lines && rows <= 2 * lines, "a header and a row or two per line", input);
        require(countOf(output.out, '\r') == outLines, "CSV lines end in CR LF", input);
    } else if (args[0] == "convert") {
        // Text writes a line per day, JSON an object per input line.
        if (format == "--format=json") {
            require(outLines == lines, "one JSON object per input line", input);
        } else {
            require(outLines == lines, "one text line per input line", input);
        }
    } else {
        require(outLines == lines, "one output line per input line", input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] < 0x80) {
        checkArguments(rest);
    } else {
        checkBatch(data[0], rest);
    }
    return 0;
}
