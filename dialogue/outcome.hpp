// How a run of the dialogue ends, and what the process makes of it: its exit
// status and its line on standard error.
#pragma once

#include <stdexcept>
#include <string>

#include "common/exit_status.hpp"

namespace kovra {

// The error stop "Error <n>[ at pgm-ctr: <place>]" has been written.
struct ErrorStop : std::runtime_error {
    ErrorStop(int errorNumber, int placeNumber)
        : std::runtime_error("error stop"), errorNumber(errorNumber), placeNumber(placeNumber) {}
    int errorNumber;
    int placeNumber;
};

enum class Outcome { Farewell, ErrorStop, InputEnded, ReadFailed, OutputFailed };

struct RunEnd {
    Outcome outcome = Outcome::Farewell;
    int systemError = 0;  // the errno of a failed read or write, when known
};

ExitStatus exitStatusOf(Outcome outcome);

// The line for standard error, with its line end; empty when the run ended
// as the screen shows. A reader that went away (a broken pipe) is no fault
// to report: the user closed it.
std::string noteOf(const RunEnd& end);

}  // namespace kovra
