// The screen text of a number: sign position, at most seven significant
// digits in plain or exponent form, and one trailing blank.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/real.hpp"

namespace kovra {

// A number's text in place, without a string: at most "-1.234567E+38 ".
struct NumberText {
    std::array<char, 14> bytes;  // the first `size` are set
    std::size_t size = 0;
    std::string_view view() const { return {bytes.data(), size}; }
};

// The text that formatNumber gives, for the console's print path.
NumberText numberTextOf(Real value);

// The magnitude of `v` as a whole number, where it is one below 10^7: the
// numbers whose text is their plain integer digits.
inline bool wholeBelowTenMillion(float v, std::uint32_t& whole) {
    const float magnitude = std::fabs(v);
    if (!(magnitude < 1e7f)) return false;
    whole = static_cast<std::uint32_t>(magnitude);  // exact below 2^24
    return static_cast<float>(whole) == magnitude;
}

// A number's text for the screen's runs of print items. A whole number below
// 10^7 in magnitude keeps its sign and digits (at most eight bytes) in one
// 64-bit word, the text's first byte lowest, which goes to the screen by a
// single store: text that was just written byte by byte and is read back at
// once with wide loads waits for those stores (about 5 ns a number). Every
// other number keeps its NumberText. Either text ends in one blank.
class NumberItem {
public:
    explicit NumberItem(Real value) {
        const float v = value.value();
        if constexpr (std::endian::native == std::endian::little) {
            if (std::uint32_t whole = 0; wholeBelowTenMillion(v, whole)) {
                std::uint64_t word = 0;
                std::size_t digits = 0;
                do {  // the last digit first, each one pushing the others up a byte
                    word = (word << 8) | ('0' + whole % 10);
                    whole /= 10;
                    ++digits;
                } while (whole != 0);
                word_ = (word << 8) | static_cast<unsigned char>(v < 0 ? '-' : ' ');  // -0 is " 0 "
                size_ = digits + 2;
                return;
            }
        }
        text_ = numberTextOf(value);
        size_ = text_.size;
    }
    std::size_t size() const { return size_; }
    // Writes the text at `out` and gives its end; may write up to 8 bytes
    // past the end, which the caller's buffer must have room for.
    char* put(char* out) const {
        if (word_ != 0) {
            std::memcpy(out, &word_, sizeof word_);
            out[size_ - 1] = ' ';
            return out + size_;
        }
        std::memcpy(out, text_.bytes.data(), text_.bytes.size());
        return out + size_;
    }
    NumberText text() const {
        if (word_ == 0) return text_;
        NumberText text;
        put(text.bytes.data());  // the word and the blank: 9 of its 14 bytes at most
        text.size = size_;
        return text;
    }

private:
    std::uint64_t word_ = 0;  // 0 when the text is in text_
    std::size_t size_ = 0;
    NumberText text_;
};

// Examples: 0 -> " 0 ", -0.25 -> "-.25 ", 12345678 -> " 1.234568E+7 ",
// 0.00000001 -> " 1E-8 ". An infinity or NaN has no text: "".
std::string formatNumber(Real value);

// The same text by the decimal digits of the exact value, the route every
// value but a whole number below 10^7 in magnitude takes (those take their
// integer digits). Both give the same text for every finite value.
std::string formatNumberByDigits(Real value);

}  // namespace kovra
