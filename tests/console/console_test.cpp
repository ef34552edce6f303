// The Console driven with string streams: print items and the wrap rule,
// answer lines and their echo, end of input, the error stop, failing output.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kovra {
namespace {

constexpr TerminalFacts kPiped{false, false};
constexpr TerminalFacts kTerminal{true, true};

struct ConsoleRig {
    explicit ConsoleRig(std::string input = "", TerminalFacts facts = kPiped)
        : in(std::move(input)), console(in, out, facts) {}
    std::string screen() {
        console.flush();
        return out.str();
    }
    std::istringstream in;
    std::ostringstream out;
    Console console;
};

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// Moves the rig's output position to `column` with a text of blanks.
void moveTo(ConsoleRig& rig, int column) { rig.console.printText(repeat(' ', column - 1)); }

TEST(ConsoleWrapRule, ItemThatJustFitsEndsInColumn80) {
    ConsoleRig rig;
    moveTo(rig, 77);
    rig.console.printNumber(30);  // " 30 " fills columns 77 to 80
    EXPECT_EQ(rig.console.column(), 1);
    rig.console.printText("x");
    EXPECT_EQ(rig.screen(), repeat(' ', 76) + " 30 \nx");
}

TEST(ConsoleWrapRule, ItemThatDoesNotFitStartsOnTheNextLine) {
    ConsoleRig rig;
    moveTo(rig, 78);
    rig.console.printNumber(30);
    EXPECT_EQ(rig.screen(), repeat(' ', 77) + "\n 30 ");
    EXPECT_EQ(rig.console.column(), 5);
}

TEST(ConsoleWrapRule, EightyCharactersThenEndLineLeaveAnEmptyLine) {
    ConsoleRig rig;
    rig.console.printText(repeat('*', 80));
    rig.console.endLine();
    rig.console.printText("next");
    EXPECT_EQ(rig.screen(), repeat('*', 80) + "\n\nnext");
}

TEST(ConsoleWrapRule, LongItemIsNeverMovedAndRunsOn) {
    ConsoleRig rig;
    moveTo(rig, 40);
    rig.console.printText(repeat('a', 81));
    EXPECT_EQ(rig.screen(), repeat(' ', 39) + repeat('a', 41) + "\n" + repeat('a', 40));
    EXPECT_EQ(rig.console.column(), 41);
}

TEST(ConsoleWrapRule, EmptyTextWritesNothingAndStartsNoLine) {
    ConsoleRig rig;
    moveTo(rig, 80);
    rig.console.printText("");
    EXPECT_EQ(rig.console.column(), 80);
    EXPECT_EQ(rig.screen(), repeat(' ', 79));
}

TEST(ConsoleWrapRule, NumbersCarryTheirOwnBlanks) {
    ConsoleRig rig;
    rig.console.printNumber(0);
    rig.console.printNumber(1);
    rig.console.printNumber(-1);
    rig.console.endLine();
    rig.console.endLine();
    EXPECT_EQ(rig.screen(), " 0  1 -1 \n\n");
}

TEST(ConsoleScreen, ClearsOnlyARealTerminal) {
    ConsoleRig piped;
    piped.console.printText("abc");
    piped.console.clearScreen();
    EXPECT_EQ(piped.console.column(), 1);
    EXPECT_EQ(piped.screen(), "abc");

    ConsoleRig terminal("", kTerminal);
    terminal.console.clearScreen();
    EXPECT_EQ(terminal.screen(), "\x1b[H\x1b[2J");
}

TEST(ConsoleAnswerLine, PipedAnswerIsEchoedAfterPromptAndSuffix) {
    ConsoleRig rig("14\n y\n");
    EXPECT_EQ(rig.console.inputNumber("Month: ", false, 10), 14.0f);
    EXPECT_EQ(rig.console.inputText("Again", true), "y");
    EXPECT_EQ(rig.screen(), "Month: 14\nAgain?  y\n");
    EXPECT_EQ(rig.console.column(), 1);
}

TEST(ConsoleAnswerLine, TerminalEchoesItselfAndTheColumnReturnsTo1) {
    ConsoleRig rig("7\n", kTerminal);
    EXPECT_EQ(rig.console.inputNumber("Day: ", false, 20), 7.0f);
    EXPECT_EQ(rig.console.column(), 1);
    EXPECT_EQ(rig.screen(), "Day: ");
}

TEST(ConsoleAnswerLine, LineEndsAreCrLfOrCrLf) {
    // CR, LF and CR LF each end one line; the last line needs no line end.
    ConsoleRig rig("1\r2\n3\r\n4\r\n\n5");
    std::string answers;
    for (int i = 0; i < 6; ++i) answers += rig.console.inputText("", false) + "|";
    EXPECT_EQ(answers, "1|2|3|4||5|");
    EXPECT_EQ(rig.screen(), "1\n2\n3\n4\n\n5\n");
}

TEST(ConsoleAnswerLine, LongAnswerIsCutTo255AndTheRestOfTheLineDropped) {
    const std::string line = repeat('9', 100) + repeat('x', 200);
    ConsoleRig rig(line + "\nnext\n");
    const std::string answer = rig.console.inputText("", false);
    EXPECT_EQ(answer, line.substr(0, 255));
    EXPECT_EQ(rig.console.inputText("", false), "next");
    // The echo shows the 255 characters kept, broken after every 80th.
    const std::string kept = line.substr(0, 255);
    EXPECT_EQ(rig.screen(), kept.substr(0, 80) + "\n" + kept.substr(80, 80) + "\n" + kept.substr(160, 80) +
                                "\n" + kept.substr(240) + "\nnext\n");
}

TEST(ConsoleAnswerLine, PromptAndEchoRunPastColumn80ByTheColumnRule) {
    ConsoleRig rig("123456789012345\n");
    const std::string prompt = repeat('p', 70);
    rig.console.inputNumber(prompt, false, 10);
    EXPECT_EQ(rig.screen(), prompt + "1234567890\n12345\n");
}

TEST(ConsoleAnswerLine, OnlyPrintableAsciiIsEchoedAsItStands) {
    // Control characters, DEL, an 8-bit CSI and a UTF-8 encoded CSI: each byte a blank.
    const std::string line = std::string("a\tb\x1b[2Jc") + '\0' + "d\x7f\x07" + "\x9b" + "1m\xc2\x9b" + "2J";
    ConsoleRig rig(line + "\n");
    EXPECT_EQ(rig.console.inputText("", false), line);
    EXPECT_EQ(rig.screen(), "a b [2Jc d   1m  2J\n");
}

TEST(ConsoleEndOfInput, NumberQuestionStopsAfterALineEnd) {
    ConsoleRig rig("");
    EXPECT_THROW(rig.console.inputNumber("Month: ", false, 10), InputEnded);
    EXPECT_EQ(rig.out.str(), "Month: \n");
}

TEST(ConsoleEndOfInput, LastLineWithoutLineEndIsStillAnAnswer) {
    ConsoleRig rig("5");
    EXPECT_EQ(rig.console.inputNumber("Day: ", false, 20), 5.0f);
    EXPECT_THROW(rig.console.inputNumber("Day: ", false, 20), InputEnded);
}

TEST(ConsoleEndOfInput, TextQuestionGetsTheEmptyText) {
    ConsoleRig piped("");
    EXPECT_EQ(piped.console.inputText("Again", true), "");
    EXPECT_EQ(piped.screen(), "Again? \n");

    ConsoleRig terminal("", kTerminal);  // the terminal moved nowhere: the console ends the line
    EXPECT_EQ(terminal.console.inputText("Again", true), "");
    EXPECT_EQ(terminal.screen(), "Again? \n");
}

TEST(ConsoleErrorStop, MessageStandsOnALineOfItsOwnWithoutALineEnd) {
    ConsoleRig withPlace;
    withPlace.console.printText("abc");
    EXPECT_THROW(withPlace.console.stopWithError(6, 50), ErrorStop);
    EXPECT_EQ(withPlace.out.str(), "abc\nError 6 at pgm-ctr: 50");

    ConsoleRig withoutPlace;
    EXPECT_THROW(withoutPlace.console.stopWithError(6, 0), ErrorStop);
    EXPECT_EQ(withoutPlace.out.str(), "\nError 6");
}

TEST(ConsoleErrorStop, OverflowingAnswerStopsWithItsPlace) {
    ConsoleRig rig("1E39\n");
    try {
        rig.console.inputNumber("Year: ", false, 30);
        FAIL() << "an overflowing answer must not return";
    } catch (const ErrorStop& stop) {
        EXPECT_EQ(stop.errorNumber, 6);
        EXPECT_EQ(stop.placeNumber, 30);
    }
    // The answer's line end, then the empty line of the stop.
    EXPECT_EQ(rig.out.str(), "Year: 1E39\n\nError 6 at pgm-ctr: 30");
}

// An input that records what the output held when the console began to wait.
class WatchingInput : public std::streambuf {
public:
    WatchingInput(std::string text, const std::ostringstream& out) : text_(std::move(text)), out_(out) {}
    std::string seenAtFirstWait;

protected:
    int_type underflow() override {
        if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (served_) return traits_type::eof();
        seenAtFirstWait = out_.str();
        served_ = true;
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    const std::ostringstream& out_;
    bool served_ = false;
};

TEST(ConsoleBuffering, OutputIsFlushedBeforeWaitingAndNotPerItem) {
    std::ostringstream out;
    WatchingInput input("3\n", out);
    std::istream in(&input);
    Console console(in, out, kPiped);
    console.printText("screen");
    console.endLine();
    EXPECT_EQ(out.str(), "") << "items are buffered";
    console.inputNumber("Prompt: ", false, 10);
    EXPECT_EQ(input.seenAtFirstWait, "screen\nPrompt: ");
}

class ClosedOutput : public std::streambuf {
public:
    int writes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize) override {
        ++writes;
        return 0;
    }
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(ConsoleFailingOutput, EndsTheRunAndIsNotRetried) {
    ClosedOutput sink;
    std::ostream out(&sink);
    std::istringstream in("1\n");
    {
        Console console(in, out, kPiped);
        console.printText("text");
        EXPECT_THROW(console.flush(), OutputFailed);
        console.printText("more");
        EXPECT_THROW(console.flush(), OutputFailed);
    }
    EXPECT_EQ(sink.writes, 1);
}

}  // namespace
}  // namespace kovra
