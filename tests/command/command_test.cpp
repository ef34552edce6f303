// The command in-process: the golden cases of cases/ (the same the real
// program is checked against through pipes), the usage and date errors, the
// streams that fail, and batch input that arrives slowly or without end.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <system_error>
#include <vector>

#include "command/arguments.hpp"
#include "command/command.hpp"
#include "command/option_names.hpp"
#include "command/line_reader.hpp"

namespace kovra::command {
namespace {

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

CommandOutput run(std::vector<std::string_view> args, std::string_view input = {}) {
    return runCommandOnText(args, input);
}

TEST(Command, GoldenCases) {
    const std::filesystem::path folder = KOVRA_COMMAND_CASES;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".args") continue;
        ++count;
        const std::filesystem::path base = entry.path().parent_path() / entry.path().stem();
        std::vector<std::string> words;
        std::istringstream argsFile(fileText(entry.path()));
        for (std::string word; std::getline(argsFile, word);) words.push_back(word);
        const std::vector<std::string_view> args(words.begin(), words.end());
        auto optional = [&](const char* extension) {
            const std::filesystem::path path = base.string() + extension;
            return std::filesystem::exists(path) ? fileText(path) : std::string();
        };
        const std::string status = optional(".status");
        const CommandOutput output = runCommandOnText(args, optional(".in"));
        EXPECT_EQ(output.status, status.empty() ? 0 : std::stoi(status)) << base;
        EXPECT_EQ(output.out, optional(".out")) << base;
        EXPECT_EQ(output.err, optional(".err")) << base;
    }
    EXPECT_GT(count, 0) << "no cases in " << folder;
}

TEST(Command, ShortOptionsAreTheLongOnes) {
    EXPECT_EQ(run({"-h"}).out, run({"--help"}).out);
    EXPECT_EQ(run({"convert", "-h"}).out, run({"convert", "--help"}).out);
    EXPECT_EQ(run({"-V"}).out, run({"--version"}).out);
    EXPECT_EQ(run({"--version"}).out.substr(0, 12), "kovra 4.0.0\n");
    EXPECT_EQ(run({"convert", "1", "1", "139", "--format", "json"}).out,
              run({"convert", "--format=json", "1", "1", "139"}).out);
    EXPECT_EQ(run({"convert", "1", "1", "139", "AD"}).out, run({"convert", "1", "1", "139 A.D."}).out);
}

