// The Console driven with string streams: print items and the wrap rule,
// answer lines and their echo, end of input, answers beyond the range of a
// Real, failing output; the key table on keys given one string at a time.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kovra {
namespace {

// Tests with these facts expect answers echoed into the output and no escape sequences. With
// kTerminal they expect no echo, because a terminal shows the typed line itself.
constexpr TerminalFacts kPiped{false, false};
constexpr TerminalFacts kTerminal{true, true};

// The streams are declared ahead of the console because members are built in declaration order and
// the console is constructed on them. Destruction runs the other way, so the console goes while
// its streams still exist.
struct ConsoleRig {
    explicit ConsoleRig(std::string input = "", TerminalFacts facts = kPiped)
        : in(std::move(input)), console(in, out, facts) {}
    // Output is buffered, so it is flushed before it is read. Tests about when flushing happens
    // read `out.str()` directly instead.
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
    // The position moves on as soon as column 80 is filled: 77 plus 4 characters gives 81, which
    // is column 1 of the next line.
    EXPECT_EQ(rig.console.column(), 1);
    rig.console.printText("x");
    EXPECT_EQ(rig.screen(), repeat(' ', 76) + " 30 \nx");
}

TEST(ConsoleWrapRule, ItemThatDoesNotFitStartsOnTheNextLine) {
    ConsoleRig rig;
    moveTo(rig, 78);
    rig.console.printNumber(30);
    // From column 78 the four characters would reach column 81, so the item moves as a whole to a
    // new line. It fills columns 1 to 4 there and leaves the position at 5.
    EXPECT_EQ(rig.screen(), repeat(' ', 77) + "\n 30 ");
    EXPECT_EQ(rig.console.column(), 5);
}

TEST(ConsoleWrapRule, EightyCharactersThenEndLineLeaveAnEmptyLine) {
    ConsoleRig rig;
    rig.console.printText(repeat('*', 80));
    rig.console.endLine();
    rig.console.printText("next");
    // The 80th character already brings its own line break, so endLine() ends the line after it,
    // which is still empty.
    EXPECT_EQ(rig.screen(), repeat('*', 80) + "\n\nnext");
}

TEST(ConsoleWrapRule, LongItemIsNeverMovedAndRunsOn) {
    ConsoleRig rig;
    moveTo(rig, 40);
    rig.console.printText(repeat('a', 81));
    // An item longer than 80 characters fits on no line, so moving it would gain nothing. From
    // column 40, 41 characters fill the line up to column 80 and the other 40 leave the position
    // at column 41.
    EXPECT_EQ(rig.screen(), repeat(' ', 39) + repeat('a', 41) + "\n" + repeat('a', 40));
    EXPECT_EQ(rig.console.column(), 41);
}

TEST(ConsoleWrapRule, EmptyTextWritesNothingAndStartsNoLine) {
    ConsoleRig rig;
    moveTo(rig, 80);
    rig.console.printText("");
    // The 79 blanks leave just column 80 free. An empty item needs no room, so it must neither
    // break the line nor move the position.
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
    // A number has a blank or a minus sign in front and a blank behind: " 0 ", " 1 " and "-1 "
    // join without any separator added between items.
    EXPECT_EQ(rig.screen(), " 0  1 -1 \n\n");
}

TEST(ConsoleScreen, ClearsOnlyARealTerminal) {
    ConsoleRig piped;
    piped.console.printText("abc");
    piped.console.clearScreen();
    // Clearing resets the column even where nothing is written, so the wrap rule counts from 1
    // again although "abc" still stands on that line.
    EXPECT_EQ(piped.console.column(), 1);
    EXPECT_EQ(piped.screen(), "abc");

    ConsoleRig terminal("", kTerminal);
    terminal.console.clearScreen();
    // The first sequence moves the cursor to the top left corner, the second erases the screen.
    // Erasing alone would leave the cursor where it was.
    EXPECT_EQ(terminal.screen(), "\x1b[H\x1b[2J");

    // TERM unset or "dumb": not one escape sequence.
    ConsoleRig dumb("", TerminalFacts{true, true, false});
    dumb.console.printText("abc");
    dumb.console.clearScreen();
    EXPECT_EQ(dumb.console.column(), 1);
    EXPECT_EQ(dumb.screen(), "abc");
}

TEST(ConsoleAnswerLine, PipedAnswerIsEchoedAfterPromptAndSuffix) {
    ConsoleRig rig("14\n y\n");
    EXPECT_EQ(rig.console.inputNumber("Month: "), 14.0f);
    EXPECT_EQ(rig.console.inputText("Again? "), "y");
    // The echo shows the line as it came, including the blank before "y", while the returned
    // answer has lost that blank. Hence the two blanks after "Again?".
    EXPECT_EQ(rig.screen(), "Month: 14\nAgain?  y\n");
    EXPECT_EQ(rig.console.column(), 1);
}

TEST(ConsoleAnswerLine, TerminalEchoesItselfAndTheColumnReturnsTo1) {
    ConsoleRig rig("7\n", kTerminal);
    EXPECT_EQ(rig.console.inputNumber("Day: "), 7.0f);
    EXPECT_EQ(rig.console.column(), 1);
    // Enter has already moved the terminal's cursor to a new line. The console only resets its
    // column; a line end of its own would leave an empty line on the screen.
    EXPECT_EQ(rig.screen(), "Day: ");
}

TEST(ConsoleAnswerLine, LineEndsAreCrLfOrCrLf) {
    // CR, LF and CR LF each end one line; the last line needs no line end.
    ConsoleRig rig("1\r2\n3\r\n4\r\n\n5");
    std::string answers;
    for (int i = 0; i < 6; ++i) answers += rig.console.inputText("") + "|";
    // After "4" the CR LF counts as one line end, and the LF that follows ends an empty line. That
    // gives the empty answer between "4" and "5".
    EXPECT_EQ(answers, "1|2|3|4||5|");
    EXPECT_EQ(rig.screen(), "1\n2\n3\n4\n\n5\n");
}

TEST(ConsoleAnswerLine, LongAnswerIsCutTo255AndTheRestOfTheLineDropped) {
    const std::string line = repeat('9', 100) + repeat('x', 200);
    ConsoleRig rig(line + "\nnext\n");
    const std::string answer = rig.console.inputText("");
    EXPECT_EQ(answer, line.substr(0, 255));
    // The 45 characters beyond the limit must be consumed along with their line end, or they would
    // turn up as the answer to this question.
    EXPECT_EQ(rig.console.inputText(""), "next");
    // The echo shows the 255 characters kept, broken after every 80th.
    const std::string kept = line.substr(0, 255);
    EXPECT_EQ(rig.screen(), kept.substr(0, 80) + "\n" + kept.substr(80, 80) + "\n" + kept.substr(160, 80) +
                                "\n" + kept.substr(240) + "\nnext\n");
}

TEST(ConsoleAnswerLine, PromptAndEchoRunPastColumn80ByTheColumnRule) {
    ConsoleRig rig("123456789012345\n");
    const std::string prompt = repeat('p', 70);
    rig.console.inputNumber(prompt);
    // The prompt leaves columns 71 to 80 free. Unlike a printed item, the echo is not moved to a
    // new line as a whole: ten digits fill the line and five follow on the next.
    EXPECT_EQ(rig.screen(), prompt + "1234567890\n12345\n");
}

TEST(ConsoleAnswerLine, OnlyPrintableAsciiIsEchoedAsItStands) {
    // Control characters, DEL, an 8-bit CSI and a UTF-8 encoded CSI: each byte a blank.
    const std::string line = std::string("a\tb\x1b[2Jc") + '\0' + "d\x7f\x07" + "\x9b" + "1m\xc2\x9b" + "2J";
    ConsoleRig rig(line + "\n");
    // Only the echo is changed. The answer keeps the bytes as they were read, NUL and control
    // characters included.
    EXPECT_EQ(rig.console.inputText(""), line);
    EXPECT_EQ(rig.screen(), "a b [2Jc d   1m  2J\n");
}

// Every byte but the line ends, at every place of answers of one to nine
// characters (the short ones are mended a word at a time), echoed as it
// stands when it is printable ASCII and as a blank otherwise.
TEST(ConsoleAnswerLine, EveryByteAtEveryPlaceOfAShortAnswerIsEchoedByTheSameRule) {
    std::string input;
    std::string expected;
    int lines = 0;
    for (int byte = 0; byte < 256; ++byte) {
        // CR and LF would end the line early and so change the number of answers.
        if (byte == '\r' || byte == '\n') continue;
        const char c = static_cast<char>(byte);
        const char shown = byte >= 32 && byte < 127 ? c : ' ';
        for (std::size_t length = 1; length <= 9; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                // The filler differs from the byte under test, so a byte shown at the wrong place
                // cannot go unnoticed. For 'a' the filler is 'b'.
                std::string line(length, byte == 'a' ? 'b' : 'a');
                std::string echo = line;
                line[at] = c;
                echo[at] = shown;
                input += line + "\n";
                expected += echo + "\n";
                ++lines;
            }
        }
    }
    ConsoleRig rig(input);
    // The answers themselves are not compared, since commas, quotes and leading blanks change what
    // is returned. The echo follows one rule for each byte.
    for (int k = 0; k < lines; ++k) rig.console.inputText("");
    EXPECT_EQ(rig.screen(), expected);
}

