#include "fallback_line_editor.hpp"

namespace kovra::web {

namespace {

constexpr int kWidth = 80;
constexpr std::size_t kMaxAnswerLength = 255;

bool isShownAsIs(unsigned char c) { return c >= 32 && c < 127; }

}  // namespace

std::string FallbackLineEditor::readLine() {
    if (ended_) return {};
    answer_.clear();
    cursor_ = column_();
    for (;;) {
        char character = 0;
        switch (nextKey(character)) {
            case Key::Character:
                if (answer_.size() < kMaxAnswerLength) add(character);
                break;
            case Key::Erase:
                if (!answer_.empty()) eraseLast();
                break;
            case Key::EraseAll:
                while (!answer_.empty()) eraseLast();
                break;
            case Key::Enter:
                echo_("\n");
                return answer_ + '\n';
            case Key::EndOfInput:
                if (answer_.empty()) {
                    ended_ = true;
                    return {};
                }
                break;
            case Key::None:
                break;
        }
    }
}

// Decodes one key from the pending bytes, waiting for more when there are none.
FallbackLineEditor::Key FallbackLineEditor::nextKey(char& character) {
    if (used_ == pending_.size()) {
        pending_ = keys_();
        used_ = 0;
        if (pending_.empty()) return Key::EndOfInput;
    }
    const auto at = [&](std::size_t i) { return i < pending_.size() ? pending_[i] : '\0'; };
    const char c = pending_[used_++];
    switch (c) {
        case '\r':
            if (at(used_) == '\n') ++used_;  // CR LF in a paste is one line end
            return Key::Enter;
        case '\n':
            return Key::Enter;
        case '\x7f':
        case '\b':
            return Key::Erase;
        case '\x04':
            return Key::EndOfInput;
        case '\x1b': {
            const char introducer = at(used_);
            if (used_ == pending_.size() || (introducer != '[' && introducer != 'O')) return Key::EraseAll;
            // A cursor or function key: parameters, then one final byte.
            std::size_t end = used_ + 1;
            while (end < pending_.size() && static_cast<unsigned char>(pending_[end]) >= 0x20 &&
                   static_cast<unsigned char>(pending_[end]) <= 0x3f) {
                ++end;
            }
            const char final = at(end);
            const bool leftArrow = final == 'D' && end == used_ + 1;
            used_ = end < pending_.size() ? end + 1 : end;
            if (leftArrow) return Key::Erase;
            character = '\0';
            return Key::Character;
        }
        default:
            character = c;
            return Key::Character;
    }
}

void FallbackLineEditor::add(char character) {
    answer_ += character;
    const char shown = isShownAsIs(static_cast<unsigned char>(character)) ? character : ' ';
    echo_(std::string_view(&shown, 1));
    if (++cursor_ > kWidth) {
        echo_("\n");
        cursor_ = 1;
    }
}

void FallbackLineEditor::eraseLast() {
    answer_.pop_back();
    if (cursor_ > 1) {
        echo_("\b \b");
        --cursor_;
    } else {
        // Back over the line wrap: column 80 of the line above.
        echo_("\x1b[A\x1b[80G \x1b[80G");
        cursor_ = kWidth;
    }
}

}  // namespace kovra::web