TEST(Command, BadArgumentsGiveOneLineAndNoOutput) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
        std::string_view message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, kUsageError, "unknown option '--frobnicate'"},
        {{"foo"}, kUsageError, "unknown command 'foo' (the commands are convert, egyptian, reigns, thoth and months)"},
        {{"--batch"}, kUsageError, "unknown option '--batch'"},
        {{"--", "--help"}, kUsageError, "unknown command '--help' (the commands are convert, egyptian, reigns, thoth and months)"},
        {{"convert", "--batch=yes"}, kUsageError, "convert: option --batch takes no value"},
        {{"convert", "--he=lp"}, kUsageError, "convert: option --help takes no value"},
        {{"convert", "--gr", "1", "1", "1"}, kUsageError, "convert: unknown option '--gr'"},
        {{"convert", "1"}, kUsageError, "convert: expected MONTH DAY YEAR, found 1 argument"},
        {{"convert", "1", "1", "139BC", "AD"}, kBadDate, "convert: year '139BC AD' has a second era, 'AD'"},
        {{"convert", "thoth", "1", "139", "bc."}, kBadDate,
         "convert: era 'bc.' is not AD, A.D., CE, C.E., BC, B.C., BCE or B.C.E."},
        {{"convert", "1", "1", "999999999"}, kBadDate, "convert: year 999999999 A.D. lies outside 4299 B.C. to 2199 A.D."},
        {{"convert", "1", "1", "9999999999"}, kBadDate,
         "convert: year 9999999999 A.D. lies outside 4299 B.C. to 2199 A.D."},
        {{"convert", "1", "1", "--", "--help"}, kBadDate,
         "convert: year '--help' is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC"},
        {{"convert"}, kUsageError, "convert: missing MONTH DAY YEAR"},
        {{"convert", "1", "1"}, kUsageError, "convert: expected MONTH DAY YEAR, found 2 arguments"},
        {{"convert", "1", "1", "1", "1"}, kUsageError, "convert: expected MONTH DAY YEAR, found 4 arguments"},
        {{"convert", "-x", "1", "1", "1"}, kUsageError, "convert: unknown option '-x'"},
        {{"convert", "--julian", "1", "1", "1"}, kUsageError, "convert: unknown option '--julian'"},
        {{"convert", "1", "1", "1", "--format"}, kUsageError,
         "convert: option --format needs a value: text, csv or json"},
        {{"convert", "1", "1", "1", "--format=xml"}, kUsageError, "convert: format 'xml' is not text, csv or json"},
        {{"convert", "--format=csv", "--format=json", "1", "1", "1"}, kUsageError,
         "convert: two different formats given"},
        {{"convert", "--batch", "1"}, kUsageError,
         "convert: --batch reads its dates from standard input; unexpected argument '1'"},
        {{"egyptian", "139", "7", "20"}, kUsageError,
         "egyptian: say which calendar the date is in: --julian or --gregorian, or give --jdn or --iso"},
        {{"egyptian", "--julian", "--gregorian", "139", "7", "20"}, kUsageError,
         "egyptian: give either --julian or --gregorian, not both"},
        {{"egyptian", "--julian", "139", "7"}, kUsageError, "egyptian: expected YEAR MONTH DAY, found 2 words"},
        {{"convert", "14", "1", "139"}, kBadDate,
         "convert: month '14' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal"},
        {{"convert", "1", "31", "139"}, kBadDate, "convert: day '31' is not a day of I Akhet (Thoth) (1 to 30)"},
        {{"convert", "13", "6", "139"}, kBadDate,
         "convert: day '6' is not a day of The 5 Epagomenal Days (1 to 5)"},
        {{"convert", "1", "1", "4300BC"}, kBadDate, "convert: year 4300 B.C. lies outside 4299 B.C. to 2199 A.D."},
        {{"convert", "1", "1", "2200"}, kBadDate, "convert: year 2200 A.D. lies outside 4299 B.C. to 2199 A.D."},
        {{"convert", "1", "1", "-5 BC"}, kBadDate,
         "convert: year '-5 BC' has a sign and an era: a year with a sign is astronomical, as ISO 8601 counts "
         "(-746 is 747 B.C.), and takes no era"},
        {{"convert", "1", "1", "5-"}, kBadDate,
         "convert: year '5-' is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC"},
        {{"convert", "1", "1", "0"}, kBadDate, "convert: year '0' is no year: 1 B.C. is followed by 1 A.D."},
        {{"egyptian", "--gregorian", "1900", "2", "29"}, kBadDate,
         "egyptian: day '29' is not a day of Gregorian February 1900 A.D. (1 to 28)"},
        {{"egyptian", "--julian", "139", "Thoth", "1"}, kBadDate,
         "egyptian: month 'Thoth' is not 1 to 12 or a month name such as July"},
    };
    for (const Case& c : cases) {
        const CommandOutput output = run(c.args);
        EXPECT_EQ(output.status, c.status) << c.message;
        EXPECT_EQ(output.out, "") << c.message;
        EXPECT_EQ(output.err, "kovra: " + std::string(c.message) + "; see 'kovra --help'\n");
    }
}

TEST(Command, HelpAndVersionWinWhereverTheyStand) {
    const std::string help = run({"--help"}).out;
    const std::string version = run({"--version"}).out;
    const std::string convertHelp = run({"convert", "--help"}).out;
    const std::string egyptianHelp = run({"egyptian", "--help"}).out;
    EXPECT_NE(convertHelp, help);
    EXPECT_NE(egyptianHelp, help);
    EXPECT_NE(convertHelp, egyptianHelp);
    struct Case {
        std::vector<std::string_view> args;
        const std::string& out;
    };
    const Case cases[] = {
        {{"convert", "--version"}, version},
        {{"egyptian", "--julian", "-V", "--help"}, version},
        {{"--help", "--version"}, help},
        {{"--version", "--help"}, version},
        {{"--help", "extra"}, help},
        {{"foo", "--help"}, help},
        {{"convert", "--frobnicate", "14", "--help"}, convertHelp},
        {{"convert", "--batch", "1", "--format=xml", "-h"}, convertHelp},
        {{"egyptian", "139", "7", "20", "--help"}, egyptianHelp},
        {{"egyptian", "--julian", "--gregorian", "-h"}, egyptianHelp},
    };
    for (const Case& c : cases) {
        const CommandOutput output = run(c.args);
        EXPECT_EQ(output.status, kNormalEnd) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(output.out, c.out) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(output.err, "") << c.args[0] << " " << c.args[1];
    }
}

