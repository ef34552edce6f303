// Runs a program as a child process under a hang guard: its standard input
// fed from a generator (so a gigabyte never touches the disk), its standard
// output captured or broken on purpose, and its peak resident memory read
// back from the kernel when it ends. The program is started through the
// small launcher bounded_run, which measures it.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace kovra::hostile {

// Where the child's standard input comes from.
struct Input {
    enum class Kind { Closed, DevNull, Directory, Generated };  // Directory: opened, but every read fails
    Kind kind = Kind::Generated;
    // Fills `chunk` with the next bytes; returns false when the input ends.
    std::function<bool(std::string& chunk)> next;
};

// Where the child's standard output goes.
struct Output {
    enum class Kind {
        Capture,            // a pipe read to its end
        ClosedPipe,         // a pipe whose reader is gone before the child starts
        ReaderLeavesAfter,  // a pipe whose reader closes it after `readerLimit` bytes
        DeviceFull,         // /dev/full: every write fails
        FileOverSizeLimit,  // a file, under a file size limit of `sizeLimit` bytes
    };
    Kind kind = Kind::Capture;
    std::size_t readerLimit = 0;
    std::size_t sizeLimit = 0;
};

struct RunResult {
    bool timedOut = false;
    int exitStatus = -1;  // -1 when the child did not exit by itself
    int signal = 0;       // the signal that ended it, 0 when it exited
    long peakKilobytes = 0;
    double seconds = 0;
    std::string out;              // at most kCaptureLimit bytes of standard output
    std::size_t outBytes = 0;     // every byte the child wrote there
    std::string err;              // at most kCaptureLimit bytes of standard error
};

// More output than this from one run is a fault in itself.
inline constexpr std::size_t kCaptureLimit = std::size_t{64} << 20;

// Runs `program` (no arguments, the environment of this process) through the
// launcher `boundedRun`, which kills it when it outlives `limit`.
RunResult runChild(const std::string& launcher, const std::string& program, Input input, Output output,
                   std::chrono::milliseconds limit);

}  // namespace kovra::hostile
