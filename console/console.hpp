// Console: the only channel between KOVRA and its user.
//
// A line-oriented text console of 80 columns: print items placed by the wrap
// rule, answer lines read behind a prompt, and the error stop. It writes to
// and reads from the streams it is given, so tests drive it with strings.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>

#include "common/real.hpp"

namespace kovra {

// Whether each standard stream is a terminal. When both are, the terminal's
// own echo shows what is typed; otherwise the console writes the answer itself.
struct TerminalFacts {
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
};

// The error stop has been written: the run ends with a non-zero status.
struct ErrorStop : std::runtime_error {
    ErrorStop(int errorNumber, int placeNumber)
        : std::runtime_error("error stop"), errorNumber(errorNumber), placeNumber(placeNumber) {}
    int errorNumber;
    int placeNumber;
};

// The input ended before a number answer was read.
struct InputEnded : std::runtime_error {
    InputEnded() : std::runtime_error("the input ended before the answer") {}
};

// Standard output can no longer be written (its reader went away).
struct OutputFailed : std::runtime_error {
    OutputFailed() : std::runtime_error("standard output failed") {}
};

// Whole lines prepared once and printed often (an instruction screen, a
// farewell): printing them is printText and endLine for each line, and from
// column 1, with every line shorter than the screen, that is one copy.
class LineBlock {
public:
    explicit LineBlock(std::span<const std::string_view> lines);
    std::span<const std::string_view> lines() const { return lines_; }
    std::string_view joined() const { return joined_; }    // each line and its line end
    bool allShorterThan(std::size_t width) const { return longest_ < width; }

private:
    std::span<const std::string_view> lines_;
    std::string joined_;
    std::size_t longest_ = 0;
};

class Console {
public:
    static constexpr int kWidth = 80;
    static constexpr std::size_t kMaxAnswerLength = 255;

    Console(std::istream& in, std::ostream& out, TerminalFacts facts);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void clearScreen();
    void printText(std::string_view text);
    void printNumber(Real value);
    void endLine();
    // printText and endLine for each line of the block.
    void printLines(const LineBlock& block);
    // The number that begins the answer; an answer too large for a Real ends
    // the run with error 6 at `placeNumber`. End of input before any answer
    // character throws InputEnded.
    Real inputNumber(std::string_view prompt, bool addQuestionMark, int placeNumber);
    // The text answer; at end of input it is the empty text.
    std::string inputText(std::string_view prompt, bool addQuestionMark);
    // Writes "Error <n>[ at pgm-ctr: <place>]" on a line of its own, flushes,
    // and throws ErrorStop.
    [[noreturn]] void stopWithError(int errorNumber, int placeNumber);

    // Writes the prompt (and "? "), reads one answer line of at most 255
    // characters and ends the line. `ended` is set when the input ended
    // before any character of the line.
    std::string readAnswer(std::string_view prompt, bool addQuestionMark, bool& ended);

    // Hands all buffered output to the output stream; throws OutputFailed.
    void flush();
    // The column (1..80) in which the next character is written.
    int column() const { return column_; }

private:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 16;

    void put(std::string_view bytes);      // into the output buffer, draining it when full
    void writeRaw(std::string_view text);  // column rule, no wrap rule
    int readByte();                        // next input byte or EOF, flushing before blocking

    std::istream& in_;
    std::ostream& out_;
    TerminalFacts facts_;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffered_ = 0;
    int column_ = 1;
    bool skipLineFeed_ = false;  // the last line ended in CR: a following LF belongs to it
    bool failed_ = false;
};

}  // namespace kovra
