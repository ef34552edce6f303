// Batch input, a line at a time, in bounded memory: a line longer than the
// limit is read to its end and dropped, and reported as too long. LF, CR and
// CR LF each end a line; the last line need not end at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    static constexpr std::size_t kChunk = std::size_t{1} << 16;

    // Takes what the stream holds now, or waits for more; false at the end.
    template <typename BeforeWaiting>
    bool refill(BeforeWaiting& beforeWaiting);
    void take(const char* from, const char* to, std::string& line, LineFault& fault);

    std::streambuf& in_;
    char chunk_[kChunk];
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::uint64_t lineNumber_ = 0;
    int control_ = 0;
    bool skipLineFeed_ = false;  // the last line ended in CR: a following LF belongs to it
};

template <typename BeforeWaiting>
bool LineReader::refill(BeforeWaiting& beforeWaiting) {
    std::streamsize ready = in_.in_avail();
    if (ready <= 0) {
        beforeWaiting();
        if (traits::eq_int_type(in_.sgetc(), traits::eof())) return false;
        ready = in_.in_avail();
        if (ready <= 0) ready = 1;  // a stream that shows nothing ahead still has the byte sgetc saw
    }
    const auto want = static_cast<std::streamsize>(kChunk);
    end_ = static_cast<std::size_t>(in_.sgetn(chunk_, ready < want ? ready : want));
    begin_ = 0;
    return end_ > 0;
}

// Whether eight bytes may hold a control character (below 0x20, or 0x7F): never
// no where one is, sometimes yes where none is (a tab, or a borrow past a
// byte that is one), so that a yes is looked at byte by byte.
inline bool mayHoldControl(std::uint64_t bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    const std::uint64_t below = (bytes - ones * 0x20) & ~bytes & highs;
    const std::uint64_t other = bytes ^ (ones * 0x7F);
    const std::uint64_t erase = (other - ones) & ~other & highs;
    return (below | erase) != 0;
}

inline void LineReader::take(const char* from, const char* to, std::string& line, LineFault& fault) {
    if (fault == LineFault::TooLong) return;
    // Eight bytes a step while none may be a control character, then the
    // last eight, over some already looked at; byte by byte from a yes.
    const char* p = from;
    for (std::uint64_t bytes; to - p >= 8; p += 8) {
        std::memcpy(&bytes, p, 8);
        if (mayHoldControl(bytes)) break;
    }
    if (p < to && to - p < 8 && to - from >= 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, to - 8, 8);
        if (!mayHoldControl(bytes)) p = to;
    }
    for (; p < to; ++p) {
        const auto value = static_cast<unsigned char>(*p);
        if ((value < 0x20 && *p != '\t') || value == 0x7F) {
            if (fault == LineFault::None) control_ = value;
            fault = LineFault::ControlCharacter;
            break;
        }
    }
    const auto size = static_cast<std::size_t>(to - from);
    if (line.size() + size > kMaxLineLength) {
        fault = LineFault::TooLong;
        line.clear();
        return;
    }
    line.append(from, size);
}

template <typename BeforeWaiting>
bool LineReader::next(std::string& line, LineFault& fault, BeforeWaiting&& beforeWaiting) {
    line.clear();
    fault = LineFault::None;
    bool any = false;
    for (;;) {
        if (begin_ == end_ && !refill(beforeWaiting)) {
            skipLineFeed_ = false;
            if (!any) return false;
            break;
        }
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (chunk_[begin_] == '\n') {
                ++begin_;
                continue;
            }
        }
        any = true;
        const char* from = chunk_ + begin_;
        const char* to = chunk_ + end_;
        // The line ends at the first LF or CR.
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(to - from)));
        const char* stop = lf != nullptr ? lf : to;
        const char* cr = static_cast<const char*>(std::memchr(from, '\r', static_cast<std::size_t>(stop - from)));
        if (cr != nullptr) stop = cr;
        take(from, stop, line, fault);
        begin_ = static_cast<std::size_t>(stop - chunk_);
        if (stop < to) {
            ++begin_;
            skipLineFeed_ = *stop == '\r';
            break;
        }
    }
    ++lineNumber_;
    return true;
}

}  // namespace kovra::command
