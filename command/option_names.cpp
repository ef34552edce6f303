#include "command/option_names.hpp"

namespace kovra::command {

namespace {

// The name that `given` begins alone; the candidates each after `mark`.
OptionMatch matchPrefix(std::string_view given, std::span<const std::string_view> names, std::string_view mark) {
    OptionMatch match;
    if (given.empty()) return match;
    int count = 0;
    for (const std::string_view name : names) {
        if (name == given) return {OptionMatch::Found, name, {}};
        if (!name.starts_with(given)) continue;
        if (count++ > 0) match.candidates += ", ";
        match.candidates += mark;
        match.candidates += name;
        match.name = name;
    }
    if (count == 1) return {OptionMatch::Found, match.name, {}};
    match.kind = count == 0 ? OptionMatch::Unknown : OptionMatch::Ambiguous;
    if (count == 0) match.name = {};
    return match;
}

}  // namespace

OptionMatch matchLongOption(std::string_view given, std::span<const std::string_view> names) {
    return matchPrefix(given, names, "--");
}

OptionMatch matchValue(std::string_view given, std::span<const std::string_view> names) {
    return matchPrefix(given, names, "");
}

}  // namespace kovra::command
