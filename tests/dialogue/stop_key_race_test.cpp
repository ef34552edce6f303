// The program on a pseudo-terminal as the job of a small shell: at the first
// prompt a key that ends it (Ctrl-C, Ctrl-\, Ctrl-D) and then, 0 to 150 µs
// later, Ctrl-Z, a thousand times for each key. Whichever way the signals meet
// (the stop within the handler of the end, the continue after it, the stop
// as the program puts its handlers back), the terminal edits lines, echoes
// and takes its extended input again while the program is stopped and once
// it has ended, and the program ends as the first key asks.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "dialogue/texts.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr tcflag_t kLineSettings = ICANON | ECHO | IEXTEN;
// Where the signals meet: the handler of Ctrl-C or Ctrl-\ runs some 10 to
// 50 µs after the key, the program puts its handlers back after Ctrl-D some
// 70 to 110 µs after it; a slower machine comes later.
constexpr int kLongestGapMicroseconds = 150;
// No run takes more than a fraction of this; it only keeps a fault from
// hanging the test.
constexpr unsigned kRunLimitSeconds = 20;

struct EndingKey {
    const char* name;
    char key;
    int signal;      // the signal the program ends by, 0 when it exits
    int exitStatus;  // when it exits
};

void PrintTo(const EndingKey& ending, std::ostream* out) { *out << ending.name; }

// What one run found, as the exit status of its shell: a set of these.
enum Finding : int {
    kRawAtEnd = 1,
    kRawWhileStopped = 2,
    kOtherEnd = 4,
    kNoPrompt = 8,
    kHung = 16,
    kStopped = 32,  // not a fault: Ctrl-Z came in time to stop it
};
constexpr int kFaults = kRawAtEnd | kRawWhileStopped | kOtherEnd | kNoPrompt | kHung;

bool lineSettingsBack(int fd) {
    termios now{};
    return tcgetattr(fd, &now) == 0 && (now.c_lflag & kLineSettings) == kLineSettings;
}

// Takes what the program wrote, waiting up to 10 ms for it; false once
// nothing more can come.
bool drain(int master, std::string& seen) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 10) <= 0) return true;
    char buffer[4096];
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(count));
    return true;
}

[[noreturn]] void startProgram(int slave) {
    setpgid(0, 0);
    tcsetpgrp(slave, getpgrp());
    for (const int signal : {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN, SIGCONT}) std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};  // Ctrl-\ dumps core by default
    setrlimit(RLIMIT_CORE, &noCore);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) close(slave);
    char* const argv[] = {const_cast<char*>(KOVRA_BINARY), nullptr};
    char term[] = "TERM=xterm";
    // Built with AddressSanitizer, the program looks for leaks as it exits:
    // a helper attaches to it by ptrace and waits for the stop that the
    // attach sends. Ctrl-Z stopping it just then and the shell's continue
    // take that stop away, and the helper and the program wait for each
    // other for ever (about once in a thousand runs on a busy machine).
    // Leaks are for the other tests; here the program exits without that
    // look.
    char noLeakCheckAtExit[] = "ASAN_OPTIONS=detect_leaks=0";
    char* const envp[] = {term, noLeakCheckAtExit, nullptr};
    execve(KOVRA_BINARY, argv, envp);
    _exit(127);
}

