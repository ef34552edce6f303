// The process's own standard input and output as the console's streams.
#pragma once

#include <istream>
#include <memory>
#include <ostream>

#include "console/console.hpp"

namespace kovra {

// How a run ends, as the process's exit status.
enum ExitStatus : int {
    kNormalEnd = 0,     // the farewell was written
    kErrorStop = 1,     // "Error 6 at pgm-ctr: ..." was written
    kInputEnded = 2,    // the input ended before a number answer
    kOutputFailed = 3,  // standard output could not be written
};

// File descriptors 0 and 1 as unlocalised byte streams, read and written
// with plain system calls: no stdio or iostream buffering of their own (the
// console buffers), and a write to a closed pipe fails instead of killing the
// process.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    std::istream& in();
    std::ostream& out();
    TerminalFacts facts() const { return facts_; }

    // One short line on standard error.
    static void note(std::string_view message);

private:
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
    TerminalFacts facts_;
};

}  // namespace kovra
