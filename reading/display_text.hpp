// Messages as they may reach a terminal: a user's text quoted in them is
// shown as typed where that is safe, and as \xNN escapes where it is not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kovra::command {

// The length of the well-formed UTF-8 sequence at `at` (1 to 4: no overlong
// form, no surrogate, nothing above U+10FFFF), or 0 when the bytes there are
// none. `at` < text.size().
std::size_t utf8SequenceAt(std::string_view text, std::size_t at);

// The message for a reader: printable ASCII as it stands, a backslash as
// "\\"; a well-formed sequence of a character from U+00A0 up as it stands
// when `utf8` (the reader takes UTF-8), else each of its bytes as \xNN; every
// control byte (C0, DEL, and the C1 controls U+0080 to U+009F) and every byte
// of no well-formed sequence as \xNN, hex digits in upper case.
std::string displayText(std::string_view message, bool utf8);

// A user's word as a message shows it: its first 40 characters (a character
// is a well-formed UTF-8 sequence, or any other byte alone) and "..." when
// there are more. The bytes stay as they are: displayText makes the whole
// message safe for its reader. Numbers shown without quotes ("year 99999...
// A.D. lies outside") are cut so too.
std::string shortenedText(std::string_view text);

// The shortened text between single quotes.
std::string quotedText(std::string_view text);

}  // namespace kovra::command