TEST(ConsoleEndOfInput, NumberQuestionStopsAfterALineEnd) {
    ConsoleRig rig("");
    EXPECT_THROW(rig.console.inputNumber("Month: "), InputEnded);
    // Read without a flush: the prompt and the line end must have reached the output before the
    // exception leaves inputNumber().
    EXPECT_EQ(rig.out.str(), "Month: \n");
}

TEST(ConsoleEndOfInput, LastLineWithoutLineEndIsStillAnAnswer) {
    ConsoleRig rig("5");
    EXPECT_EQ(rig.console.inputNumber("Day: "), 5.0f);
    EXPECT_THROW(rig.console.inputNumber("Day: "), InputEnded);
}

TEST(ConsoleEndOfInput, TextQuestionGetsTheEmptyText) {
    ConsoleRig piped("");
    // A text question treats the end of input as an empty answer, where a number question throws
    // InputEnded.
    EXPECT_EQ(piped.console.inputText("Again? "), "");
    EXPECT_EQ(piped.screen(), "Again? \n");

    ConsoleRig terminal("", kTerminal);  // the terminal moved nowhere: the console ends the line
    EXPECT_EQ(terminal.console.inputText("Again? "), "");
    EXPECT_EQ(terminal.screen(), "Again? \n");
}

TEST(ConsoleLastMessage, StandsOnALineOfItsOwnWithoutALineEnd) {
    ConsoleRig rig;
    rig.console.printText("abc");
    rig.console.writeLastMessage(std::string(85, 'm'));
    // Flushed at once, by the column rule only.
    EXPECT_EQ(rig.out.str(), "abc\n" + std::string(80, 'm') + "\nmmmmm");
}