TEST(Command, LongOptionsByTheirPrefixes) {
    const std::vector<std::vector<std::string_view>> same[] = {
        {{"--help"}, {"--he"}, {"--h"}},
        {{"--version"}, {"--vers"}, {"--v"}},
        {{"convert", "--format=json", "1", "1", "139"}, {"convert", "--form=json", "1", "1", "139"},
         {"convert", "--f", "json", "1", "1", "139"}},
        {{"convert", "--batch"}, {"convert", "--bat"}},
        {{"egyptian", "--gregorian", "139", "7", "20"}, {"egyptian", "--g", "139", "7", "20"}},
        {{"egyptian", "--julian", "--batch", "--format=csv"}, {"egyptian", "--jul", "--b", "--fo=csv"}},
    };
    for (const auto& group : same) {
        const CommandOutput first = run(group[0], "1 1 139\n139 7 20\n");
        for (const auto& args : group) {
            const CommandOutput output = run(args, "1 1 139\n139 7 20\n");
            EXPECT_EQ(output.out, first.out) << args[0] << " " << args.back();
            EXPECT_EQ(output.status, first.status) << args[0] << " " << args.back();
        }
    }
}

TEST(Command, OptionNamesAsGetoptLongMatchesThem) {
    const std::string_view names[] = {"batch", "bat", "format", "formula"};
    struct Case {
        std::string_view given;
        OptionMatch::Kind kind;
        std::string_view name;
        std::string_view candidates;
    };
    const Case cases[] = {
        {"batch", OptionMatch::Found, "batch", ""},
        {"bat", OptionMatch::Found, "bat", ""},  // exact beats the longer name it begins
        {"batc", OptionMatch::Found, "batch", ""},
        {"ba", OptionMatch::Ambiguous, "", "--batch, --bat"},
        {"form", OptionMatch::Ambiguous, "", "--format, --formula"},
        {"forma", OptionMatch::Found, "format", ""},
        {"f", OptionMatch::Ambiguous, "", "--format, --formula"},
        {"", OptionMatch::Unknown, "", ""},
        {"batches", OptionMatch::Unknown, "", ""},
        {"x", OptionMatch::Unknown, "", ""},
    };
    for (const Case& c : cases) {
        const OptionMatch match = matchLongOption(c.given, names);
        EXPECT_EQ(match.kind, c.kind) << c.given;
        if (c.kind == OptionMatch::Found) {
            EXPECT_EQ(match.name, c.name) << c.given;
        }
        EXPECT_EQ(match.candidates, c.candidates) << c.given;
    }
}

TEST(Command, TheDialogueIsNoArgumentOrTheEndOfOptionsAlone) {
    using Args = std::vector<std::string_view>;
    EXPECT_TRUE(startsDialogue(Args{}));
    EXPECT_TRUE(startsDialogue(Args{"--"}));
    EXPECT_FALSE(startsDialogue(Args{"--", "--"}));
    EXPECT_FALSE(startsDialogue(Args{"-"}));
    EXPECT_FALSE(startsDialogue(Args{"--", "convert"}));
    // After a leading "--" the command follows, and no option after it.
    EXPECT_EQ(run({"--", "convert", "1", "1", "139"}).out, run({"convert", "1", "1", "139"}).out);
    EXPECT_EQ(run({"--", "convert", "--help"}).status, kUsageError);
}

TEST(Command, BatchSkipsBlankAndCommentLinesAndAnswersEachOtherOnOneLine) {
    const std::string_view input =
        "# dates of the year 140\n"
        "\n"
        "   \t\n"
        "  # indented: a comment too\n"
        "#\x01 a control character in a comment\n"
        "6 16 140\n"
        "1 1 140  # no comment after a date\n"
        "5 1 140\n"
        "\n";
    const CommandOutput text = run({"convert", "--batch"}, input);
    EXPECT_EQ(text.status, kBadLines);
    const std::string january1 = run({"convert", "6", "16", "140"}).out;  // its two days on two lines
    const std::size_t firstEnd = january1.find('\n');
    EXPECT_EQ(text.out, january1.substr(0, firstEnd) + "; " + january1.substr(firstEnd + 1) +
                            "line 7: expected MONTH DAY YEAR, found 9 words: 6 words too many\n" +
                            run({"convert", "5", "1", "140"}).out);
    // CSV keeps a row per day, each with its line number.
    const CommandOutput csv = run({"convert", "--batch", "--format=csv"}, input);
    std::istringstream rows(csv.out);
    std::vector<std::string> lineColumn;
    for (std::string row; std::getline(rows, row);) lineColumn.push_back(row.substr(0, row.find(',')));
    EXPECT_EQ(lineColumn, (std::vector<std::string>{"line", "6", "6", "7", "8"}));
    // A good file that ends in blank lines is good.
    EXPECT_EQ(run({"egyptian", "--julian", "--batch"}, "# year month day\n139 7 20\n\n\n").status, kNormalEnd);
    EXPECT_EQ(run({"convert", "--batch", "--format=json"}, "\n#\n").out, "");
}

