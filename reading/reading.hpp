// What every reader of a date's text gives: the value, or the fault that
// says why the text is none. A fault is data, its kind and the words and
// numbers it concerns; its English sentence, naming the text, is made from
// them in one place (reading/messages.cpp), and only when a read fails.
#pragma once

#include <optional>
#include <string>

#include "reading/faults.hpp"

namespace kovra::command {

template <typename T>
struct Reading {
    std::optional<T> value;
    std::string error;                     // the fault's sentence; empty for a value
    FaultKind fault = FaultKind::none;     // none for a value
    static Reading failed(const Fault& fault) { return {std::nullopt, messageOf(fault), fault.kind}; }
    // The fault of another reading, passed on.
    template <typename U>
    static Reading failedAs(const Reading<U>& other) {
        return {std::nullopt, other.error, other.fault};
    }
};

}  // namespace kovra::command