TEST(ConsoleBeyondRealRange, OverflowingAnswerThrowsAfterItsEcho) {
    ConsoleRig rig("1E39\n3.4028235E38\n");
    // 1E39 is above the largest float, about 3.4028235E38. The line is consumed and echoed before
    // the exception, so the next question starts on a new line and reads the second answer.
    EXPECT_THROW(rig.console.inputNumber("Year: "), RealOverflow);
    EXPECT_EQ(rig.console.inputNumber("Year: "), std::numeric_limits<float>::max());
    EXPECT_EQ(rig.screen(), "Year: 1E39\nYear: 3.4028235E38\n");
}

TEST(ConsoleBeyondRealRange, NumberWithoutTextWritesNothing) {
    ConsoleRig rig;
    EXPECT_THROW(rig.console.printNumber(Real(std::numeric_limits<float>::infinity())), RealOverflow);
    // The number must be turned into text before anything is written, so a failure leaves no
    // partial item behind.
    EXPECT_EQ(rig.screen(), "");
}

// An input that records what the output held when the console began to wait.
class WatchingInput : public std::streambuf {
public:
    WatchingInput(std::string text, const std::ostringstream& out) : text_(std::move(text)), out_(out) {}
    std::string seenAtFirstWait;

protected:
    // Called when the get area is empty, which is the moment a real input would block. The first
    // call records the output and hands over the whole text; a later call with nothing left
    // reports the end.
    int_type underflow() override {
        if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (served_) return traits_type::eof();
        seenAtFirstWait = out_.str();
        served_ = true;
        // The get area points into text_, so the text must stay unchanged for as long as the
        // stream reads from it.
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
    console.inputNumber("Prompt: ");
    // The screen text and the prompt arrive together, before the first byte of the answer is asked
    // for. Otherwise a user would face a waiting program without seeing its question.
    EXPECT_EQ(input.seenAtFirstWait, "screen\nPrompt: ");
}

class ClosedOutput : public std::streambuf {
public:
    int writes = 0;

protected:
    // Taking none of the characters makes the stream's write fail and sets its bad state. Only
    // attempts that come through here are counted.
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
        // The failure lasts: a later flush throws again although the sink is not called a second
        // time.
        EXPECT_THROW(console.flush(), OutputFailed);
    }
    // Checked after the block, so that a write attempted while the console is destroyed would be
    // counted too.
    EXPECT_EQ(sink.writes, 1);
}