TEST(Command, TheSurroundingsShapeTheMessages) {
    const std::vector<std::string_view> batch = {"convert", "--batch"};
    const std::string_view input = "1 1 139\n1 1 \xc3\xa9\n";
    const std::string message = "line 2: year '\xc3\xa9' is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC";
    const std::string escaped = "line 2: year '\\xC3\\xA9' is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC";
    const std::string first = run({"convert", "1", "1", "139"}).out;

    const CommandOutput ascii = runCommandOnText(batch, input, {false, false});
    EXPECT_EQ(ascii.out, first + escaped + "\n");
    EXPECT_EQ(ascii.err, "kovra: " + escaped + "\n");
    const CommandOutput utf8 = runCommandOnText(batch, input, {true, false});
    EXPECT_EQ(utf8.out, first + message + "\n");
    EXPECT_EQ(utf8.err, "kovra: " + message + "\n");
    // One terminal for both streams: the answer line alone says it.
    const CommandOutput shared = runCommandOnText(batch, input, {true, true});
    EXPECT_EQ(shared.status, kBadLines);
    EXPECT_EQ(shared.out, utf8.out);
    EXPECT_EQ(shared.err, "");
    // JSON too; bytes of no character are escaped even in a UTF-8 locale.
    const std::vector<std::string_view> jsonBatch = {"convert", "--batch", "--format=json"};
    const CommandOutput json = runCommandOnText(jsonBatch, "1 1 \xc3\xa9\xff\n", {true, false});
    EXPECT_EQ(json.out, "{\"line\":1,\"error\":\"year '\xc3\xa9\\\\xFF' is not a year such as 139, 139AD, "
                        "\\\"139 A.D.\\\" or 4000BC\"}\n");
    // Arguments too: quoted as typed, or escaped.
    const std::vector<std::string_view> oneShot = {"convert", "1", "1", "\xef\xbc\x91"};
    EXPECT_EQ(runCommandOnText(oneShot, {}, {true, false}).err,
              "kovra: convert: year '\xef\xbc\x91' is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC"
              "; see 'kovra --help'\n");
}

TEST(Command, FormEntryPoints) {
    const CommandOutput text = convertOne("Thoth", "1", "139AD", "text");
    EXPECT_EQ(text.status, kNormalEnd);
    EXPECT_EQ(text.out, run({"convert", "Thoth", "1", "139AD"}).out);
    const CommandOutput json = egyptianOne("gregorian", "139", "7", "19", "json");
    EXPECT_EQ(json.out, run({"egyptian", "--gregorian", "--format=json", "139", "7", "19"}).out);
    const CommandOutput bad = convertOne("14", "1", "139", "csv");
    EXPECT_EQ(bad.status, kBadDate);
    EXPECT_EQ(bad.out, "");
    // A field that looks like an option is a date value, not an option.
    EXPECT_EQ(convertOne("--batch", "1", "139", "json").status, kBadDate);
    EXPECT_EQ(egyptianOne("roman", "139", "7", "19", "text").status, kUsageError);
    EXPECT_EQ(convertOne("1", "1", "139", "xml").status, kUsageError);
}

// --- streams that fail --------------------------------------------------------

// Input that gives its text and then fails, as a read of a directory does.
class FailingInput : public std::streambuf {
public:
    explicit FailingInput(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override { throw std::system_error(EISDIR, std::generic_category()); }

private:
    std::string text_;
};

// Output that takes `room` bytes and then fails: by a thrown reason, or by
// taking fewer bytes than it was given.
class FullOutput : public std::streambuf {
public:
    FullOutput(std::size_t room, bool throws) : room_(room), throws_(throws) {}
    std::string written;

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        const std::size_t taken = std::min(room_ - written.size(), static_cast<std::size_t>(size));
        written.append(data, taken);
        if (taken < static_cast<std::size_t>(size) && throws_) {
            throw std::system_error(ENOSPC, std::generic_category());
        }
        return static_cast<std::streamsize>(taken);
    }
    int_type overflow(int_type c) override { return traits_type::eof() == c ? 0 : traits_type::eof(); }

private:
    std::size_t room_;
    bool throws_;
};

