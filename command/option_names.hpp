// Long options as getopt_long takes them: the full name, or any prefix of it
// that names one option alone.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kovra::command {

struct OptionMatch {
    enum Kind { Found, Ambiguous, Unknown } kind = Unknown;
    std::string_view name;  // Found: the option's full name
    std::string candidates; // Ambiguous: "--a, --b", the names it begins, in table order
};

// `given` without its "--" and without any "=VALUE"; `names` without "--".
// An exact name wins over the longer names it begins.
OptionMatch matchLongOption(std::string_view given, std::span<const std::string_view> names);

// An option's value chosen by name the same way (--calendar=arm), the
// candidates named as they are written: "alexandrian, armenian".
OptionMatch matchValue(std::string_view given, std::span<const std::string_view> names);

}  // namespace kovra::command
