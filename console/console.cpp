/*
 * Runs the question-and-answer dialogue of a program over one screen and one answer reader. The
 * setup is settled during construction, either given directly or derived from what is known of two
 * streams. Each question writes its prompt to the screen, lets the reader fetch and show the
 * answer line, and then parses that line as a number or a text. Failures leave as exceptions.
 */
#include "console/console.hpp"

#include <cmath>
#include <optional>

#include "console/answer_number.hpp"
#include "console/answer_text.hpp"
#include "console/format_number.hpp"

namespace kovra {

ConsoleSetup lineSetupOf(TerminalFacts facts) {
    ConsoleSetup setup;
    if (facts.outputIsTerminal && facts.takesEscapeSequences) setup.screen = Screen::Kind::Terminal;
    // Both ends must be terminals: with TerminalLines the reader relies on the terminal's own echo
    // to have ended the screen's line.
    if (facts.inputIsTerminal && facts.outputIsTerminal) setup.answers = AnswerInput::TerminalLines;
    return setup;
}

// Held by pointer, so the source keeps its address while ownership passes between constructors;
// the reader refers to it.
struct Console::StreamChannels {
    StreamChannels(std::istream& in, std::ostream& out) : source(in), sink(out) {}
    StreamByteSource source;
    StreamByteSink sink;
};

std::unique_ptr<Screen> Console::echoScreenOf(ConsoleSetup setup) {
    if (setup.answers != AnswerInput::KeysApartFromOutput || setup.keyEcho == nullptr) return nullptr;
    return std::make_unique<Screen>(*setup.keyEcho, Screen::Kind::Terminal);
}

// Decided before the reader sees the setup, because the reader alone would fall back to Keys when
// the echo is missing.
AnswerInput Console::answersOf(ConsoleSetup setup) {
    const bool echoMissing = setup.answers == AnswerInput::KeysApartFromOutput && setup.keyEcho == nullptr;
    return echoMissing ? AnswerInput::EchoedLines : setup.answers;
}

Console::Console(ByteSource& source, ByteSink& sink, ConsoleSetup setup)
    : screen_(sink, setup.screen), echo_(echoScreenOf(setup)), reader_(source, screen_, answersOf(setup), echo_.get()) {}

Console::Console(std::istream& in, std::ostream& out, TerminalFacts facts)
    : Console(std::make_unique<StreamChannels>(in, out), lineSetupOf(facts)) {}

// Members are initialised in the order the class declares them, so streams_ has to precede screen_
// and reader_, and echo_ has to precede reader_.
Console::Console(std::unique_ptr<StreamChannels> channels, ConsoleSetup setup)
    : streams_(std::move(channels)),
      screen_(streams_->sink, setup.screen),
      echo_(echoScreenOf(setup)),
      reader_(streams_->source, screen_, answersOf(setup), echo_.get()) {}

// Defined here, where StreamChannels is complete, as deleting it through the unique_ptr requires.
Console::~Console() = default;

void Console::printNumber(Real value) {
    // Infinity and NaN throw before anything reaches the screen.
    if (!std::isfinite(value.value())) throw RealOverflow{};
    screen_.printText(numberTextOf(value).view());
}

AnswerReader::Answer Console::readAnswer(std::string_view prompt) {
    // The prompt stands at the output position, by the column rule only.
    screen_.write(prompt);
    try {
        return reader_.read(prompt);
    } catch (const ReadFailed&) {
        screen_.endLine();  // the screen ends as at the end of the input
        throw;
    }
}

Real Console::inputNumber(std::string_view prompt) {
    const AnswerReader::Answer answer = readAnswer(prompt);
    // Only an input with nothing left counts as ended; a bare Enter goes on to the parser and
    // gives 0.
    if (answer.ended) {
        // Answering 0 for ever would ask the question for ever: stop instead.
        screen_.flush();
        throw InputEnded{};
    }
    // The short path apart: through the optional, its value went by memory.
    Real whole;
    if (detail::shortWholeAnswer(answer.line, whole)) return whole;
    const std::optional<Real> value = answerNumberGeneral(answer.line);
    if (!value) throw RealOverflow{};
    return *value;
}

// Copied, because the line is valid only until the next read. At the end of the input the result
// is an empty string, not an exception.
std::string Console::inputText(std::string_view prompt) {
    return std::string(answerText(readAnswer(prompt).line));
}

void Console::writeLastMessage(std::string_view message) {
    screen_.endLine();
    screen_.write(message);
    screen_.flush();
}

}  // namespace kovra
