/*
 * Carries bytes between the program's memory and the page's JavaScript; of the three calls, only
 * the wait for keys suspends the program.
 */
#include "page_io.hpp"

#include <emscripten.h>

// The page defines Module.kovraShow, kovraNextKeys and kovraKeysWaiting (page/terminal.js).
EM_JS(void, kovra_show_on_page, (const char* data, int size), {
    Module.kovraShow(HEAPU8.slice(data, data + size));
});

// kovraNextKeys must return at most `capacity` bytes, since set() copies all it gets.
EM_ASYNC_JS(int, kovra_wait_for_keys, (char* buffer, int capacity), {
    const keys = await Module.kovraNextKeys(capacity);
    HEAPU8.set(keys, buffer);
    return keys.length;
});

EM_JS(int, kovra_keys_waiting, (), { return Module.kovraKeysWaiting() ? 1 : 0; });

namespace kovra::web {

void showOnPage(std::string_view bytes) {
    if (!bytes.empty()) kovra_show_on_page(bytes.data(), static_cast<int>(bytes.size()));
}

std::size_t waitForKeys(char* buffer, std::size_t capacity) {
    const int count = kovra_wait_for_keys(buffer, static_cast<int>(capacity));
    // A negative count would become a huge size_t, so it too gives 0, end of input.
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

bool keysWaiting() { return kovra_keys_waiting() != 0; }

}  // namespace kovra::web
