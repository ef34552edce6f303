/*
 * Ties standard streams to the page: output goes out unbuffered, input is served from one held
 * piece at a time.
 */
#include "page_streams.hpp"

#include <string_view>

#include "page_io.hpp"

namespace kovra::web {

std::streamsize PageOutputBuffer::xsputn(const char* data, std::streamsize size) {
    showOnPage(std::string_view(data, static_cast<std::size_t>(size)));
    return size;
}

PageOutputBuffer::int_type PageOutputBuffer::overflow(int_type c) {
    // eof carries no byte to show; not_eof turns it into a value that means success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    showOnPage(std::string_view(&byte, 1));
    return c;
}

PageInputBuffer::int_type PageInputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // Replaced only once used up, because the get area points into piece_.
    piece_ = source_();
    if (piece_.empty()) return traits_type::eof();
    setg(piece_.data(), piece_.data(), piece_.data() + piece_.size());
    return traits_type::to_int_type(*gptr());
}

}  // namespace kovra::web
