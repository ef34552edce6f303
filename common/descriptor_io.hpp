// The process's file descriptors as the dialogue and the commands use them:
// plain system calls, an interrupted call (EINTR) taken again, and the
// signals of a closed pipe (SIGPIPE) or a file at its size limit (SIGXFSZ)
// turned into failed writes, so that each failure is reported with its
// reason instead of ending the process.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace kovra::descriptor {

// A closed pipe, or a file grown to the file size limit, must fail the write
// with a reason instead of ending the process by a signal.
inline void failWritesInsteadOfSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

// One read of up to `room` bytes: their count (0 at the end of the input),
// or -1 with errno set. An interrupted read is taken again unless
// `stopOnInterrupt()` says the caller wants it back (it then gives 0).
template <class StopOnInterrupt>
long readSome(int fd, char* into, std::size_t room, StopOnInterrupt stopOnInterrupt) {
    for (;;) {
        const ssize_t count = ::read(fd, into, room);
        if (count >= 0) return static_cast<long>(count);
        if (errno != EINTR) return -1;
        if (stopOnInterrupt()) return 0;
    }
}
inline long readSome(int fd, char* into, std::size_t room) {
    return readSome(fd, into, room, [] { return false; });
}

// Writes all the bytes: 0, or the errno of the failure (EIO for a write that
// took nothing).
inline int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

// A pipe behind `fd` is made to hold at least `bytes` (within the system's
// limit, /proc/sys/fs/pipe-max-size), never less than it holds: a long
// output then reaches its reader in a few large steps instead of one wakeup
// of both processes for each 64 KiB, which costs more than the writing.
// Anything but a pipe, and a system without the call, is left as it is.
inline void enlargePipe(int fd, int bytes) {
#ifdef F_SETPIPE_SZ
    const int held = ::fcntl(fd, F_GETPIPE_SZ);
    if (held >= 0 && held < bytes) static_cast<void>(::fcntl(fd, F_SETPIPE_SZ, bytes));
#else
    static_cast<void>(fd);
    static_cast<void>(bytes);
#endif
}

// Standard error is written for the user's eyes only: a failure there is
// dropped, since it cannot be reported anywhere.
inline void writeToStandardError(std::string_view line) { static_cast<void>(writeAll(STDERR_FILENO, line)); }

}  // namespace kovra::descriptor