TEST(Command, ReadErrorIsNoEndOfInput) {
    FailingInput input("1 1 139\n14 1 1\n");
    std::istream in(&input);
    std::ostringstream out;
    std::ostringstream err;
    const std::string_view args[] = {"convert", "--batch", "--format=csv"};
    EXPECT_EQ(runCommand(args, in, out, err), kReadFailed);
    // The lines read before the fault are converted and written.
    EXPECT_EQ(out.str(), run({"convert", "--batch", "--format=csv"}, "1 1 139\n14 1 1\n").out);
    EXPECT_EQ(err.str(),
              "kovra: line 2: month '14' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal\n"
              "kovra: cannot read standard input: Is a directory\n");
}

TEST(Command, AReaderThatWentAwayEndsTheRunSilently) {
    // Output that fails as a pipe without a reader does.
    class ClosedPipe : public std::streambuf {
    protected:
        std::streamsize xsputn(const char*, std::streamsize) override {
            throw std::system_error(EPIPE, std::generic_category());
        }
    };
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--help"}, {"--version"}, {"convert", "1", "1", "139"}, {"convert", "--batch"}}) {
        ClosedPipe pipe;
        std::istringstream in("1 1 139\n14 1 1\n");
        std::ostream out(&pipe);
        std::ostringstream err;
        EXPECT_EQ(runCommand(args, in, out, err), kOutputFailed) << args[0];
        EXPECT_EQ(err.str(), "") << args[0];
    }
}

TEST(Command, WriteErrorGivesItsReason) {
    for (const bool throws : {true, false}) {
        FullOutput output(100, throws);
        std::istringstream in(std::string(10000, '\n'));
        std::ostream out(&output);
        std::ostringstream err;
        const std::string_view help[] = {"--help"};
        EXPECT_EQ(runCommand(help, in, out, err), kOutputFailed);
        EXPECT_EQ(output.written.size(), 100u);
        if (throws) {
            EXPECT_EQ(err.str(), "kovra: write error: No space left on device\n");
        } else {
            EXPECT_EQ(err.str().substr(0, 20), "kovra: write error: ");
        }
    }
}

