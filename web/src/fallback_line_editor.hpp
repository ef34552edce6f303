// FALLBACK, for as long as the console reads whole lines only: the key rules
// of the answer line applied on the page, as a terminal's line discipline
// would, so that the console receives finished lines.
//
//   Backspace, Left arrow  remove the last character, back over the line wrap
//   Esc                    removes the whole answer
//   other keys without a character add the character 0, shown as a blank
//   at most 255 characters; Enter ends the answer; Ctrl-D on an empty answer
//   ends the input
//
// The echo follows the console's own rules: a byte that is not printable
// ASCII shows as a blank, and after column 80 the line ends.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kovra::web {

class FallbackLineEditor {
public:
    using KeySource = std::function<std::string()>;    // the next piece of keys, empty at the end
    using Echo = std::function<void(std::string_view)>;
    using Column = std::function<int()>;               // the console's output column, 1 to 80

    FallbackLineEditor(KeySource keys, Echo echo, Column column)
        : keys_(std::move(keys)), echo_(std::move(echo)), column_(std::move(column)) {}

    // One answer line with its line end, or the empty text at the end of the input.
    std::string readLine();

private:
    enum class Key { Character, Enter, Erase, EraseAll, EndOfInput, None };
    Key nextKey(char& character);
    void add(char character);
    void eraseLast();

    KeySource keys_;
    Echo echo_;
    Column column_;
    std::string pending_;   // keys received but not yet used
    std::size_t used_ = 0;
    std::string answer_;
    int cursor_ = 1;        // the column of the echo
    bool ended_ = false;
};

}  // namespace kovra::web
