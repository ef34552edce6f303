// The ways in which the console's channels end a run before its farewell.
#pragma once

#include <stdexcept>

namespace kovra {

// The input ended before a number answer was read.
struct InputEnded : std::runtime_error {
    InputEnded() : std::runtime_error("the input ended before a number answer") {}
};

// Standard input could not be read; `systemError` is the errno (0 when the
// source has none to give).
struct ReadFailed : std::runtime_error {
    explicit ReadFailed(int systemError) : std::runtime_error("input failed"), systemError(systemError) {}
    int systemError;
};

// Standard output could no longer be written (its reader went away, the
// device is full); `systemError` as above.
struct OutputFailed : std::runtime_error {
    explicit OutputFailed(int systemError = 0) : std::runtime_error("output failed"), systemError(systemError) {}
    int systemError;
};

}  // namespace kovra
