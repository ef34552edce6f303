// The screen: an output buffer and the output position, with the column rule
// (the line ends after column 80) and the wrap rule (an item that fits on a
// line but not in the rest of this one starts on the next).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/byte_sink.hpp"
#include "console/format_number.hpp"

namespace kovra {

// Whole lines prepared once and printed often (an instruction screen, a
// message line): from column 1, with every line shorter than the screen,
// printing them is one copy of their bytes.
// The lines are views: their texts must outlive the block.
class LineBlock {
public:
    explicit LineBlock(std::span<const std::string_view> lines);
    explicit LineBlock(std::string_view line) : LineBlock(std::span<const std::string_view>(&line, 1)) {}
    std::span<const std::string_view> lines() const { return lines_; }
    std::string_view joined() const { return joined_; }  // each line and its line end
    bool allShorterThan(std::size_t width) const { return longest_ < width; }

private:
    std::vector<std::string_view> lines_;
    std::string joined_;
    std::size_t longest_ = 0;
};

// A print item of at most Screen::kLongestPaddedText bytes at the start of a
// record that long (a row of a table prepared once), which the screen
// stores by one move of the whole record.
struct PaddedText {
    const char* record;
    std::size_t size;
};

class Screen {
public:
    static constexpr int kWidth = 80;
    static constexpr std::size_t kLongestPaddedText = 32;

    // A terminal screen can be cleared and its cursor moved; a plain one (a
    // file, a pipe, a terminal that takes no escape sequences) cannot.
    enum class Kind { Plain, Terminal };

    Screen(ByteSink& sink, Kind kind);
    ~Screen();  // hands over what is buffered, if the sink still takes it
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void clear();
    // A print item: the wrap rule, then the column rule.
    void printText(std::string_view text) {
        if (!fitsInLine(text)) return printTextOverTheEdge(text);
        copyWithinLine(text);
    }
    // printText of each item in turn: texts (string views) and numbers
    // (NumberItem). Where together they end before column 80, neither rule
    // acts on any of them: they are stored one after the other, each by a
    // few moves.
    template <class... Items>
    void printItems(const Items&... items) {
        if (!printItemsWithinLine(items...)) (printItem(items), ...);
    }
    // The same where the items together end before column 80; false, with
    // nothing printed, where they do not.
    template <class... Items>
    bool printItemsWithinLine(const Items&... items) {
        const std::size_t total = (sizeOf(items) + ...);
        if (!fitsInLine(total)) return false;
        char* out = buffer_.get() + buffered_;
        ((out = store(out, items)), ...);
        buffered_ += total;
        column_ += static_cast<int>(total);
        return true;
    }
    // printText and endLine for each line of the block.
    void printLines(const LineBlock& block);
    // Written at the output position, by the column rule only.
    void write(std::string_view text) {
        if (!fitsInLine(text)) return writeOverTheEdge(text);
        copyWithinLine(text);
    }
    // As write, with every byte that is not printable ASCII shown as a blank.
    void writeShown(std::string_view text) {
        if (!fitsInLine(text)) return writeShownOverTheEdge(text);
        // An answer that ends before column 80: one pass into the buffer.
        std::transform(text.begin(), text.end(), buffer_.get() + buffered_, shownAs);
        buffered_ += text.size();
        column_ += static_cast<int>(text.size());
    }
    // writeShown of a text from whose start eight bytes can be read (the
    // answer reader's buffer has room behind it): one of at most eight bytes
    // is mended as one word, without a branch on each byte.
    void writeShownFromWord(std::string_view text) {
        if (text.size() > sizeof(std::uint64_t) || !fitsInLine(text)) return writeShown(text);
        std::uint64_t word;
        std::memcpy(&word, text.data(), sizeof word);
        word = shownWord(word);
        std::memcpy(buffer_.get() + buffered_, &word, sizeof word);  // within the slack
        buffered_ += text.size();
        column_ += static_cast<int>(text.size());
    }
    void endLine() {
        if (buffered_ == kBufferSize) flush();
        buffer_[buffered_++] = '\n';
        column_ = 1;
    }
    // The terminal has moved to the next line by itself (its own echo of Enter).
    void lineEndedByTerminal() { column_ = 1; }
    // Another writer (the reader of the output, showing it on this terminal)
    // has left the cursor in `column` (1..80).
    void standAt(int column) { column_ = column; }
    // Column 1 of the cursor's line, blanked (a plain screen: the next line).
    void restartLine();
    // Takes back the cell before the output position: blanks it and leaves
    // the position on it; from column 1 that is column 80 of the line above,
    // which only a terminal screen can reach (a plain one takes back the
    // column alone, and is never given keys to edit).
    void eraseBack();

