// How a run of kovra ends, as the process's exit status. Every front end of
// the program (the dialogue, the commands) takes its statuses from here, so a
// script sees one meaning per number.
#pragma once

namespace kovra {

enum ExitStatus : int {
    kNormalEnd = 0,     // the dialogue's farewell was written, or a command succeeded
    kErrorStop = 1,     // the dialogue's error stop "Error 6 at pgm-ctr: ..." was written
    kInputEnded = 2,    // the input ended before a number answer of the dialogue
    kOutputFailed = 3,  // standard output could not be written ("kovra: write error: ...")
    kReadFailed = 4,    // standard input could not be read ("kovra: cannot read standard input: ...")
    // The commands' own statuses (usage error, bad date, failed batch lines)
    // follow from 5 up.
};

}  // namespace kovra