// ---------------------------------------------------------------------------
// The key table, with keys arriving as a terminal sends them: each string one
// read, an escape sequence within one string, a lone Esc in a string of its own;
// an empty string is the process continued after a stop.

class KeyPieces : public ByteSource {
public:
    explicit KeyPieces(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
    // Zero bytes can mean two things: the pieces are used up, or the piece was empty and stands
    // for a continued process. takeContinued() tells them apart. Each call uses up one piece, so a
    // piece must fit into `room` to arrive whole.
    std::size_t read(char* into, std::size_t room) override {
        if (next_ == pieces_.size()) return 0;
        const std::string& piece = pieces_[next_++];
        if (piece.empty()) continued_ = true;
        const std::size_t count = std::min(room, piece.size());
        std::copy_n(piece.data(), count, into);
        return count;
    }
    bool byteFollows() override { return false; }  // the rest of a piece is already in the reader's hands
    // Reading the flag also clears it, so one stop is reported once.
    bool takeContinued() override { return std::exchange(continued_, false); }

private:
    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
    bool continued_ = false;
};

struct KeyCase {
    // Also used as the name of the generated test, so it must be unique and consist of letters,
    // digits and underscores.
    const char* name;
    std::string prompt;
    std::vector<std::string> keys;
    std::string answer;
    std::string screen;  // behind the prompt, with the line end after the answer
};
// GoogleTest finds this overload through the namespace of the type and prints the name instead of
// the raw bytes of the case.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ConsoleKeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKeyTable, EditsAndEchoesTheAnswer) {
    const KeyCase& c = GetParam();
    KeyPieces keys(c.keys);
    std::ostringstream out;
    StreamByteSink sink(out);
    {
        Console console(keys, sink, ConsoleSetup{Screen::Kind::Terminal, AnswerInput::Keys});
        EXPECT_EQ(console.inputText(c.prompt), c.answer);
        EXPECT_EQ(console.column(), 1);
    }
    // Nothing is flushed explicitly, so all output must have arrived by the time the console is
    // destroyed at the end of the block.
    EXPECT_EQ(out.str(), c.prompt + c.screen);
}

