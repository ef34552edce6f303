// Console: the only channel between KOVRA and its user.
//
// A line-oriented text console of 80 columns: print items placed by the wrap
// rule, and answer lines read behind a prompt. It is a screen and an answer
// reader over a byte sink and a byte source, so tests drive it with strings
// and another front end with its own key events.
#pragma once

#include <cmath>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "common/real.hpp"
#include "console/answer_reader.hpp"
#include "console/byte_sink.hpp"
#include "console/byte_source.hpp"
#include "console/console_errors.hpp"
#include "console/format_number.hpp"
#include "console/screen.hpp"

namespace kovra {

// Whether each standard stream is a terminal. When both are, what is typed
// shows on the terminal as it is typed (by its own echo, or by the console's
// key table where it reads key by key); otherwise the console writes the
// answer after reading it. A terminal that takes no escape sequences (TERM
// unset or "dumb") is never cleared.
struct TerminalFacts {
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
    bool takesEscapeSequences = true;
};

// How the console meets its user: the kind of screen and of answer input.
struct ConsoleSetup {
    Screen::Kind screen = Screen::Kind::Plain;
    AnswerInput answers = AnswerInput::EchoedLines;
    // Where the keys are echoed with KeysApartFromOutput: a terminal that
    // takes escape sequences. Without one such answers are EchoedLines.
    ByteSink* keyEcho = nullptr;
};

// The setup for streams of these kinds that deliver whole lines.
ConsoleSetup lineSetupOf(TerminalFacts facts);

class Console {
public:
    static constexpr int kWidth = Screen::kWidth;
    static constexpr std::size_t kMaxAnswerLength = AnswerReader::kMaxAnswerLength;

    Console(ByteSource& source, ByteSink& sink, ConsoleSetup setup);
    // Over the buffers of two streams, which deliver whole lines.
    Console(std::istream& in, std::ostream& out, TerminalFacts facts);
    ~Console();  // hands over what is buffered, if the output still takes it
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void clearScreen() { screen_.clear(); }
    void printText(std::string_view text) { screen_.printText(text); }
    // printText of the number's text; a value that is not finite (which the
    // arithmetic never stores) throws RealOverflow and writes nothing.
    void printNumber(Real value);
    // A number for printItems; a value that is not finite (which the
    // arithmetic never stores) throws RealOverflow.
    static NumberItem numberItem(Real value) {
        if (!std::isfinite(value.value())) throw RealOverflow{};
        return NumberItem(value);
    }
    // printText of each item in turn: texts and numbers (numberItem).
    template <class... Items>
    void printItems(const Items&... items) {
        screen_.printItems(items...);
    }
    // The same where the items together end before column 80; false, with
    // nothing printed, where they do not.
    template <class... Items>
    bool printItemsWithinLine(const Items&... items) {
        return screen_.printItemsWithinLine(items...);
    }
    void endLine() { screen_.endLine(); }
    // printText and endLine for each line of the block.
    void printLines(const LineBlock& block) { screen_.printLines(block); }
    // Writes the prompt, reads an answer line and gives the number that
    // begins it. An answer beyond the range of a Real throws RealOverflow;
    // the end of the input before any answer character throws InputEnded.
    Real inputNumber(std::string_view prompt);
    // Writes the prompt, reads an answer line and gives its text answer; at
    // the end of the input that is the empty text.
    std::string inputText(std::string_view prompt);
    // Ends the line, writes `message` at the output position (no wrap rule,
    // no line end) and hands everything to the output: the last words of a
    // run.
    void writeLastMessage(std::string_view message);

    // Hands all buffered output to the output; throws OutputFailed.
    void flush() { screen_.flush(); }
    // The column (1..80) in which the next character is written.
    int column() const { return screen_.column(); }

private:
    struct StreamChannels;
    Console(std::unique_ptr<StreamChannels> channels, ConsoleSetup setup);
    static std::unique_ptr<Screen> echoScreenOf(ConsoleSetup setup);
    static AnswerInput answersOf(ConsoleSetup setup);
    AnswerReader::Answer readAnswer(std::string_view prompt);

    std::unique_ptr<StreamChannels> streams_;  // when built over streams
    Screen screen_;
    std::unique_ptr<Screen> echo_;  // the keys' own screen, apart from the output
    AnswerReader reader_;
};

}  // namespace kovra
