// The whole dialogue, in-process, on arbitrary input bytes: once as a script
// piped into the program would drive it (neither stream a terminal), once as
// keys typed on a terminal that the console reads key by key.
//
// - It ends (libFuzzer's -timeout catches a run that does not), having read
//   at most one answer more than the input has lines (a last line without a
//   line end counts as one): once a read has met the end of the input with
//   nothing read, no read follows.
// - It writes no more than a few screens per answer read.
// - Standard output holds only line ends and printable ASCII, in lines of at
//   most 80 characters: the system's texts, numbers and blank-safe echoes.
//   From keys it holds besides only the console's own cursor moves of the
//   key table (Backspace, back to column 80 of the line above), and the
//   cursor never leaves columns 1 to 80.
// - The output starts with the instruction screen and ends as the run
//   ended: with the farewell after a normal end, with "Error 6 at pgm-ctr:"
//   and the place of the stop after an error stop (nothing after it), with a
//   line end when the input ended at a number question.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/byte_sink.hpp"
#include "console/byte_source.hpp"
#include "console/console.hpp"
#include "dialogue/dialogue.hpp"
#include "dialogue/texts.hpp"
#include "fuzz_check.hpp"

namespace {

using kovra::fuzz::require;
namespace texts = kovra::texts;

// The input bytes, counting how often the end of them is met.
class CountingInput : public std::streambuf {
public:
    CountingInput(const char* data, std::size_t size) {
        char* begin = const_cast<char*>(data);  // read only: no putback is ever made
        setg(begin, begin, begin + size);
    }
    int endsMet() const { return endsMet_; }

protected:
    int_type underflow() override {
        ++endsMet_;
        return traits_type::eof();
    }

private:
    int endsMet_ = 0;
};

// CR, LF and CR LF each end one line.
std::size_t lineEnds(std::string_view input) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\n') ++count;
        if (input[i] == '\r') {
            ++count;
            if (i + 1 < input.size() && input[i + 1] == '\n') ++i;
        }
    }
    return count;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The input bytes as keys: everything at once, then the end.
class KeyBytes : public kovra::ByteSource {
public:
    explicit KeyBytes(std::string_view keys) : keys_(keys) {}
    std::size_t read(char* into, std::size_t room) override {
        const std::size_t count = std::min(room, keys_.size());
        std::copy_n(keys_.data(), count, into);
        keys_.remove_prefix(count);
        return count;
    }
    bool byteFollows() override { return !keys_.empty(); }

private:
    std::string_view keys_;
};

// What the cursor does on an 80-column terminal for the bytes the console
// writes from keys; false at a byte that it must not write there.
bool cursorStaysOnTheScreen(std::string_view screen) {
    constexpr std::string_view toColumn80Above = "\x1b[A\x1b[80G";
    constexpr std::string_view toColumn80 = "\x1b[80G";
    constexpr std::string_view clearAndHome = "\x1b[H\x1b[2J";
    int column = 1;
    bool pendingWrap = false;  // the cursor stays on column 80 after writing there
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const auto byte = static_cast<unsigned char>(screen[i]);
        const std::string_view rest = screen.substr(i);
        if (byte == '\n') {
            column = 1;
            pendingWrap = false;
        } else if (byte == '\b') {
            if (column == 1 || pendingWrap) return false;  // Backspace is used within a line only
            --column;
        } else if (rest.starts_with(clearAndHome)) {
            i += clearAndHome.size() - 1;
            column = 1;
            pendingWrap = false;
        } else if (rest.starts_with(toColumn80Above) || rest.starts_with(toColumn80)) {
            i += (rest.starts_with(toColumn80Above) ? toColumn80Above.size() : toColumn80.size()) - 1;
            column = 80;
            pendingWrap = false;
        } else if (byte >= 32 && byte <= 126) {
            if (pendingWrap) return false;  // the 81st character of a line
            if (column == 80) {
                pendingWrap = true;
            } else {
                ++column;
            }
        } else {
            return false;
        }
    }
    return true;
}

