// Batch input, a line at a time, in bounded memory: a line longer than the
// limit is read to its end and dropped, and reported as too long. LF, CR and
// CR LF each end a line; the last line need not end at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <streambuf>
#include <string>
#include <string_view>

#include "reading/line_rules.hpp"

namespace kovra::command {

class LineReader {
public:
    static constexpr std::size_t kMaxLineLength = longestLine;

    explicit LineReader(std::streambuf& in) : in_(in) {}

    // The next line without its line end; false at the end of the input.
    // The line is valid until the next call: most lines are read where they
    // lie in the reader's chunk, and only one that runs past the chunk's end
    // is copied. `beforeWaiting` runs whenever the next byte is not yet at
    // hand, so output can be handed on before the read waits for more input.
    template <typename BeforeWaiting>
    bool next(std::string_view& line, LineFault& fault, BeforeWaiting&& beforeWaiting);

    std::uint64_t lineNumber() const { return lineNumber_; }
    int firstControlCharacter() const { return control_; }

private:
    using traits = std::streambuf::traits_type;
    static constexpr std::size_t kChunk = std::size_t{1} << 16;

    // Takes what the stream holds now, or waits for more; false at the end.
    template <typename BeforeWaiting>
    bool refill(BeforeWaiting& beforeWaiting);
    // Notes the faults of `size` more bytes of the line, `control` the first
    // control character among them or null; false once the line is too long.
    bool check(std::size_t sizeBefore, std::size_t size, const char* control, LineFault& fault);

    std::streambuf& in_;
    char chunk_[kChunk];
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::uint64_t lineNumber_ = 0;
    int control_ = 0;
    bool skipLineFeed_ = false;  // the last line ended in CR: a following LF belongs to it
    std::string spanning_;       // a line that runs past the end of the chunk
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

// The first LF or CR from `from` on, or `to`; `control` the first other
// control character before it, or null. Eight bytes a step while none may be
// a control character, byte by byte through a step where one may be.
inline const char* lineEndIn(const char* from, const char* to, const char*& control) {
    control = nullptr;
    const char* p = from;
    const auto look = [&control](const char* at) {
        if (!isControl(*at)) return false;
        if (*at == '\n' || *at == '\r') return true;
        if (control == nullptr) control = at;
        return false;
    };
    while (to - p >= 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, p, 8);
        if (!mayHoldControl(bytes)) {
            p += 8;
            continue;
        }
        for (const char* end = p + 8; p < end; ++p) {
            if (look(p)) return p;
        }
    }
    for (; p < to; ++p) {
        if (look(p)) return p;
    }
    return to;
}

inline bool LineReader::check(std::size_t sizeBefore, std::size_t size, const char* control, LineFault& fault) {
    if (fault == LineFault::TooLong) return false;
    if (control != nullptr) {
        if (fault == LineFault::None) control_ = static_cast<unsigned char>(*control);
        fault = LineFault::ControlCharacter;
    }
    if (sizeBefore + size > kMaxLineLength) {
        fault = LineFault::TooLong;
        return false;
    }
    return true;
}

template <typename BeforeWaiting>
bool LineReader::next(std::string_view& line, LineFault& fault, BeforeWaiting&& beforeWaiting) {
    spanning_.clear();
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
        const bool first = !any;
        any = true;
        const char* from = chunk_ + begin_;
        const char* to = chunk_ + end_;
        // The line ends at the first LF or CR.
        const char* control = nullptr;
        const char* stop = lineEndIn(from, to, control);
        const auto size = static_cast<std::size_t>(stop - from);
        const bool kept = check(spanning_.size(), size, control, fault);
        begin_ = static_cast<std::size_t>(stop - chunk_);
        if (stop < to) {
            ++begin_;
            skipLineFeed_ = *stop == '\r';
            if (first) {  // the whole line lies in the chunk
                line = kept ? std::string_view(from, size) : std::string_view();
                ++lineNumber_;
                return true;
            }
            if (kept) spanning_.append(from, size);
            break;
        }
        // The chunk ends within the line: keep its part and read on.
        if (kept) spanning_.append(from, size);
    }
    // What an overlong line began with is not kept.
    if (fault == LineFault::TooLong) spanning_.clear();
    line = spanning_;
    ++lineNumber_;
    return true;
}

}  // namespace kovra::command
