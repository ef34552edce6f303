// The lines on standard error that the dialogue and the commands share:
// "kovra: " and the reason, "write error: No space left on device".
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace kovra::notes {

inline constexpr std::string_view programPrefix = "kovra: ";
inline constexpr std::string_view writeError = "write error";
inline constexpr std::string_view readError = "cannot read standard input";
inline constexpr std::string_view reasonSeparator = ": ";

// "<what>: <the system's reason>"; `what` alone for no error (0).
inline std::string withReason(std::string_view what, int systemError) {
    std::string text(what);
    if (systemError != 0) {
        text += reasonSeparator;
        text += std::strerror(systemError);
    }
    return text;
}

// The whole line: "kovra: " + text + line end.
inline std::string line(std::string_view text) {
    std::string result(programPrefix);
    result += text;
    result += '\n';
    return result;
}

}  // namespace kovra::notes
