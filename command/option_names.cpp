#include "command/option_names.hpp"

namespace kovra::command {

OptionMatch matchLongOption(std::string_view given, std::span<const std::string_view> names) {
    OptionMatch match;
    if (given.empty()) return match;
    int count = 0;
    for (const std::string_view name : names) {
        if (name == given) return {OptionMatch::Found, name, {}};
        if (!name.starts_with(given)) continue;
        if (count++ > 0) match.candidates += ", ";
        match.candidates += "--";
        match.candidates += name;
        match.name = name;
    }
    if (count == 1) return {OptionMatch::Found, match.name, {}};
    match.kind = count == 0 ? OptionMatch::Unknown : OptionMatch::Ambiguous;
    if (count == 0) match.name = {};
    return match;
}

}  // namespace kovra::command
