#include "console/answer_reader.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kovra {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
constexpr std::size_t kSlack = sizeof(std::uint64_t);  // for the line-end scan's last word

constexpr char kEsc = '\x1b';
constexpr char kEndOfTransmission = '\x04';  // Ctrl-D
constexpr char kBackspace = '\b';
constexpr char kDelete = '\x7f';              // what most terminals send for Backspace
// An escape sequence longer than this is no key: it is taken as one key
// without a character, so that a stream of parameter bytes cannot hold the
// answer up.
constexpr int kLongestSequence = 32;

// The first CR or LF in [from, end), or end: one scan for both, eight bytes
// at a time, inline (an answer is mostly a few characters, for which a call
// of memchr and a second search for CR cost more than the scan). The buffer
// has room for a word read past its end.
const char* lineEndIn(const char* from, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101;
        constexpr std::uint64_t highs = 0x8080808080808080;
        for (; from < end; from += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, from, sizeof word);
            const std::uint64_t lf = word ^ (ones * '\n');  // a zero byte where an LF is
            const std::uint64_t cr = word ^ (ones * '\r');
            // The lowest high bit set marks the first zero byte (higher ones
            // may be false, after a borrow).
            const std::uint64_t found = (((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs;
            if (found != 0) return std::min(from + std::countr_zero(found) / 8, end);
        }
        return end;
    } else {
        return std::find_if(from, end, [](char c) { return c == '\n' || c == '\r'; });
    }
}

}  // namespace

AnswerReader::AnswerReader(ByteSource& source, Screen& screen, AnswerInput input, Screen* echo)
    : source_(source),
      screen_(screen),
      input_(input),
      echo_(input == AnswerInput::KeysApartFromOutput && echo != nullptr ? echo : &screen),
      data_(std::make_unique<char[]>(kBufferSize + kSlack)) {
    if (input_ == AnswerInput::KeysApartFromOutput && echo_ == &screen_) input_ = AnswerInput::Keys;
    kept_.reserve(kMaxAnswerLength);
}

bool AnswerReader::fill() {
    const bool keys = input_ == AnswerInput::Keys || input_ == AnswerInput::KeysApartFromOutput;
    for (;;) {
        // About to wait for the user: everything asked so far must be on the screen.
        screen_.flush();
        if (echo_ != &screen_) echo_->flush();
        const std::size_t count = source_.read(data_.get(), kBufferSize);
        const bool continued = source_.takeContinued();
        // Before the keys that came after it, so that they join the answer
        // where the screen shows it.
        if (continued && keys) drawAgain();
        next_ = data_.get();
        end_ = next_ + count;
        if (count != 0 || !continued) return count != 0;
    }
}

AnswerReader::Answer AnswerReader::read(std::string_view prompt) {
    prompt_ = prompt;
    return input_ == AnswerInput::EchoedLines || input_ == AnswerInput::TerminalLines ? readLine() : readKeys();
}

// The prompt and the answer so far, from column 1 of the line the cursor is
// on: after a stop the shell's lines stand where they were.
void AnswerReader::drawAgain() {
    echo_->restartLine();
    echo_->write(prompt_);
    echo_->writeShown(kept_);
}

AnswerReader::Answer AnswerReader::readLine() {
    // The usual line: whole in the buffer, and not the LF of a CR LF.
    if (!skipLineFeed_ && next_ != end_) {
        const char* const stop = lineEndIn(next_, end_);
        if (stop != end_) {
            const std::string_view line(next_, std::min(static_cast<std::size_t>(stop - next_), kMaxAnswerLength));
            skipLineFeed_ = *stop == '\r';
            next_ = stop + 1;
            showLine(line, true, true);
            return {line, false};
        }
    }
    return readLineInPieces();
}

// Any line: one that ends in a later fill of the buffer, or at the end of the
// input, or the LF of a CR LF first.
AnswerReader::Answer AnswerReader::readLineInPieces() {
    kept_.clear();
    std::string_view line;
    bool spansFills = false;
    bool readAnything = false;
    bool lineEnded = false;
    while (next_ != end_ || fill()) {
        if (skipLineFeed_) {
            // CR LF is one line end: the LF after a CR that ended the last line.
            skipLineFeed_ = false;
            if (*next_ == '\n') {
                ++next_;
                continue;
            }
        }
        readAnything = true;
        // The line end in this buffer: the first CR or LF.
        const char* const pieceEnd = lineEndIn(next_, end_);
        const char* const stop = pieceEnd != end_ ? pieceEnd : nullptr;
        const std::string_view piece(next_, static_cast<std::size_t>(pieceEnd - next_));
        if (stop != nullptr && !spansFills) {
            // The whole line lies in the buffer: the answer is a part of it.
            line = piece.substr(0, kMaxAnswerLength);
        } else {
            // Past 255 characters the rest of the line is read and dropped.
            kept_.append(piece.substr(0, kMaxAnswerLength - std::min(kept_.size(), kMaxAnswerLength)));
            line = kept_;
            spansFills = true;
        }
        if (stop == nullptr) {
            next_ = end_;
            continue;
        }
        skipLineFeed_ = *stop == '\r';
        next_ = stop + 1;
        lineEnded = true;
        break;
    }

    showLine(line, lineEnded, readAnything && !spansFills);
    return {line, !readAnything};
}

