// The page's side of the console: bytes go to the terminal on the page, keys
// come from it. A wait for keys suspends the program (emscripten's asyncify)
// and lets the page run until the user types. So the dialogue stays the one
// straight sequence of questions that the native program runs; a console fed
// in pieces would have needed the dialogue rewritten as resumable steps, a
// second program to keep equal to the first. Asyncify's price is size (the
// WebAssembly about doubles, see BENCHMARKS.md), well inside the budget.
#pragma once

#include <cstddef>
#include <string_view>

namespace kovra::web {

// Writes bytes to the terminal on the page.
void showOnPage(std::string_view bytes);

// Waits until the page has keys and copies the next piece of them (one key,
// or one paste) into `buffer`; returns the number of bytes, 0 when the page
// ended the input.
std::size_t waitForKeys(char* buffer, std::size_t capacity);

// Whether the page holds keys that the program has not read yet.
bool keysWaiting();

}  // namespace kovra::web
