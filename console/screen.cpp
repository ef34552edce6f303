#include "console/screen.hpp"

#include <algorithm>
#include <cstring>

#include "console/console_errors.hpp"

namespace kovra {

namespace {

// Home the cursor and blank the whole screen.
constexpr std::string_view kClearAndHome = "\x1b[H\x1b[2J";
// Up one line, then to column 80: the cell before column 1 of this line.
constexpr std::string_view kToColumn80Above = "\x1b[A\x1b[80G";
// To column 1, and the line blanked from there.
constexpr std::string_view kToColumn1Blanked = "\r\x1b[K";
// Back to column 80 after a blank written there, where a terminal waits to
// wrap with its cursor still on the cell.
constexpr std::string_view kToColumn80 = "\x1b[80G";

}  // namespace

LineBlock::LineBlock(std::span<const std::string_view> lines) : lines_(lines.begin(), lines.end()) {
    for (const std::string_view line : lines) {
        joined_ += line;
        joined_ += '\n';
        longest_ = std::max(longest_, line.size());
    }
}

Screen::Screen(ByteSink& sink, Kind kind)
    : sink_(sink), kind_(kind), buffer_(std::make_unique<char[]>(kBufferSize + kSlack)) {}

Screen::~Screen() {
    try {
        flush();
    } catch (...) {
        // The run already ended; an output that failed now has nobody to tell.
    }
}

// Output collects in one buffer and goes to the sink in large pieces: before
// the console waits for input, when the buffer is full, at the end.
void Screen::put(std::string_view bytes) {
    while (!bytes.empty()) {
        if (buffered_ == kBufferSize) flush();
        const std::size_t count = std::min(bytes.size(), kBufferSize - buffered_);
        std::memcpy(buffer_.get() + buffered_, bytes.data(), count);
        buffered_ += count;
        bytes.remove_prefix(count);
    }
}

void Screen::flush() {
    if (failed_) throw OutputFailed{};
    if (buffered_ == 0) return;
    const std::size_t size = buffered_;
    buffered_ = 0;
    try {
        sink_.write(std::string_view(buffer_.get(), size));
    } catch (const OutputFailed&) {
        failed_ = true;
        throw;
    }
}

void Screen::clear() {
    if (kind_ == Kind::Terminal) put(kClearAndHome);
    column_ = 1;
}

void Screen::printTextOverTheEdge(std::string_view text) {
    const std::size_t length = text.size();
    if (length >= 1 && length <= kWidth && static_cast<std::size_t>(column_) + length - 1 > kWidth) {
        endLine();
    }
    write(text);
}

void Screen::printLines(const LineBlock& block) {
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

// Column rule: after the 80th character of a line the console ends the line
// itself, so the same lines result on a terminal of any width.
void Screen::writeOverTheEdge(std::string_view text) {
    while (!text.empty()) {
        const std::size_t room = static_cast<std::size_t>(kWidth - column_ + 1);
        if (text.size() < room) {
            put(text);
            column_ += static_cast<int>(text.size());
            return;
        }
        put(text.substr(0, room));
        text.remove_prefix(room);
        endLine();
    }
}

void Screen::writeShownOverTheEdge(std::string_view text) {
    // In pieces of a line at most, each copied and mended in the buffer.
    while (!text.empty()) {
        const std::size_t room = static_cast<std::size_t>(kWidth - column_ + 1);
        const std::string_view piece = text.substr(0, room);
        if (kBufferSize - buffered_ < piece.size()) flush();
        char* at = buffer_.get() + buffered_;
        std::transform(piece.begin(), piece.end(), at, shownAs);
        buffered_ += piece.size();
        text.remove_prefix(piece.size());
        if (piece.size() == room) {
            endLine();
        } else {
            column_ += static_cast<int>(piece.size());
        }
    }
}

void Screen::restartLine() {
    if (kind_ != Kind::Terminal) return endLine();
    put(kToColumn1Blanked);
    column_ = 1;
}

void Screen::eraseBack() {
    if (column_ > 1) {
        put("\b \b");
        --column_;
        return;
    }
    if (kind_ == Kind::Terminal) {
        put(kToColumn80Above);
        put(" ");
        put(kToColumn80);
    }
    column_ = kWidth;
}

}  // namespace kovra