// The answer on the screen as the input's kind demands, and the screen's line
// ended after it. A line that lies in the buffer can be read a word at a time.
void AnswerReader::showLine(std::string_view line, bool lineEnded, bool inBuffer) {
    if (input_ == AnswerInput::EchoedLines) {
        if (inBuffer) {
            screen_.writeShownFromWord(line);
        } else {
            screen_.writeShown(line);
        }
        screen_.endLine();
    } else if (lineEnded) {
        screen_.lineEndedByTerminal();
    } else {
        screen_.endLine();  // the input ended on this line: the terminal moved nowhere
    }
}

AnswerReader::Key AnswerReader::nextKey() {
    if (next_ == end_ && !fill()) return {KeyKind::EndOfInput};
    const char c = *next_++;
    switch (c) {
        case '\r':
            // CR LF arriving together is one Enter.
            if (next_ != end_ && *next_ == '\n') ++next_;
            return {KeyKind::Enter};
        case '\n':
            return {KeyKind::Enter};
        case kBackspace:
        case kDelete:
            return {KeyKind::Erase};
        case kEndOfTransmission:
            return {KeyKind::EndOfTransmission};
        case kEsc:
            return escapeKey();
        default:
            return {KeyKind::Character, c};
    }
}

// The Esc key sends its byte alone; a cursor or function key sends Esc and
// the rest of its sequence at once: CSI (Esc "[", parameters, a final byte
// from "@" to "~") or SS3 (Esc "O" and one byte). Left arrow is CSI or SS3
// with the final byte "D", its modifiers ignored.
AnswerReader::Key AnswerReader::escapeKey() {
    if (!byteFollows() || (next_ == end_ && !fill())) return {KeyKind::Clear};
    const char introducer = *next_;
    if (introducer != '[' && introducer != 'O') {
        return {KeyKind::Clear};  // Esc, then another key on its own
    }
    ++next_;
    for (int length = 0; length < kLongestSequence && byteFollows(); ++length) {
        if (next_ == end_ && !fill()) break;
        const char c = *next_++;
        const bool final = introducer == 'O' || (c >= '@' && c <= '~');
        if (final) return {c == 'D' ? KeyKind::Erase : KeyKind::NoCharacter};
    }
    return {KeyKind::NoCharacter};
}

bool AnswerReader::byteFollows() { return next_ != end_ || source_.byteFollows(); }

AnswerReader::Answer AnswerReader::readKeys() {
    kept_.clear();
    // The echo apart starts where the output's reader left the cursor.
    if (echo_ != &screen_) echo_->standAt(screen_.column());
    const auto add = [this](char c) {
        // With 255 characters a key is neither stored nor shown.
        if (kept_.size() == kMaxAnswerLength) return;
        kept_ += c;
        echo_->writeShown(std::string_view(&kept_.back(), 1));
    };
    const auto eraseLast = [this] {
        if (kept_.empty()) return;
        kept_.pop_back();
        echo_->eraseBack();
    };
    for (;;) {
        const Key key = nextKey();
        switch (key.kind) {
            case KeyKind::Character:
                add(key.character);
                break;
            case KeyKind::NoCharacter:
                add('\0');
                break;
            case KeyKind::Erase:
                eraseLast();
                break;
            case KeyKind::Clear:
                while (!kept_.empty()) eraseLast();
                break;
            case KeyKind::Enter:
                return endKeys(false);
            case KeyKind::EndOfTransmission:
                // Ctrl-D ends the input on an empty answer, as a terminal's own
                // line editing does; within an answer it does nothing.
                if (!kept_.empty()) break;
                [[fallthrough]];
            case KeyKind::EndOfInput:
                return endKeys(kept_.empty());
        }
    }
}

// The answer's line ended on the screen. Apart from the output, the echo is
// taken back and the answer written to the output, whose reader shows it in
// the echo's place.
AnswerReader::Answer AnswerReader::endKeys(bool ended) {
    if (echo_ != &screen_) {
        for (std::size_t i = 0; i < kept_.size(); ++i) echo_->eraseBack();
        echo_->flush();
        screen_.writeShown(kept_);
    }
    screen_.endLine();
    return {kept_, ended};
}

}  // namespace kovra
