// Batch input, a line at a time, in bounded memory: a line longer than the
// limit is read to its end and dropped, and reported as too long. LF, CR and
// CR LF each end a line; the last line need not end at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

#include "reading/line_rules.hpp"

namespace kovra::command {

// Where the lines come from: a stream buffer, or the command's channels
// (command.hpp), which carry no stream. A failure to read throws
// std::system_error, its code the reason.
class LineInput {
public:
    virtual ~LineInput() = default;
    // The count of bytes at hand without waiting; 0 when the next must be waited for.
    virtual std::size_t ready() = 0;
    // Waits for the next byte; false at the end of the input.
    virtual bool waitForByte() = 0;
    // Takes up to `size` bytes into `into` (at most those at hand, at least
    // one after waitForByte); the count.
    virtual std::size_t take(char* into, std::size_t size) = 0;
};

// A stream buffer as the line reader's input.
class StreambufLineInput final : public LineInput {
public:
    explicit StreambufLineInput(std::streambuf& in) : in_(in) {}
    std::size_t ready() override {
        const std::streamsize ready = in_.in_avail();
        return ready > 0 ? static_cast<std::size_t>(ready) : 0;
    }
    bool waitForByte() override {
        using traits = std::streambuf::traits_type;
        return !traits::eq_int_type(in_.sgetc(), traits::eof());
    }
    std::size_t take(char* into, std::size_t size) override {
        const std::streamsize taken = in_.sgetn(into, static_cast<std::streamsize>(size));
        return taken > 0 ? static_cast<std::size_t>(taken) : 0;
    }

private:
    std::streambuf& in_;
};

class LineReader {
public:
    static constexpr std::size_t kMaxLineLength = longestLine;

    explicit LineReader(LineInput& in) : in_(in) {}
    explicit LineReader(std::streambuf& in)
        : ownInput_(std::make_unique<StreambufLineInput>(in)), in_(*ownInput_) {}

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
    static constexpr std::size_t kChunk = std::size_t{1} << 16;

    // Takes what the stream holds now, or waits for more; false at the end.
    template <typename BeforeWaiting>
    bool refill(BeforeWaiting& beforeWaiting);
    // Notes the faults of `size` more bytes of the line, `control` the first
    // control character among them or null; false once the line is too long.
    bool check(std::size_t sizeBefore, std::size_t size, const char* control, LineFault& fault);

    std::unique_ptr<LineInput> ownInput_;  // the adapter of a stream buffer given
    LineInput& in_;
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
    std::size_t ready = in_.ready();
    if (ready == 0) {
        beforeWaiting();
        if (!in_.waitForByte()) return false;
        ready = in_.ready();
        if (ready == 0) ready = 1;  // an input that shows nothing ahead still has the byte it waited for
    }
    end_ = in_.take(chunk_, ready < kChunk ? ready : kChunk);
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
