// Where the console's screen text goes: a sink of bytes.
#pragma once

#include <ostream>
#include <string_view>

namespace kovra {

class ByteSink {
public:
    virtual ~ByteSink() = default;

    // Writes all of `bytes`, or throws OutputFailed.
    virtual void write(std::string_view bytes) = 0;
};

// A stream's buffer as a byte sink.
class StreamByteSink final : public ByteSink {
public:
    explicit StreamByteSink(std::ostream& out) : out_(out) {}
    void write(std::string_view bytes) override;

private:
    std::ostream& out_;
};

}  // namespace kovra
