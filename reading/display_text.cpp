#include "reading/display_text.hpp"

namespace kovra::command {

std::size_t utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned low = 0x80, high = 0xBF;  // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF) return 0;
    }
    return length;
}

std::string displayText(std::string_view message, bool utf8) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(message.size());
    const auto escape = [&result](unsigned char byte) {
        result += "\\x";
        result += hex[byte >> 4];
        result += hex[byte & 0xF];
    };
    for (std::size_t i = 0; i < message.size();) {
        const auto byte = static_cast<unsigned char>(message[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            if (byte == '\\') result += '\\';
            result += message[i++];
            continue;
        }
        const std::size_t length = byte < 0x80 ? 0 : utf8SequenceAt(message, i);
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const bool control = length == 2 && byte == 0xC2 && static_cast<unsigned char>(message[i + 1]) < 0xA0;
        if (utf8 && length > 0 && !control) {
            result.append(message.substr(i, length));
            i += length;
            continue;
        }
        for (const std::size_t end = i + (length > 0 ? length : 1); i < end; ++i) {
            escape(static_cast<unsigned char>(message[i]));
        }
    }
    return result;
}

std::string shortenedText(std::string_view text) {
    constexpr std::size_t shownCharacters = 40;
    std::size_t end = 0;
    for (std::size_t shown = 0; end < text.size() && shown < shownCharacters; ++shown) {
        const std::size_t length = utf8SequenceAt(text, end);
        end += length > 0 ? length : 1;
    }
    std::string result(text.substr(0, end));
    if (end < text.size()) result += "...";
    return result;
}

std::string quotedText(std::string_view text) {
    std::string result = "'";
    result += shortenedText(text);
    result += '\'';
    return result;
}

}  // namespace kovra::command
