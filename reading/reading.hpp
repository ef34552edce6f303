// What every reader of a date's text gives: the value, or the one short
// sentence, naming the text, that says why the text is none.
#pragma once

#include <optional>
#include <string>

namespace kovra::command {

template <typename T>
struct Reading {
    std::optional<T> value;
    std::string error;
    static Reading failed(std::string message) { return {std::nullopt, std::move(message)}; }
};

}  // namespace kovra::command