// A backspace only moves the cursor, so the character is overwritten with a blank and the cursor
// stepped back once more.
const std::string kBack = "\b \b";
// A backspace in column 1 does not reach the line above. The cursor goes up one line and to column
// 80, writes the blank, and is set to column 80 again.
const std::string kBackOverTheWrap = "\x1b[A\x1b[80G \x1b[80G";
// Leaves columns 79 and 80 free, so the third character of an answer is the first on the next
// line.
const std::string kPrompt78(78, 'p');

// In the wrap case "ab" fills the line and "c" stands in column 1. Erasing "c" is a plain step
// back, erasing "b" goes over the wrap, and "x" fills column 80 again, so its break and the one
// from Enter make two line ends. Keys without a character store a NUL; that expected answer needs
// its explicit length of 6, and its literal is split so that "\0" and "2" are not read as one
// octal escape.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleKeyTable,
    testing::Values(
        KeyCase{"typed_then_enter", "? ", {"y", "e", "s", "\r"}, "yes", "yes\n"},
        KeyCase{"backspace_and_delete", "", {"a", "b", "\x7f", "c", "\b", "\b", "\b", "d", "\r"}, "d",
                "ab" + kBack + "c" + kBack + kBack + "d\n"},
        KeyCase{"left_arrow_acts_as_backspace", "", {"a", "b", "\x1b[D", "\x1bOD", "\x1b[1;5D", "c", "\n"}, "c",
                "ab" + kBack + kBack + "c\n"},
        KeyCase{"esc_clears_the_answer", "", {"a", "b", "c", "\x1b", "d", "\x1b", "\r"}, "",
                "abc" + kBack + kBack + kBack + "d" + kBack + "\n"},
        KeyCase{"esc_then_a_key_in_the_same_read", "", {"ab", "\x1bx", "\r"}, "x", "ab" + kBack + kBack + "x\n"},
        KeyCase{"keys_without_a_character_add_a_blank", "",
                {"1", "\x1b[A", "\x1b[15~", "\x1bOP", "\x1b[H", "2", "\r"}, std::string("1\0\0\0\0" "2", 6),
                "1    2\n"},
        KeyCase{"backspace_over_the_wrap_returns_to_column_80", kPrompt78,
                {"a", "b", "c", "\x7f", "\x7f", "x", "\r"}, "ax",
                "ab\nc" + kBack + kBackOverTheWrap + "x\n\n"},
        KeyCase{"control_characters_are_stored_and_shown_as_blanks", "", {"a", "\t", "\x01", "\xc3\xa9", "\r"},
                "a\t\x01\xc3\xa9", "a    \n"},
        KeyCase{"crlf_arriving_together_is_one_enter", "", {"7\r\n"}, "7", "7\n"},
        KeyCase{"ctrl_d_within_an_answer_does_nothing", "", {"4", "\x04", "2", "\r"}, "42", "42\n"},
        KeyCase{"end_of_input_ends_the_answer", "", {"4", "2"}, "42", "42\n"},
        KeyCase{"erase_on_an_empty_answer_does_nothing", "", {"\x7f", "\x1b[D", "\x1b", "\r"}, "", "\n"},
        KeyCase{"continued_after_a_stop_draws_the_prompt_and_the_answer_again", "? ", {"1", "", "3", "\r"}, "13",
                "1\r\x1b[K? 13\n"},
        KeyCase{"continued_before_any_key", "? ", {"", "", "7", "\r"}, "7", "\r\x1b[K? \r\x1b[K? 7\n"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Keys from a terminal that the output is not: edited and echoed on the
// terminal, the echo taken back when the answer ends, the answer written to
// the output behind its prompt as for lines from a pipe.
struct ApartCase {
    const char* name;
    std::string prompt;
    std::vector<std::string> keys;
    std::string answer;
    std::string output;  // behind the prompt
    std::string echo;
};
void PrintTo(const ApartCase& c, std::ostream* out) { *out << c.name; }

class ConsoleKeysApartFromOutput : public testing::TestWithParam<ApartCase> {};

TEST_P(ConsoleKeysApartFromOutput, EchoesOnTheTerminalAndWritesTheAnswerToTheOutput) {
    const ApartCase& c = GetParam();
    KeyPieces keys(c.keys);
    std::ostringstream out;
    std::ostringstream echo;
    StreamByteSink sink(out);
    StreamByteSink echoSink(echo);
    {
        // The console gets a pointer to the echo sink, so the sink is declared outside the block
        // and outlives it.
        Console console(keys, sink, ConsoleSetup{Screen::Kind::Plain, AnswerInput::KeysApartFromOutput, &echoSink});
        EXPECT_EQ(console.inputText(c.prompt), c.answer);
        EXPECT_EQ(console.column(), 1);
    }
    EXPECT_EQ(out.str(), c.prompt + c.output);
    EXPECT_EQ(echo.str(), c.echo);
}

// At Enter the echo is erased character by character, back to where the prompt ends. In the first
// case "13" is left, hence two steps back at the end. In the wrap case "b" is taken back over the
// line break and then "a" by a plain step, while the output gets "ab" with its own break and the
// line end.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleKeysApartFromOutput,
    testing::Values(
        ApartCase{"edited_then_taken_back", "? ", {"1", "2", "\x7f", "3", "\r"}, "13", "13\n",
                  "12" + kBack + "3" + kBack + kBack},
        ApartCase{"taken_back_over_the_wrap", kPrompt78, {"a", "b", "c", "\x7f", "\r"}, "ab", "ab\n\n",
                  "ab\nc" + kBack + kBackOverTheWrap + kBack},
        ApartCase{"continued_after_a_stop_the_prompt_stays", "? ", {"1", "", "3", "\r"}, "13", "13\n",
                  "1\r\x1b[K? 13" + kBack + kBack},
        ApartCase{"end_of_input_ends_the_answer", "? ", {"4", "2"}, "42", "42\n", "42" + kBack + kBack},
        ApartCase{"control_characters_shown_as_blanks_in_both", "", {"a", "\t", "\r"}, "a\t", "a \n",
                  "a " + kBack + kBack}),
    [](const testing::TestParamInfo<ApartCase>& info) { return std::string(info.param.name); });

TEST(ConsoleKeysApartFromOutput, WithoutAnEchoTheAnswersAreEchoedLines) {
    std::istringstream in("5\n");
    std::ostringstream out;
    StreamByteSource source(in);
    StreamByteSink sink(out);
    // With no echo sink there is nowhere to edit keys, so the answer is read as a whole line and
    // echoed into the output, as with piped input.
    Console console(source, sink, ConsoleSetup{Screen::Kind::Plain, AnswerInput::KeysApartFromOutput, nullptr});
    EXPECT_EQ(console.inputText("? "), "5");
    console.flush();
    EXPECT_EQ(out.str(), "? 5\n");
}

TEST(ConsoleKeyTable, AnAnswerHoldsAt255Characters) {
    KeyPieces keys({std::string(300, 'a'), "\x1b[A", "\x7f", "b", "c", "\r"});
    std::ostringstream out;
    StreamByteSink sink(out);
    Console console(keys, sink, ConsoleSetup{Screen::Kind::Terminal, AnswerInput::Keys});
    // Of the 300 letters 255 are kept, and the arrow key finds no room for its NUL. One erase
    // leaves 254, "b" takes the free place and "c" is dropped.
    EXPECT_EQ(console.inputText(""), std::string(254, 'a') + "b");
    console.flush();
    // Three full lines of 80 and a rest of 15 make up the 255 characters shown; the dropped keys
    // leave no trace.
    const std::string full = std::string(80, 'a') + "\n" + std::string(80, 'a') + "\n" + std::string(80, 'a') +
                             "\n" + std::string(15, 'a');
    EXPECT_EQ(out.str(), full + kBack + "b\n");
}

TEST(ConsoleKeyTable, CtrlDOnAnEmptyAnswerEndsTheInput) {
    KeyPieces keys({"1", "\x7f", "\x04", "5\r"});
    std::ostringstream out;
    StreamByteSink sink(out);
    Console console(keys, sink, ConsoleSetup{Screen::Kind::Terminal, AnswerInput::Keys});
    // Ctrl-D counts here because the erase has emptied the answer again. Within "42" in the key
    // table it has no effect.
    EXPECT_THROW(console.inputNumber("Day: "), InputEnded);
    EXPECT_EQ(console.inputText("Again? "), "5") << "the keys after it are still there to read";
    console.flush();
    EXPECT_EQ(out.str(), "Day: 1" + kBack + "\nAgain? 5\n");
}

// Answer lines of random texts, delivered in random pieces, against the line
// rules read off one byte at a time: CR, LF and CR LF (also split between two
// reads) end a line, an answer keeps its first 255 characters, the last line
// needs no line end. Line ends at every place within the reader's words and
// reads, short and long lines, NUL bytes among them.
std::vector<std::string> answersByTheRules(const std::string& text) {
    std::vector<std::string> answers;
    std::string line;
    // Tells an unfinished last line from nothing at all: "a\n" gives one answer, "a\nb" gives two.
    bool inLine = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            answers.push_back(line.substr(0, 255));
            line.clear();
            inLine = false;
            // Steps over the LF of a CR LF pair, so the pair ends one line. In "\r\n\n" the second
            // LF is still seen and gives an empty answer.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            continue;
        }
        line += c;
        inLine = true;
    }
    if (inLine) answers.push_back(line.substr(0, 255));
    return answers;
}