// Input that hands out one line per read and notes how much output had
// arrived by then: a batch fed by hand sees each answer before it types on.
class LineByLineInput : public std::streambuf {
public:
    LineByLineInput(std::vector<std::string> lines, const std::ostringstream& out)
        : lines_(std::move(lines)), out_(out) {}
    std::vector<std::size_t> outputSeen;

protected:
    int_type underflow() override {
        outputSeen.push_back(out_.str().size());
        if (next_ == lines_.size()) return traits_type::eof();
        current_ = lines_[next_++];
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::vector<std::string> lines_;
    std::string current_;
    std::size_t next_ = 0;
    const std::ostringstream& out_;
};

TEST(Command, BatchAnswersEachLineBeforeWaitingForTheNext) {
    std::ostringstream out;
    LineByLineInput input({"1 1 139\n", "2 1 139\n"}, out);
    std::istream in(&input);
    std::ostringstream err;
    const std::string_view args[] = {"convert", "--batch"};
    EXPECT_EQ(runCommand(args, in, out, err), kNormalEnd);
    const std::string first = run({"convert", "1", "1", "139"}).out;
    ASSERT_EQ(input.outputSeen.size(), 3u);
    EXPECT_EQ(input.outputSeen[0], 0u);
    EXPECT_EQ(input.outputSeen[1], first.size());
    EXPECT_EQ(out.str(), first + run({"convert", "2", "1", "139"}).out);
}

// An endless line of one byte, then a good line: made up as it is read.
class LongLineInput : public std::streambuf {
public:
    explicit LongLineInput(std::size_t length) : left_(length) {}

protected:
    int_type underflow() override {
        if (left_ > 0) {
            const std::size_t piece = std::min(left_, sizeof block_);
            std::fill_n(block_, piece, '7');
            left_ -= piece;
            setg(block_, block_, block_ + piece);
        } else if (!tailGiven_) {
            tailGiven_ = true;
            setg(tail_, tail_, tail_ + sizeof tail_ - 1);
        } else {
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    std::size_t left_;
    char block_[4096];
    char tail_[10] = "\n1 1 139\n";
    bool tailGiven_ = false;
};

TEST(Command, AnOverlongLineIsDroppedInBoundedMemory) {
    LongLineInput input(std::size_t{100} << 20);  // 100 MiB
    LineReader reader(input);
    std::string_view line;
    LineFault fault = LineFault::None;
    ASSERT_TRUE(reader.next(line, fault, [] {}));
    EXPECT_EQ(fault, LineFault::TooLong);
    EXPECT_TRUE(line.empty());
    ASSERT_TRUE(reader.next(line, fault, [] {}));
    EXPECT_EQ(line, "1 1 139");
    EXPECT_EQ(reader.lineNumber(), 2u);
    EXPECT_FALSE(reader.next(line, fault, [] {}));
}

TEST(Command, EveryControlCharacterAtEveryPlaceOfALine) {
    // Lines of 1 to 40 bytes; each byte but CR and LF, alone among letters,
    // at each place: found as the first control character exactly when it is
    // below 0x20 but the tab, or 0x7F. Bytes beyond ASCII pass.
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (int value = 0; value < 256; ++value) {
                if (value == '\n' || value == '\r') continue;
                std::string text(length, 'a');
                text[at] = static_cast<char>(value);
                std::stringbuf input(text + "\n");
                LineReader reader(input);
                std::string_view line;
                LineFault fault = LineFault::None;
                ASSERT_TRUE(reader.next(line, fault, [] {}));
                const bool control = (value < 0x20 && value != '\t') || value == 0x7F;
                ASSERT_EQ(fault, control ? LineFault::ControlCharacter : LineFault::None) << length << " " << at << " " << value;
                if (control) {
                    ASSERT_EQ(reader.firstControlCharacter(), value);
                }
                ASSERT_EQ(line, text);
            }
        }
    }
}

// Input handed over a few bytes at a time, so that lines run across the
// reader's refills at every place.
class PiecemealInput : public std::streambuf {
public:
    explicit PiecemealInput(std::string text) : text_(std::move(text)) {}

protected:
    int_type underflow() override {
        if (at_ == text_.size()) return traits_type::eof();
        const std::size_t piece = std::min(text_.size() - at_, 1 + next_++ % 17);
        setg(text_.data() + at_, text_.data() + at_, text_.data() + at_ + piece);
        at_ += piece;
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    std::size_t at_ = 0;
    std::size_t next_ = 0;
};

TEST(Command, LinesAcrossTheReadersRefills) {
    // Random lines of 0 to 1,100 bytes, some with a control character, ended
    // by LF, CR LF or CR, the last by nothing; each read back as a plain
    // split of the text finds it.
    std::uint64_t state = 20261225;
    const auto random = [&state](std::uint64_t below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % below;
    };
    std::string text;
    struct Expected {
        std::string line;
        LineFault fault;
    };
    std::vector<Expected> expected;
    for (int k = 0; k < 400; ++k) {
        const std::size_t length = random(8) == 0 ? 990 + random(20) : random(60);
        std::string line(length, 'x');
        for (char& c : line) c = static_cast<char>('0' + random(10));
        LineFault fault = LineFault::None;
        if (length > 0 && random(5) == 0) {
            line[random(length)] = '\x01';
            fault = LineFault::ControlCharacter;
        }
        if (length > LineReader::kMaxLineLength) fault = LineFault::TooLong;
        expected.push_back({fault == LineFault::TooLong ? std::string() : line, fault});
        text += line;
        if (k < 399) text += std::array<const char*, 3>{"\n", "\r\n", "\r"}[random(3)];
    }
    PiecemealInput input(text);
    LineReader reader(input);
    std::string_view line;
    LineFault fault = LineFault::None;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_TRUE(reader.next(line, fault, [] {})) << k;
        EXPECT_EQ(fault, expected[k].fault) << k;
        EXPECT_EQ(line, expected[k].line) << k;
    }
    EXPECT_FALSE(reader.next(line, fault, [] {}));
    EXPECT_EQ(reader.lineNumber(), expected.size());
}

TEST(Command, LineEndsOfEveryKind) {
    // LF, CR LF and CR each end a line; a last line needs no end.
    const std::string lf = run({"convert", "--batch", "--format=json"}, "1 1 139\n2 1 139\n3 1 139").out;
    EXPECT_EQ(run({"convert", "--batch", "--format=json"}, "1 1 139\r\n2 1 139\r3 1 139\n").out, lf);
    EXPECT_EQ(run({"convert", "--batch", "--format=json"}, "").out, "");
}

}  // namespace
}  // namespace kovra::command
