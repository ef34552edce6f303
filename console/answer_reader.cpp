#include "console/answer_reader.hpp"

#include <algorithm>
#include <cstring>

namespace kovra {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

constexpr char kEsc = '\x1b';
constexpr char kEndOfTransmission = '\x04';  // Ctrl-D
constexpr char kBackspace = '\b';
constexpr char kDelete = '\x7f';              // what most terminals send for Backspace
// An escape sequence longer than this is no key: it is taken as one key
// without a character, so that a stream of parameter bytes cannot hold the
// answer up.
constexpr int kLongestSequence = 32;

}  // namespace

AnswerReader::AnswerReader(ByteSource& source, Screen& screen, AnswerInput input)
    : source_(source), screen_(screen), input_(input), data_(std::make_unique<char[]>(kBufferSize)) {
    kept_.reserve(kMaxAnswerLength);
}

bool AnswerReader::fill() {
    // About to wait for the user: everything asked so far must be on the screen.
    screen_.flush();
    const std::size_t count = source_.read(data_.get(), kBufferSize);
    next_ = data_.get();
    end_ = next_ + count;
    return count != 0;
}

AnswerReader::Answer AnswerReader::read() { return input_ == AnswerInput::Keys ? readKeys() : readLine(); }

AnswerReader::Answer AnswerReader::readLine() {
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
        // The line end in this buffer: the first LF, found by one scan of the
        // buffer, unless a CR stands before it in the line (an answer of a
        // few characters, so a plain search of it).
        const auto size = static_cast<std::size_t>(end_ - next_);
        const char* stop = static_cast<const char*>(std::memchr(next_, '\n', size));
        const char* pieceEnd = stop != nullptr ? stop : end_;
        if (const char* cr = std::find(next_, pieceEnd, '\r'); cr != pieceEnd) pieceEnd = stop = cr;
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

    if (input_ == AnswerInput::EchoedLines) {
        screen_.writeShown(line);
        screen_.endLine();
    } else if (lineEnded) {
        screen_.lineEndedByTerminal();
    } else {
        screen_.endLine();  // the input ended on this line: the terminal moved nowhere
    }
    return {line, !readAnything};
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
    const auto add = [this](char c) {
        // With 255 characters a key is neither stored nor shown.
        if (kept_.size() == kMaxAnswerLength) return;
        kept_ += c;
        screen_.writeShown(std::string_view(&kept_.back(), 1));
    };
    const auto eraseLast = [this] {
        if (kept_.empty()) return;
        kept_.pop_back();
        screen_.eraseBack();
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
                screen_.endLine();
                return {kept_, false};
            case KeyKind::EndOfTransmission:
                // Ctrl-D ends the input on an empty answer, as a terminal's own
                // line editing does; within an answer it does nothing.
                if (!kept_.empty()) break;
                [[fallthrough]];
            case KeyKind::EndOfInput:
                screen_.endLine();
                return {kept_, kept_.empty()};
        }
    }
}

}  // namespace kovra
