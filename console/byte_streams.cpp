// Streams as the console's byte source and sink, used through their buffers
// only, so that no formatting or locale of the stream takes part.
#include <algorithm>
#include <streambuf>

#include "console/byte_sink.hpp"
#include "console/byte_source.hpp"
#include "console/console_errors.hpp"

namespace kovra {

std::size_t StreamByteSource::read(char* into, std::size_t room) {
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr || room == 0) return 0;
    std::streamsize ready = buffer->in_avail();
    if (ready <= 0) {
        // Nothing held: wait for the stream's next piece, or its end.
        if (std::char_traits<char>::eq_int_type(buffer->sgetc(), std::char_traits<char>::eof())) return 0;
        ready = std::max<std::streamsize>(buffer->in_avail(), 1);
    }
    const auto wanted = static_cast<std::streamsize>(std::min(static_cast<std::size_t>(ready), room));
    return static_cast<std::size_t>(buffer->sgetn(into, wanted));
}

bool StreamByteSource::byteFollows() {
    std::streambuf* buffer = in_.rdbuf();
    return buffer != nullptr && buffer->in_avail() > 0;
}

void StreamByteSink::write(std::string_view bytes) {
    std::streambuf* buffer = out_.rdbuf();
    const auto size = static_cast<std::streamsize>(bytes.size());
    if (buffer == nullptr || buffer->sputn(bytes.data(), size) != size || buffer->pubsync() != 0) {
        throw OutputFailed{};
    }
}

}  // namespace kovra