void runOnKeys(std::string_view input) {
    KeyBytes keys(input);
    std::ostringstream out;
    kovra::StreamByteSink sink(out);
    {
        kovra::Console console(keys, sink, kovra::ConsoleSetup{kovra::Screen::Kind::Terminal, kovra::AnswerInput::Keys});
        kovra::Dialogue dialogue(console);
        const kovra::RunEnd end = kovra::runToEnd(dialogue, console);
        require(end.outcome != kovra::Outcome::ReadFailed && end.outcome != kovra::Outcome::OutputFailed,
                "keys end by the farewell, the error stop or the end of the input", input);
    }
    const std::string screen = out.str();
    require(screen.starts_with("\x1b[H\x1b[2J" + std::string(texts::instructionScreen[0]) + "\n"), "keys: the cleared screen comes first", input);
    require(cursorStaysOnTheScreen(screen), "keys: only text and the key table's moves, within 80 columns",
            input);
}

// The most one answer can bring about: an instruction screen, a prompt with
// a 255-character echo, a report or notice, the farewell; well under 4 KB.
constexpr std::size_t kOutputPerAnswer = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CountingInput source(input.data(), input.size());
    std::istream in(&source);
    std::ostringstream out;

    enum class Ending { Farewell, ErrorStop, InputEnded } ending = Ending::Farewell;
    int place = 0;
    {
        kovra::Console console(in, out, kovra::TerminalFacts{false, false});
        kovra::Dialogue dialogue(console);
        try {
            dialogue.run();
            console.flush();
        } catch (const kovra::ErrorStop& stop) {
            ending = Ending::ErrorStop;
            require(stop.errorNumber == texts::errorBeyondRealRange, "the error stop is error 6", input);
            place = stop.placeNumber;
        } catch (const kovra::InputEnded&) {
            ending = Ending::InputEnded;
        }
    }
    const std::string screen = out.str();

    // The end is met by the read of an unended last line, which still is an
    // answer, and at most once more, by a read that finds nothing.
    const bool unendedLastLine = !input.empty() && input.back() != '\n' && input.back() != '\r';
    const std::size_t lines = lineEnds(input) + (unendedLastLine ? 1 : 0);
    require(source.endsMet() <= (unendedLastLine ? 2 : 1), "no read after one that found nothing", input);
    require(ending != Ending::InputEnded || source.endsMet() >= 1, "the input ended only at its end", input);
    require(screen.size() <= (lines + 1) * kOutputPerAnswer, "output bounded by the answers read", input);

    std::size_t column = 0;
    for (const char c : screen) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            column = 0;
            continue;
        }
        require(byte >= 32 && byte <= 126, "only line ends and printable ASCII are written", input);
        require(++column <= 80, "no line runs past column 80", input);
    }

    require(screen.starts_with(std::string(texts::instructionScreen[0]) + "\n" +
                               std::string(texts::instructionScreen[1]) + "\n"),
            "the output starts with the instruction screen", input);
    switch (ending) {
        case Ending::Farewell:
            require(endsWith(screen, "\n" + std::string(texts::farewell.back()) + std::string(texts::contact) + "\n"),
                    "a normal end ends with the farewell", input);
            break;
        case Ending::ErrorStop:
            require(place == texts::kPlaceMonthQuestion || place == texts::kPlaceDayQuestion ||
                        place == texts::kPlaceBcQuestion || place == texts::kPlaceAdQuestion ||
                        place == texts::kPlaceConversion,
                    "the error stop names a place of the dialogue", input);
            require(endsWith(screen, "\n\n" + texts::errorStopMessage(texts::errorBeyondRealRange, place)),
                    "the error stop message ends the output", input);
            break;
        case Ending::InputEnded:
            require(endsWith(screen, "\n"), "the input ended after a line end", input);
            break;
    }
    runOnKeys(input);
    return 0;
}
