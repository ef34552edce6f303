#include "child_run.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kovra::hostile {
namespace {

[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// Both ends close on exec, so the child holds only the ends it is given as
// its standard streams: a stray writer would keep its input from ever ending.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) fail("pipe2");
        read = fds[0];
        write = fds[1];
    }
};

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Reads `fd` to its end, keeping the first kCaptureLimit bytes, or closes it
// after `limit` bytes when that is not 0.
void drain(int fd, std::string& kept, std::size_t& total, std::size_t limit) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        total += static_cast<std::size_t>(count);
        const std::size_t room = kCaptureLimit - std::min(kCaptureLimit, kept.size());
        kept.append(buffer, std::min(room, static_cast<std::size_t>(count)));
        if (limit != 0 && total >= limit) break;
    }
    ::close(fd);
}

// Writes the generated input until it ends or the child stops reading.
void feed(int fd, const std::function<bool(std::string&)>& next) {
    std::string chunk;
    while (next(chunk)) {
        std::size_t done = 0;
        while (done < chunk.size()) {
            const ssize_t count = ::write(fd, chunk.data() + done, chunk.size() - done);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) {  // EPIPE: the child has closed its input or ended
                ::close(fd);
                return;
            }
            done += static_cast<std::size_t>(count);
        }
    }
    ::close(fd);
}

int openDevice(const char* path, int flags) {
    const int fd = ::open(path, flags | O_CLOEXEC);
    if (fd < 0) fail(path);
    return fd;
}

}  // namespace

RunResult runChild(const std::string& launcher, const std::string& program, Input input, Output output,
                   std::chrono::milliseconds limit) {
    // The feeding thread must see a write to a finished child fail, not die.
    std::signal(SIGPIPE, SIG_IGN);

    Pipe in;
    Pipe out;
    Pipe err;
    Pipe report;
    int outTarget = out.write;
    int fullDevice = -1;
    int nullDevice = -1;
    // Closed before the child exists: its very first write meets no reader.
    if (output.kind == Output::Kind::ClosedPipe) closeFd(out.read);
    if (output.kind == Output::Kind::DeviceFull) outTarget = fullDevice = openDevice("/dev/full", O_WRONLY);
    int outFile = -1;
    if (output.kind == Output::Kind::FileOverSizeLimit) {
        std::string path = (std::getenv("TMPDIR") != nullptr ? std::string(std::getenv("TMPDIR")) : "/tmp") +
                           "/kovra-hostile-XXXXXX";
        outTarget = outFile = ::mkostemp(path.data(), O_CLOEXEC);
        if (outFile < 0) fail("mkostemp");
        ::unlink(path.c_str());  // gone with the last descriptor
    }
    const rlim_t sizeLimit = output.sizeLimit;
    if (input.kind == Input::Kind::DevNull) nullDevice = openDevice("/dev/null", O_RDONLY);
    if (input.kind == Input::Kind::Directory) nullDevice = openDevice("/", O_RDONLY | O_DIRECTORY);
    const bool fromDevice = input.kind == Input::Kind::DevNull || input.kind == Input::Kind::Directory;
    const int inSource = fromDevice ? nullDevice : in.read;
    const std::string timeout = std::to_string(limit.count());

    const pid_t pid = ::fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        // Only async-signal-safe calls until exec. Every end is moved out of
        // the way first: any of them may itself be one of 0 to 3 (when this
        // process was started without standard input, say).
        const int sources[4] = {input.kind == Input::Kind::Closed ? -1 : inSource, outTarget, err.write, report.write};
        int moved[4];
        for (int i = 0; i < 4; ++i) moved[i] = sources[i] < 0 ? -1 : ::fcntl(sources[i], F_DUPFD, 10);
        for (int i = 0; i < 4; ++i) {
            if (moved[i] < 0) {
                ::close(i);
            } else {
                ::dup2(moved[i], i);
                ::close(moved[i]);
            }
        }
        if (output.kind == Output::Kind::FileOverSizeLimit) {
            const rlimit limit{sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execl(launcher.c_str(), launcher.c_str(), timeout.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }

    closeFd(in.read);
    closeFd(out.write);
    closeFd(err.write);
    closeFd(report.write);
    closeFd(fullDevice);
    closeFd(nullDevice);
    closeFd(outFile);

    RunResult result;
    std::thread feeder;
    if (input.kind == Input::Kind::Generated) {
        feeder = std::thread(feed, in.write, input.next);
    } else {
        closeFd(in.write);
    }
    std::thread outReader;
    if (out.read >= 0) {
        const std::size_t readerLimit = output.kind == Output::Kind::ReaderLeavesAfter ? output.readerLimit : 0;
        outReader = std::thread(drain, out.read, std::ref(result.out), std::ref(result.outBytes), readerLimit);
    }
    std::size_t errBytes = 0;
    std::thread errReader(drain, err.read, std::ref(result.err), std::ref(errBytes), 0);
    std::string reportLine;
    std::size_t reportBytes = 0;
    drain(report.read, reportLine, reportBytes, 0);

    int launcherStatus = 0;
    while (::waitpid(pid, &launcherStatus, 0) < 0) {
        if (errno != EINTR) fail("waitpid");
    }
    if (feeder.joinable()) feeder.join();
    if (outReader.joinable()) outReader.join();
    errReader.join();

    int timedOut = 0;
    if (std::sscanf(reportLine.c_str(), "status=%d signal=%d timed_out=%d peak_kb=%ld seconds=%lf",
                    &result.exitStatus, &result.signal, &timedOut, &result.peakKilobytes, &result.seconds) != 5) {
        throw std::runtime_error("no report from the launcher " + launcher + ": \"" + reportLine + "\"");
    }
    result.timedOut = timedOut != 0;
    return result;
}

}  // namespace kovra::hostile