    // Hands all buffered output to the sink; throws OutputFailed, and again
    // on every later call once the sink failed.
    void flush();
    // The column (1..80) in which the next character is written.
    int column() const { return column_; }

private:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 16;

    // Room behind the buffer for the moves of printItems, which may store a
    // few bytes past an item's end.
    static constexpr std::size_t kSlack = kLongestPaddedText;

    void put(std::string_view bytes);  // into the buffer, draining it when full

    static std::size_t sizeOf(std::string_view text) { return text.size(); }
    static std::size_t sizeOf(const NumberItem& number) { return number.size(); }
    static std::size_t sizeOf(PaddedText text) { return text.size; }
    static char* store(char* out, std::string_view text) { return copyShort(out, text); }
    static char* store(char* out, const NumberItem& number) { return number.put(out); }
    static char* store(char* out, PaddedText text) {
        std::memcpy(out, text.record, kLongestPaddedText);
        return out + text.size;
    }
    void printItem(std::string_view text) { printText(text); }
    void printItem(const NumberItem& number) { printText(number.text().view()); }
    void printItem(PaddedText text) { printText(std::string_view(text.record, text.size)); }

    // Most items end before column 80, where neither the wrap rule nor the
    // column rule acts: one copy into the buffer, and the column moves on.
    bool fitsInLine(std::size_t size) const {
        return size <= static_cast<std::size_t>(kWidth - column_) && size <= kBufferSize - buffered_;
    }
    bool fitsInLine(std::string_view text) const { return fitsInLine(text.size()); }
    // A text shorter than a line, copied by two overlapping moves of a fixed
    // size, which the compiler makes plain loads and stores.
    static char* copyShort(char* out, std::string_view text) {
        const char* from = text.data();
        const std::size_t n = text.size();
        if (n >= 16) {
            if (n > 32) {
                std::memcpy(out, from, n);
            } else {
                std::memcpy(out, from, 16);
                std::memcpy(out + n - 16, from + n - 16, 16);
            }
        } else if (n >= 8) {
            std::memcpy(out, from, 8);
            std::memcpy(out + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(out, from, 4);
            std::memcpy(out + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            out[0] = from[0];
            out[n / 2] = from[n / 2];
            out[n - 1] = from[n - 1];
        }
        return out + n;
    }
    void copyWithinLine(std::string_view text) {
        std::copy(text.begin(), text.end(), buffer_.get() + buffered_);  // an empty text may have no data
        buffered_ += text.size();
        column_ += static_cast<int>(text.size());
    }
    // Echoed bytes show every byte that is not printable ASCII as a blank:
    // control characters, DEL, and bytes from 128 up, whose C1 controls (raw,
    // or encoded in UTF-8) would move the cursor or send the user's terminal
    // a command. Each byte is one cell, so the column count stays true too.
    static char shownAs(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 32 && byte < 127 ? c : ' ';
    }
    // shownAs on each byte of the word.
    static std::uint64_t shownWord(std::uint64_t word) {
        constexpr std::uint64_t ones = 0x0101010101010101;
        constexpr std::uint64_t highs = ones * 0x80;
        const std::uint64_t low = word & ~highs;                         // each byte 0..127: no carry below
        const std::uint64_t from32 = (low + ones * (128 - 32)) & highs;   // the high bit where a byte is 32 or more
        const std::uint64_t from127 = (low + ones * (128 - 127)) & highs; // where it is 127 or more
        const std::uint64_t shown = from32 & ~from127 & ~word & highs;    // 32..126, and below 128
        const std::uint64_t keep = (shown >> 7) * 0xFF;                   // each marked byte all ones
        return (word & keep) | (ones * ' ' & ~keep);
    }
    void printTextOverTheEdge(std::string_view text);
    void writeShownOverTheEdge(std::string_view text);
    void writeOverTheEdge(std::string_view text);

    ByteSink& sink_;
    Kind kind_;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffered_ = 0;
    int column_ = 1;
    bool failed_ = false;
};

}  // namespace kovra