TEST(ConsoleAnswerLine, RandomTextsInRandomPiecesFollowTheLineRules) {
    // The seed is fixed and the numbers are used directly, without a distribution, so the same
    // texts and pieces come up in each run and a failing round can be repeated.
    std::mt19937 random(20261224);
    // The explicit length keeps the text from ending at its first NUL.
    const std::string alphabet("ab \0\r\n\r\n7", 10);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::size_t length = random() % (round % 10 == 0 ? 1200 : 60);
        const bool longLines = round % 3 == 0;
        for (std::size_t i = 0; i < length; ++i) {
            // In long-line rounds about 49 of 50 characters are 'x', so line ends are rare.
            // Together with the longer texts of every tenth round this yields lines beyond 255
            // characters.
            text += longLines && random() % 50 != 0 ? 'x' : alphabet[random() % alphabet.size()];
        }
        std::vector<std::string> pieces;
        for (std::size_t at = 0; at < text.size();) {
            // A piece has 1 to 70 bytes, cut to what is left. It is never empty, because KeyPieces
            // would report that as a continued process. The cuts fall anywhere, also between CR
            // and LF.
            const std::size_t size = std::min<std::size_t>(text.size() - at, 1 + random() % 70);
            pieces.push_back(text.substr(at, size));
            at += size;
        }
        KeyPieces source(pieces);
        std::ostringstream out;
        StreamByteSink sink(out);
        Screen screen(sink, Screen::Kind::Plain);
        // The reader is used without a Console, so whole lines are compared, before blanks, quotes
        // and commas are dealt with.
        AnswerReader reader(source, screen, AnswerInput::EchoedLines);
        const std::vector<std::string> expected = answersByTheRules(text);
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const AnswerReader::Answer answer = reader.read();
            // Stops at the first difference, since the answers after it would be out of step with
            // the expected ones.
            ASSERT_EQ(answer.line, expected[k]) << "answer " << k << " of round " << round;
            ASSERT_FALSE(answer.ended) << "answer " << k << " of round " << round;
        }
        ASSERT_TRUE(reader.read().ended) << "after the last answer, round " << round;
    }
}

}  // namespace
}  // namespace kovra
