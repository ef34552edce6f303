// The page's terminal as the console's byte source and sink.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/byte_sink.hpp"
#include "console/byte_source.hpp"

namespace kovra::web {

// Keys as the page's terminal delivers them: one key, or one paste, per
// piece. A read waits (the program is suspended) until the user types.
class PageByteSource final : public ByteSource {
public:
    std::size_t read(char* into, std::size_t room) override;
    // Whether the page holds keys not yet read: the rest of a piece longer
    // than the reader's room, or keys typed while the program was busy.
    bool byteFollows() override;
};

class PageByteSink final : public ByteSink {
public:
    void write(std::string_view bytes) override;
};

}  // namespace kovra::web
