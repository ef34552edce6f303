// Answer lines: read from the byte source, cut to 255 characters, ended by
// CR, LF or CR LF, and shown on the screen as the input's kind demands.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "console/byte_source.hpp"
#include "console/screen.hpp"

namespace kovra {

// How the answer's characters come in and reach the screen.
enum class AnswerInput {
    // Whole lines from a file or a pipe: the console echoes each answer.
    EchoedLines,
    // Whole lines from a terminal's own line editing, echoed by the terminal.
    TerminalLines,
    // Keys one at a time (a terminal in non-canonical mode, a page's key
    // events): the console's key table edits and echoes the answer.
    Keys,
    // Keys one at a time from a terminal that the output is not (a pipe,
    // whose reader may show it on that terminal): the key table edits and
    // echoes the answer on the terminal's own screen, takes the echo back
    // when the answer ends, and the answer goes to the output as with
    // EchoedLines. So the answer stands once on the screen and once in the
    // output.
    KeysApartFromOutput,
};

class AnswerReader {
public:
    static constexpr std::size_t kMaxAnswerLength = 255;

    // `echo`: the terminal's screen for KeysApartFromOutput, else unused.
    AnswerReader(ByteSource& source, Screen& screen, AnswerInput input, Screen* echo = nullptr);

    struct Answer {
        std::string_view line;  // valid until the next read
        bool ended;             // the input ended before any character of it
    };
    // One answer line, read behind whatever the screen shows (`prompt`, which
    // is drawn again with the answer so far when the process continues after
    // a stop); the screen's line is ended after it.
    Answer read(std::string_view prompt = {});

private:
    enum class KeyKind { Character, NoCharacter, Erase, Clear, Enter, EndOfTransmission, EndOfInput };
    struct Key {
        KeyKind kind;
        char character = '\0';
    };

    bool fill();  // more bytes into the buffer; false at the end of the input
    Answer readLine();
    Answer readLineInPieces();
    void showLine(std::string_view line, bool lineEnded, bool inBuffer);
    Answer readKeys();
    Answer endKeys(bool ended);
    void drawAgain();
    Key nextKey();
    Key escapeKey();    // after an Esc byte
    bool byteFollows();  // in the buffer, or at once from the source

    ByteSource& source_;
    Screen& screen_;
    AnswerInput input_;
    Screen* echo_;                // where keys are echoed: the screen, or the terminal's own
    std::string_view prompt_;
    std::unique_ptr<char[]> data_;
    const char* next_ = nullptr;  // the unread bytes: [next_, end_)
    const char* end_ = nullptr;
    std::string kept_;            // an answer gathered over several fills, or from keys
    bool skipLineFeed_ = false;   // the last line ended in CR: a following LF belongs to it
};

}  // namespace kovra
