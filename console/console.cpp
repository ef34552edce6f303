#include "console/console.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "console/answer_number.hpp"
#include "console/answer_text.hpp"
#include "console/format_number.hpp"

namespace kovra {

namespace {

// Home the cursor and blank the whole screen.
constexpr std::string_view kClearAndHome = "\x1b[H\x1b[2J";

// An echoed answer shows every byte that is not printable ASCII as a blank:
// control characters, DEL, and bytes from 128 up, whose C1 controls (raw, or
// encoded in UTF-8) would move the cursor or send the user's terminal a
// command. Each byte is one cell, so the column count stays true as well.
bool isShownAsIs(unsigned char c) { return c >= 32 && c < 127; }

}  // namespace

LineBlock::LineBlock(std::span<const std::string_view> lines) : lines_(lines) {
    for (const std::string_view line : lines) {
        joined_ += line;
        joined_ += '\n';
        longest_ = std::max(longest_, line.size());
    }
}

Console::Console(std::istream& in, std::ostream& out, TerminalFacts facts)
    : in_(in), out_(out), facts_(facts), buffer_(std::make_unique<char[]>(kBufferSize)) {}

Console::~Console() {
    try {
        flush();
    } catch (...) {
        // The run already ended; an output that failed now has nobody to tell.
    }
}

// Output collects in one buffer and goes to the stream in large pieces:
// before the console waits for input, when the buffer is full, at the end.
void Console::put(std::string_view bytes) {
    while (!bytes.empty()) {
        if (buffered_ == kBufferSize) flush();
        const std::size_t count = std::min(bytes.size(), kBufferSize - buffered_);
        std::memcpy(buffer_.get() + buffered_, bytes.data(), count);
        buffered_ += count;
        bytes.remove_prefix(count);
    }
}

void Console::clearScreen() {
    if (facts_.outputIsTerminal) put(kClearAndHome);
    column_ = 1;
}

void Console::printText(std::string_view text) {
    const std::size_t length = text.size();
    // Wrap rule: an item that fits on a line but not in the rest of this one
    // starts on the next line; a longer item runs on by the column rule.
    if (length >= 1 && length <= kWidth && static_cast<std::size_t>(column_) + length - 1 > kWidth) {
        endLine();
    }
    writeRaw(text);
}

void Console::printNumber(Real value) {
    if (!std::isfinite(value.value())) stopWithError(6, 0);
    printText(formatNumber(value));
}


void Console::printLines(const LineBlock& block) {
    // From column 1 a line shorter than the screen meets neither the wrap
    // rule nor the column rule, and each line end returns to column 1.
    if (column_ == 1 && block.allShorterThan(kWidth)) {
        put(block.joined());
        return;
    }
    for (const std::string_view line : block.lines()) {
        printText(line);
        endLine();
    }
}

void Console::endLine() {
    put("\n");
    column_ = 1;
}

// Column rule: after the 80th character of a line the console ends the line
// itself, so the same lines result on a terminal of any width.
void Console::writeRaw(std::string_view text) {
    while (!text.empty()) {
        const std::size_t room = static_cast<std::size_t>(kWidth - column_ + 1);
        if (text.size() < room) {
            put(text);
            column_ += static_cast<int>(text.size());
            break;
        }
        put(text.substr(0, room));
        text.remove_prefix(room);
        endLine();
    }
}

void Console::flush() {
    if (failed_) throw OutputFailed{};
    if (buffered_ == 0) return;
    std::streambuf* sink = out_.rdbuf();
    const auto size = static_cast<std::streamsize>(buffered_);
    const bool written = sink != nullptr && sink->sputn(buffer_.get(), size) == size && sink->pubsync() == 0;
    buffered_ = 0;
    if (!written) {
        failed_ = true;
        throw OutputFailed{};
    }
}

int Console::readByte() {
    std::streambuf* source = in_.rdbuf();
    if (source == nullptr) return std::char_traits<char>::eof();
    // About to wait for the user: everything asked so far must be on the screen.
    if (source->in_avail() <= 0) flush();
    return source->sbumpc();
}

std::string Console::readAnswer(std::string_view prompt, bool addQuestionMark, bool& ended) {
    writeRaw(prompt);
    if (addQuestionMark) writeRaw("? ");

    constexpr int kEof = std::char_traits<char>::eof();
    std::string answer;
    bool lineEnded = false;
    bool readAnything = false;
    for (int c = readByte(); c != kEof; c = readByte()) {
        if (skipLineFeed_) {
            // CR LF is one line end: the LF after a CR that ended the last line.
            skipLineFeed_ = false;
            if (c == '\n') continue;
        }
        readAnything = true;
        if (c == '\n' || c == '\r') {
            skipLineFeed_ = c == '\r';
            lineEnded = true;
            break;
        }
        // Past 255 characters the rest of the line is read and dropped.
        if (answer.size() < kMaxAnswerLength) answer += static_cast<char>(c);
    }
    ended = !readAnything;

    const bool terminalEchoes = facts_.inputIsTerminal && facts_.outputIsTerminal;
    if (!terminalEchoes) {
        std::string shown = answer;
        for (char& c : shown) {
            if (!isShownAsIs(static_cast<unsigned char>(c))) c = ' ';
        }
        writeRaw(shown);
        endLine();
    } else if (lineEnded) {
        column_ = 1;  // the terminal echoed the answer and its Enter
    } else {
        endLine();  // the input ended on this line: the terminal moved nowhere
    }
    return answer;
}

Real Console::inputNumber(std::string_view prompt, bool addQuestionMark, int placeNumber) {
    bool ended = false;
    const std::string line = readAnswer(prompt, addQuestionMark, ended);
    if (ended) {
        // Answering 0 for ever would ask the question for ever: stop instead.
        flush();
        throw InputEnded{};
    }
    const std::optional<Real> value = answerNumber(line);
    if (!value) stopWithError(6, placeNumber);
    return *value;
}

std::string Console::inputText(std::string_view prompt, bool addQuestionMark) {
    bool ended = false;
    const std::string line = readAnswer(prompt, addQuestionMark, ended);
    return std::string(answerText(line));
}

void Console::stopWithError(int errorNumber, int placeNumber) {
    endLine();
    std::string message = "Error " + std::to_string(errorNumber);
    if (placeNumber != 0) message += " at pgm-ctr: " + std::to_string(placeNumber);
    writeRaw(message);
    flush();
    throw ErrorStop(errorNumber, placeNumber);
}

}  // namespace kovra
