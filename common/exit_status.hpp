// How a run of kovra ends, as the process's exit status: every status of the
// dialogue and of the commands, and the sentence the help gives of them. A
// script sees one meaning per number.
#pragma once

#include <string_view>

namespace kovra {

enum ExitStatus : int {
    kNormalEnd = 0,     // the dialogue's farewell was written, or a command succeeded
    kErrorStop = 1,     // the dialogue's error stop "Error 6 at pgm-ctr: ..." was written
    kInputEnded = 2,    // the input ended before a number answer of the dialogue
    kOutputFailed = 3,  // standard output could not be written ("kovra: write error: ...")
    kReadFailed = 4,    // standard input could not be read ("kovra: cannot read standard input: ...")
    kUsageError = 5,    // a command line's shape: unknown option, missing or extra argument
    kBadDate = 6,       // the date of a command's arguments: month 14, day 31, 4300BC
    kBadLines = 7,      // --batch: at least one line was bad (each has its error row)
    kInternal = 8,      // out of memory, or a fault in the program itself
};

// The commands' statuses as their help gives them.
inline constexpr std::string_view commandExitStatuses =
    "Exit status: 0 done; 3 standard output could not be written; 4 standard\n"
    "input could not be read; 5 usage error; 6 bad date; 7 --batch had bad lines;\n"
    "8 internal error (out of memory).\n";

}  // namespace kovra
