// bounded_run TIMEOUT_MS PROGRAM [ARGUMENT...]
//
// Runs PROGRAM with this process's standard streams, kills it when it
// outlives TIMEOUT_MS, and reports how it ended on file descriptor 3 (on
// standard error when 3 is not open), as one line:
//
//   status=N signal=S timed_out=0|1 peak_kb=K seconds=T
//
// N is the exit status (-1 when a signal ended it), K the child's peak
// resident memory. The peak of a process counts the memory of whatever it
// was forked from, so this launcher is kept small and uninstrumented on
// purpose: run from a large test process, the child's figure would be that
// process's size, not the program's. SIGPIPE is restored to its default in
// the child, so a program that does not guard against a closed pipe dies of
// the signal and shows.
//
// By hand, the peak for a gigabyte line of "a":
//   head -c 1G /dev/zero | tr '\0' a | bounded_run 60000 build/kovra >/dev/null 3>&2
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double secondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - start.tv_sec) + static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bounded_run TIMEOUT_MS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const double limit = std::strtod(argv[1], nullptr) / 1000;
    const int reportFd = fcntl(3, F_GETFD) != -1 ? 3 : STDERR_FILENO;
    if (reportFd == 3) fcntl(3, F_SETFD, FD_CLOEXEC);  // the program must not inherit it

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("bounded_run: fork");
        return 2;
    }
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        execv(argv[2], argv + 2);
        _exit(127);
    }

    int status = 0;
    rusage usage{};
    bool timedOut = false;
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            std::perror("bounded_run: wait4");
            return 2;
        }
        if (!timedOut && secondsSince(start) > limit) {
            timedOut = true;
            kill(pid, SIGKILL);
        }
        const timespec pause{0, 2'000'000};
        nanosleep(&pause, nullptr);
    }

    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const int signalNumber = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    char line[160];
    const int length = std::snprintf(line, sizeof line, "status=%d signal=%d timed_out=%d peak_kb=%ld seconds=%.3f\n",
                                     exitStatus, signalNumber, timedOut ? 1 : 0, usage.ru_maxrss, secondsSince(start));
    if (write(reportFd, line, static_cast<std::size_t>(length)) != length) return 2;
    return 0;
}
