/*
 * Passes the console's reads, key checks and writes straight to the page functions, holding no
 * state.
 */
#include "page_channels.hpp"

#include "page_io.hpp"

namespace kovra::web {

std::size_t PageByteSource::read(char* into, std::size_t room) { return waitForKeys(into, room); }

bool PageByteSource::byteFollows() { return keysWaiting(); }

void PageByteSink::write(std::string_view bytes) { showOnPage(bytes); }

}  // namespace kovra::web