// The shell of one run, in a session of its own with the pseudo-terminal
// as its controlling terminal, so that the program's process group is a job
// that Ctrl-Z really stops: it starts the program as the foreground job,
// types the keys at its first prompt, and then looks at a stopped job and
// continues it, until the job ends.
[[noreturn]] void shell(int master, int slave, const EndingKey& ending, int gap) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a session of its own would outlive the test
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    std::signal(SIGTTOU, SIG_IGN);  // to hand the terminal to the job
    // Ctrl-Z would else throw away a Ctrl-D that the program has not read yet.
    termios settings{};
    tcgetattr(slave, &settings);
    settings.c_lflag |= NOFLSH;
    tcsetattr(slave, TCSANOW, &settings);
    const pid_t child = fork();
    if (child < 0) _exit(kNoPrompt);
    if (child == 0) startProgram(slave);
    setpgid(child, child);
    tcsetpgrp(slave, child);
    // A program that never ends takes the shell with it, and the end of the
    // session hangs it up.
    alarm(kRunLimitSeconds);
    int found = 0;

    std::string seen;
    while (seen.find(kovra::texts::monthPrompt) == std::string::npos) {
        if (!drain(master, seen) || waitpid(child, nullptr, WNOHANG) == child) break;
    }
    if (seen.find(kovra::texts::monthPrompt) == std::string::npos) {
        kill(-child, SIGKILL);
        _exit(kNoPrompt);
    }

    const char stopKey = '\x1a';
    const auto keyTime = Clock::now();
    if (write(master, &ending.key, 1) != 1) _exit(kNoPrompt);
    while (Clock::now() - keyTime < std::chrono::microseconds(gap)) {
    }
    if (write(master, &stopKey, 1) != 1) _exit(kNoPrompt);

    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WUNTRACED) != child) _exit(found | kHung);
        if (WIFSTOPPED(status)) {
            found |= kStopped;
            if (!lineSettingsBack(slave)) found |= kRawWhileStopped;
            kill(-child, SIGCONT);
            continue;
        }
        const bool asAsked = ending.signal != 0 ? WIFSIGNALED(status) && WTERMSIG(status) == ending.signal
                                                : WIFEXITED(status) && WEXITSTATUS(status) == ending.exitStatus;
        if (!asAsked) found |= kOtherEnd;
        if (!lineSettingsBack(slave)) found |= kRawAtEnd;
        _exit(found);
    }
}

// One run on a pseudo-terminal of its own, as it is when a terminal window
// opens: nothing left over from the run before.
int runOnce(const EndingKey& ending, int gap) {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return kNoPrompt;
    const pid_t child = fork();
    if (child == 0) shell(master, slave, ending, gap);
    close(master);
    close(slave);
    if (child < 0) return kNoPrompt;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : kHung;  // SIGALRM
}

std::string describe(int found) {
    std::string text;
    if (found & kRawAtEnd) text += " ended with the terminal read key by key;";
    if (found & kRawWhileStopped) text += " stopped with the terminal read key by key;";
    if (found & kOtherEnd) text += " ended otherwise than the key asks;";
    if (found & kNoPrompt) text += " no month prompt;";
    if (found & kHung) text += " did not end;";
    return text;
}

class StopKeyRace : public testing::TestWithParam<EndingKey> {};

// The gaps are swept, 0 to 150 µs, seven times over: about a thousand runs,
// a few seconds.
TEST_P(StopKeyRace, TerminalSettingsComeBack) {
    constexpr int kRuns = 7 * (kLongestGapMicroseconds + 1);
    int faulty = 0;
    int stopped = 0;
    std::string firstFault;
    for (int run = 0; run < kRuns; ++run) {
        const int gap = run % (kLongestGapMicroseconds + 1);
        const int found = runOnce(GetParam(), gap);
        if (found & kStopped) ++stopped;
        if ((found & kFaults) == 0) continue;
        if (faulty++ == 0) {
            firstFault =
                "run " + std::to_string(run) + ", Ctrl-Z " + std::to_string(gap) + " us after:" + describe(found);
        }
    }
    EXPECT_EQ(faulty, 0) << "of " << kRuns << " runs; the first: " << firstFault;
    std::printf("%d runs, %d of them stopped on the way\n", kRuns, stopped);
}

// Ctrl-D on the empty answer ends the dialogue with status 2: the program
// puts its handlers back on the way out.
INSTANTIATE_TEST_SUITE_P(Keys, StopKeyRace,
                         testing::Values(EndingKey{"CtrlC", '\x03', SIGINT, 0},
                                         EndingKey{"CtrlBackslash", '\x1c', SIGQUIT, 0},
                                         EndingKey{"CtrlD", '\x04', 0, 2}),
                         [](const testing::TestParamInfo<EndingKey>& info) { return std::string(info.param.name); });

}  // namespace
