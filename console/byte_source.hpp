// Where the console's answers come from: a source of bytes.
#pragma once

#include <cstddef>
#include <istream>

namespace kovra {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills `into` with 1 to `room` bytes, waiting until at least one is
    // there; 0 at the end of the input, or where the wait was cut short by
    // the process continuing after a stop (takeContinued tells). Throws
    // ReadFailed.
    virtual std::size_t read(char* into, std::size_t room) = 0;

    // Whether another byte is there now or arrives at once: a terminal sends
    // the rest of an escape sequence together with its Esc, and nothing after
    // a lone Esc key.
    virtual bool byteFollows() = 0;

    // Whether the process was continued after a stop since the last call:
    // meanwhile the screen showed something else (the shell's lines).
    virtual bool takeContinued() { return false; }
};

// A stream's buffer as a byte source: what it holds is ready, and whatever
// else arrives comes by its underflow.
class StreamByteSource final : public ByteSource {
public:
    explicit StreamByteSource(std::istream& in) : in_(in) {}
    std::size_t read(char* into, std::size_t room) override;
    bool byteFollows() override;

private:
    std::istream& in_;
};

}  // namespace kovra
