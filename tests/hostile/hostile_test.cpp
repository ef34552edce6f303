// The built program against hostile input: lines of any length, random and
// control bytes, floods of rejected answers, missing or broken standard
// streams, and answers of extreme magnitude. Every run is checked for the
// same things besides its own outcome: it ends within the hang guard, by
// itself and not by a signal; its standard output holds only line ends and
// printable ASCII, in lines of at most 80 characters; the end of the output
// fits the exit status; and its peak memory stays within a small margin of a
// short ordinary session.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "child_run.hpp"
#include "common/notes.hpp"
#include "dialogue/texts.hpp"

namespace kovra::hostile {
namespace {

using namespace std::string_literals;

constexpr std::chrono::milliseconds kHangGuard{20'000};

constexpr std::string_view kMonthPrompt = texts::monthPrompt;
constexpr std::string_view kDayPrompt = texts::dayPrompt;
constexpr std::string_view kBcPrompt = texts::bcPrompt;
constexpr std::string_view kAdPrompt = texts::adPrompt;
constexpr std::string_view kRepeatPrompt = texts::repeatQuestion;
constexpr std::string_view kYearInstruction = texts::yearInstruction;
constexpr std::string_view kIllegalEntry = texts::illegalEntry;
const std::string kLastFarewellLine = std::string(texts::farewell.back()) + std::string(texts::contact) + "\n";
const std::string kInputEndedNote = std::string(notes::programPrefix) + std::string(texts::inputEndedNote) + "\n";
const std::string kReadErrorNote = std::string(notes::programPrefix) + std::string(notes::readError) + ": ";
const std::string kWriteErrorNote = std::string(notes::programPrefix) + std::string(notes::writeError) + ": ";

// The sample conversion: month 1, day 1, A.D. 139, and its report.
const std::string kSampleSession = "1\n1\n0\n139\nn\n";
const std::string kSampleReport =
    "Egyptian Civil date I Akhet (Thoth), day 1 , Julian year  139 A.D. \n"
    "is Julian date July 20 , 139 A.D. (Gregorian: July 19 , 139 A.D.)\n";
// Restarts for ever, so only a broken output can end the run.
const std::string kRestartingConversion = "1\n1\n0\n139\ny\n";

#ifdef __has_feature
#if __has_feature(address_sanitizer)
#define KOVRA_HOSTILE_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KOVRA_HOSTILE_SANITIZED)
#define KOVRA_HOSTILE_SANITIZED 1
#endif
// A long line or a flood of answers may cost this much more memory than a
// short session: the allocator's bookkeeping, nothing that grows with the
// input. Under AddressSanitizer freed answer lines wait in its quarantine
// for a while, so the margin is wider there.
#ifdef KOVRA_HOSTILE_SANITIZED
// The instrumented program reads about four times more slowly.
constexpr std::size_t kLongestLine = std::size_t{100} << 20;
constexpr long kMemoryMarginKilobytes = 2048;
#else
constexpr std::size_t kLongestLine = std::size_t{1} << 30;
constexpr long kMemoryMarginKilobytes = 1024;
#endif

// ---------------------------------------------------------------------------
// Inputs

// Runs of a unit repeated `count` times, one after the other; a count of
// kEndless never ends. Handed out in pieces of about a megabyte.
struct Run {
    std::string unit;
    std::uint64_t count = 1;
};
constexpr std::uint64_t kEndless = UINT64_MAX;

Input generated(std::vector<Run> runs) {
    struct State {
        std::vector<Run> runs;
        std::size_t index = 0;
        std::uint64_t done = 0;
    };
    auto state = std::make_shared<State>(State{std::move(runs)});
    return {Input::Kind::Generated, [state](std::string& chunk) {
                chunk.clear();
                while (state->index < state->runs.size() && chunk.size() < (std::size_t{1} << 20)) {
                    Run& run = state->runs[state->index];
                    if (state->done == run.count || run.unit.empty()) {
                        ++state->index;
                        state->done = 0;
                        continue;
                    }
                    chunk += run.unit;
                    ++state->done;
                }
                return !chunk.empty();
            }};
}

Input script(std::string bytes) { return generated({{std::move(bytes), 1}}); }

// `size` random bytes, every value equally likely.
Input randomBytes(std::uint32_t seed, std::size_t size) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return script(std::move(bytes));
}

// About `size` bytes of random answer lines, some of which pass the checks:
// small numbers, number syntax of every kind, repeat answers, stray bytes,
// and line ends of all three kinds.
Input randomAnswers(std::uint32_t seed, std::size_t size) {
    std::mt19937 random(seed);
    const auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
    constexpr std::string_view syntax = "0123456789012345678901234567890123456789+-.eEdD&HhOoBb \t";
    constexpr std::string_view repeats[] = {"y", "Y", " y", "\"y\"", "y,no", "\"Y"};
    constexpr std::string_view lineEnds[] = {"\n", "\r\n", "\r"};
    std::string bytes;
    while (bytes.size() < size) {
        const unsigned kind = random() % 20;
        if (kind < 5) {
            bytes += repeats[random() % std::size(repeats)];
        } else if (kind < 9) {
            bytes += std::to_string(static_cast<int>(random() % 45) - 4);
        } else if (kind < 18) {
            for (unsigned n = random() % 10; n > 0; --n) bytes += pick(syntax);
        } else {
            for (unsigned n = random() % 40; n > 0; --n) {
                const char c = static_cast<char>(random() & 0xFF);
                if (c != '\n' && c != '\r') bytes += c;
            }
        }
        bytes += lineEnds[random() % std::size(lineEnds)];
    }
    return script(std::move(bytes));
}

// ---------------------------------------------------------------------------
// Checks that hold for every run

RunResult runKovra(Input input, Output output = {}) {
    return runChild(KOVRA_BOUNDED_RUN, KOVRA_BINARY, std::move(input), output, kHangGuard);
}

long baselinePeakKilobytes() {
    static const long peak = [] {
        const RunResult r = runKovra(script(kSampleSession));
        EXPECT_EQ(r.exitStatus, 0) << "the ordinary session failed";
        return r.peakKilobytes;
    }();
    return peak;
}

std::size_t countLines(std::string_view text, std::string_view line) {
    std::size_t count = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (text.substr(start, end - start) == line) ++count;
        start = end + 1;
    }
    return count;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The screen text with the console's own line ends removed, so that an answer
// echoed across several 80-column lines reads as one.
std::string unwrapped(std::string_view text) {
    std::string joined;
    for (const char c : text) {
        if (c != '\n') joined += c;
    }
    return joined;
}

void expectScreenSafe(const RunResult& r) {
    std::size_t column = 0;
    for (std::size_t i = 0; i < r.out.size(); ++i) {
        const auto c = static_cast<unsigned char>(r.out[i]);
        if (c == '\n') {
            column = 0;
            continue;
        }
        if (c < 32 || c > 126) {
            ADD_FAILURE() << "byte " << int{c} << " reached standard output at offset " << i;
            return;
        }
        if (++column > 80) {
            ADD_FAILURE() << "an output line runs past column 80 at offset " << i;
            return;
        }
    }
}

// What the output ends with follows from how the run ended.
void expectEndingFitsStatus(const RunResult& r) {
    switch (r.exitStatus) {
        case 0:
            EXPECT_TRUE(endsWith(r.out, kLastFarewellLine)) << "a normal end without the farewell";
            EXPECT_EQ(r.err, "");
            break;
        case 1: {
            constexpr std::string_view stop = "\n\nError 6 at pgm-ctr: ";
            const std::size_t at = r.out.rfind(stop);
            ASSERT_NE(at, std::string::npos) << "status 1 without the error stop";
            const std::string place = r.out.substr(at + stop.size());
            EXPECT_TRUE(place == "10" || place == "20" || place == "30" || place == "40" || place == "50")
                << "the error stop ends in \"" << place << "\"";
            EXPECT_EQ(r.err, "");
            break;
        }
        case 2:
            EXPECT_TRUE(endsWith(r.out, "\n"));
            EXPECT_EQ(r.err, kInputEndedNote);
            break;
        case 3:
            // A reader that went away is no fault to report; any other
            // failed write says why.
            EXPECT_TRUE(r.err.empty() || (r.err.starts_with(kWriteErrorNote) && endsWith(r.err, "\n"))) << r.err;
            break;
        case 4:
            EXPECT_TRUE(endsWith(r.out, "\n"));
            EXPECT_TRUE(r.err.starts_with(kReadErrorNote)) << r.err;
            break;
        default:
            ADD_FAILURE() << "exit status " << r.exitStatus;
    }
}

void expectOrderlyEnd(const RunResult& r) {
    EXPECT_FALSE(r.timedOut) << "still running after " << kHangGuard.count() << " ms";
    EXPECT_EQ(r.signal, 0) << "ended by signal " << r.signal;
    EXPECT_LT(r.outBytes, kCaptureLimit) << "output without bound";
    EXPECT_LE(r.peakKilobytes, baselinePeakKilobytes() + kMemoryMarginKilobytes)
        << "peak memory " << r.peakKilobytes << " KB, a short session needs " << baselinePeakKilobytes() << " KB";
    std::cout << "peak " << r.peakKilobytes << " KB (short session " << baselinePeakKilobytes() << " KB), "
              << r.seconds << " s, status " << r.exitStatus << ", " << r.outBytes << " bytes written\n";
}

void expectSound(const RunResult& r) {
    expectOrderlyEnd(r);
    expectScreenSafe(r);
    expectEndingFitsStatus(r);
}

// ---------------------------------------------------------------------------
// Lines of any length: only the first 255 characters are kept and echoed,
// the rest of the line is read and dropped, and memory does not grow.

TEST(HostileLongLines, TenMegabyteLineThenAnOrdinarySession) {
    const RunResult r = runKovra(generated({{"a", 10u << 20}, {"\n" + kSampleSession, 1}}));
    expectSound(r);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_NE(unwrapped(r.out).find(std::string(kMonthPrompt) + std::string(255, 'a') + std::string(kIllegalEntry)),
              std::string::npos);
    EXPECT_NE(r.out.find(kSampleReport), std::string::npos);
}

TEST(HostileLongLines, LongestLineWithoutLineEnd) {
    std::cout << "line of " << (kLongestLine >> 20) << " MiB\n";
    const RunResult r = runKovra(generated({{std::string(1 << 16, 'a'), kLongestLine >> 16}}));
    expectSound(r);
    // The unended line is one answer (0: rejected); then the input is over.
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_TRUE(endsWith(unwrapped(r.out), std::string(kMonthPrompt) + std::string(255, 'a') +
                                               std::string(kIllegalEntry) + std::string(kMonthPrompt)));
}

// ---------------------------------------------------------------------------
// Bytes that are no answers: every one of them is echoed as one blank, and
// the session they are mixed into converts as usual.

struct ByteCase {
    const char* name;
    std::string input;
    std::vector<std::string> echoedLines;  // as they must stand in the output
    std::size_t illegalEntries;
};
// The name alone, so that the test names stay short.
void PrintTo(const ByteCase& c, std::ostream* out) { *out << c.name; }

class HostileBytes : public testing::TestWithParam<ByteCase> {};

TEST_P(HostileBytes, EchoedAsBlanksAndTheSessionConverts) {
    const ByteCase& c = GetParam();
    const RunResult r = runKovra(script(c.input));
    expectSound(r);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_NE(r.out.find(kSampleReport), std::string::npos);
    EXPECT_EQ(countLines(r.out, kIllegalEntry), c.illegalEntries);
    for (const std::string& line : c.echoedLines) EXPECT_EQ(countLines(r.out, line), 1u) << line;
}

std::string prompt(std::string_view prompt, std::string_view shown) { return std::string(prompt) + std::string(shown); }

INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileBytes,
    testing::Values(
        ByteCase{"nul_bytes",
                 std::string(1 << 20, '\0') + "\n1\0x\n1\n\0\n139\0\0\n\0y\n"s,
                 {prompt(kMonthPrompt, "1 x"), prompt(kBcPrompt, " "), prompt(kAdPrompt, "139  "),
                  prompt(kRepeatPrompt, " y")},
                 1},
        ByteCase{"invalid_utf8",
                 "\xE2\x82\n1\xC0\xAF\n1\xED\xA0\x80\n\xFF\xFE\n139\xC2\x9B\x9B\n\xF4\x90\x80\x80\n",
                 {prompt(kMonthPrompt, "  "), prompt(kMonthPrompt, "1  "), prompt(kDayPrompt, "1   "),
                  prompt(kBcPrompt, "  "), prompt(kAdPrompt, "139   "), prompt(kRepeatPrompt, "    ")},
                 1},
        ByteCase{"escape_sequences",
                 "\x1b[2J\x1b[H\n1\x1b[2J\n\t1\x1b]0;owned\x07\n0\x1b[6n\b\b\x7f\n"
                 "139\x1bP+q544e\x1b\\\f\v\n\x9b"
                 "31mN\n",
                 {prompt(kMonthPrompt, " [2J [H"), prompt(kMonthPrompt, "1 [2J"), prompt(kDayPrompt, " 1 ]0;owned "),
                  prompt(kBcPrompt, "0 [6n   "), prompt(kAdPrompt, "139 P+q544e \\  "),
                  prompt(kRepeatPrompt, " 31mN")},
                 1}),
    [](const testing::TestParamInfo<ByteCase>& info) { return std::string(info.param.name); });

// A megabyte of random bytes, or of random answer lines, ends in one of the
// orderly ways.
struct NoiseCase {
    const char* name;
    Input (*make)(std::uint32_t seed, std::size_t size);
    std::uint32_t seed;
};
// The name alone, so that the test names stay short.
void PrintTo(const NoiseCase& c, std::ostream* out) { *out << c.name; }

class HostileNoise : public testing::TestWithParam<NoiseCase> {};

TEST_P(HostileNoise, OneMegabyteEndsInAnOrderlyWay) {
    const NoiseCase& c = GetParam();
    const RunResult r = runKovra(c.make(c.seed, 1 << 20));
    expectSound(r);
    EXPECT_TRUE((std::set<int>{0, 1, 2}.contains(r.exitStatus)));
    std::cout << countLines(r.out, "KOVRA4.0") << " instruction screens, "
              << countLines(r.out, std::string(75, '*')) / 2 << " reports, "
              << countLines(r.out, kIllegalEntry) << " rejected answers\n";
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileNoise,
                         testing::Values(NoiseCase{"random_bytes_1", randomBytes, 1},
                                         NoiseCase{"random_bytes_2", randomBytes, 2},
                                         NoiseCase{"random_answers_1", randomAnswers, 1},
                                         NoiseCase{"random_answers_2", randomAnswers, 2},
                                         NoiseCase{"random_answers_3", randomAnswers, 3}),
                         [](const testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A flood of rejected answers: each question asked again 25000 times.

TEST(HostileFlood, HundredThousandRejectedAnswersInARow) {
    const RunResult r = runKovra(generated({{"14\n", 25000},
                                            {"1\n", 1},
                                            {"31\n", 25000},
                                            {"1\n", 1},
                                            {"4300\n", 25000},
                                            {"0\n", 1},
                                            {"2200\n", 25000},
                                            {"139\nn\n", 1}}));
    expectSound(r);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(countLines(r.out, kIllegalEntry), 100000u);
    EXPECT_EQ(countLines(r.out, kYearInstruction), 1u);
    EXPECT_NE(r.out.find(kSampleReport), std::string::npos);
}

// ---------------------------------------------------------------------------
// No input at all: the first number question ends the run.

struct MissingInputCase {
    const char* name;
    Input::Kind kind;
    int status;
    std::string note;
};
// The name alone, so that the test names stay short.
void PrintTo(const MissingInputCase& c, std::ostream* out) { *out << c.name; }

class HostileMissingInput : public testing::TestWithParam<MissingInputCase> {};

TEST_P(HostileMissingInput, EndsAtTheMonthQuestion) {
    const MissingInputCase& c = GetParam();
    const RunResult r = runKovra(Input{c.kind, {}});
    expectSound(r);
    EXPECT_EQ(r.exitStatus, c.status);
    EXPECT_EQ(r.err, c.note);
    EXPECT_TRUE(endsWith(r.out, "\n\n" + std::string(kMonthPrompt) + "\n"));
}

// A closed standard input, like a directory, is one that cannot be read,
// which is no end of the input: the commands say the same of it.
INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileMissingInput,
    testing::Values(MissingInputCase{"standard_input_closed", Input::Kind::Closed, kReadFailed,
                                     kReadErrorNote + "Bad file descriptor\n"},
                    MissingInputCase{"dev_null", Input::Kind::DevNull, kInputEnded, kInputEndedNote},
                    MissingInputCase{"directory", Input::Kind::Directory, kReadFailed,
                                     kReadErrorNote + "Is a directory\n"}),
    [](const testing::TestParamInfo<MissingInputCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Output that cannot be written, under input that would restart for ever:
// the run ends at once with status 3, not by a signal (SIGPIPE for a pipe,
// SIGXFSZ for a file past the file size limit), with the reason on standard
// error unless the reader went away.

struct BrokenOutputCase {
    const char* name;
    Output output;
    std::string note;
};
// The name alone, so that the test names stay short.
void PrintTo(const BrokenOutputCase& c, std::ostream* out) { *out << c.name; }

class HostileBrokenOutput : public testing::TestWithParam<BrokenOutputCase> {};

TEST_P(HostileBrokenOutput, EndsWithStatus3) {
    const RunResult r = runKovra(generated({{kRestartingConversion, kEndless}}), GetParam().output);
    expectOrderlyEnd(r);
    EXPECT_EQ(r.exitStatus, kOutputFailed);
    EXPECT_EQ(r.err, GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileBrokenOutput,
    testing::Values(BrokenOutputCase{"pipe_closed_at_once", {Output::Kind::ClosedPipe, 0}, ""},
                    BrokenOutputCase{"reader_leaves_after_4096_bytes", {Output::Kind::ReaderLeavesAfter, 4096}, ""},
                    BrokenOutputCase{"device_full", {Output::Kind::DeviceFull, 0},
                                     kWriteErrorNote + "No space left on device\n"},
                    BrokenOutputCase{"file_over_the_size_limit", {Output::Kind::FileOverSizeLimit, 0, 4096},
                                     kWriteErrorNote + "File too large\n"}),
    [](const testing::TestParamInfo<BrokenOutputCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Answers of extreme magnitude. Very low years convert at once (no counting
// loop that single precision cannot finish); answers beyond single precision,
// and a year whose day number leaves it, end with the error stop at the place
// of the question or of the conversion.

struct ExtremeCase {
    const char* name;
    std::string input;
    int status;
    std::string expected;  // in the output (status 0) or at its very end (status 1)
};
// The name alone, so that the test names stay short.
void PrintTo(const ExtremeCase& c, std::ostream* out) { *out << c.name; }

class HostileExtremeAnswers : public testing::TestWithParam<ExtremeCase> {};

TEST_P(HostileExtremeAnswers, ConvertAtOnceOrStopWithError6) {
    const ExtremeCase& c = GetParam();
    const RunResult r = runKovra(script(c.input));
    expectSound(r);
    EXPECT_EQ(r.exitStatus, c.status);
    if (c.status == 0) {
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.expected;
        EXPECT_EQ(countLines(r.out, std::string(75, '*')), 2u) << "one framed report";
    } else {
        EXPECT_TRUE(endsWith(r.out, c.expected)) << c.expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileExtremeAnswers,
    testing::Values(
        ExtremeCase{"bc_minus_16772804", "1\n1\n-16772804\n0\nn\n", 0, "Julian year -1.67728E+7 B.C. \n"},
        ExtremeCase{"bc_minus_16772805", "1\n1\n-16772805\n0\nn\n", 0, "Julian year -1.677281E+7 B.C. \n"},
        ExtremeCase{"bc_minus_1e30", "1\n1\n-1E30\n0\nn\n", 0, "Julian year -1E+30 B.C. \n"},
        ExtremeCase{"ad_minus_1e30", "1\n1\n0\n-1E30\nn\n", 0, "Julian year -1E+30 B.C. \n"},
        ExtremeCase{"month_1e39", "1E39\n", 1, prompt(kMonthPrompt, "1E39\n\nError 6 at pgm-ctr: 10")},
        ExtremeCase{"day_1e39", "1\n1E39\n", 1, prompt(kDayPrompt, "1E39\n\nError 6 at pgm-ctr: 20")},
        ExtremeCase{"bc_1e39", "1\n1\n1E39\n", 1, prompt(kBcPrompt, "1E39\n\nError 6 at pgm-ctr: 30")},
        ExtremeCase{"ad_1e39", "1\n1\n0\n1E39\n", 1, prompt(kAdPrompt, "1E39\n\nError 6 at pgm-ctr: 40")},
        ExtremeCase{"ad_minus_1e38", "1\n1\n0\n-1E38\n", 1, prompt(kAdPrompt, "-1E38\n\nError 6 at pgm-ctr: 50")}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kovra::hostile
