// Batch input, a line at a time, in bounded memory: a line longer than the
// limit is read to its end and dropped, and reported as too long. LF, CR and
// CR LF each end a line; the last line need not end at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>

namespace kovra::command {

enum class LineFault { None, TooLong, ControlCharacter };

class LineReader {
public:
    static constexpr std::size_t kMaxLineLength = 1000;

    explicit LineReader(std::streambuf& in) : in_(in) {}

    // The next line without its line end; false at the end of the input.
    // `beforeWaiting` runs whenever the next byte is not yet at hand, so
    // output can be handed on before the read waits for more input.
    template <typename BeforeWaiting>
    bool next(std::string& line, LineFault& fault, BeforeWaiting&& beforeWaiting);

    std::uint64_t lineNumber() const { return lineNumber_; }
    int firstControlCharacter() const { return control_; }

private:
    using traits = std::streambuf::traits_type;

    std::streambuf& in_;
    std::uint64_t lineNumber_ = 0;
    int control_ = 0;
    bool skipLineFeed_ = false;  // the last line ended in CR: a following LF belongs to it
};

template <typename BeforeWaiting>
bool LineReader::next(std::string& line, LineFault& fault, BeforeWaiting&& beforeWaiting) {
    line.clear();
    fault = LineFault::None;
    bool any = false;
    for (;;) {
        if (in_.in_avail() <= 0) beforeWaiting();
        const traits::int_type c = in_.sbumpc();
        if (traits::eq_int_type(c, traits::eof())) {
            skipLineFeed_ = false;
            if (!any) return false;
            break;
        }
        const char byte = traits::to_char_type(c);
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (byte == '\n') continue;
        }
        any = true;
        if (byte == '\n') break;
        if (byte == '\r') {
            skipLineFeed_ = true;
            break;
        }
        if (fault == LineFault::TooLong) continue;
        const auto value = static_cast<unsigned char>(byte);
        if ((value < 0x20 && byte != '\t') || value == 0x7F) {
            if (fault == LineFault::None) control_ = value;
            fault = LineFault::ControlCharacter;
        }
        if (line.size() == kMaxLineLength) {
            fault = LineFault::TooLong;
            line.clear();
            continue;
        }
        line += byte;
    }
    ++lineNumber_;
    return true;
}

}  // namespace kovra::command
