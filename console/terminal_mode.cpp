#include "console/terminal_mode.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#include <termios.h>

namespace kovra {

namespace {

// What the signal handlers need, set before they are installed. Only
// async-signal-safe calls touch them there (tcsetattr, sigaction,
// sigprocmask, raise).
int terminalFd = -1;
termios foundSettings;
termios keySettings;
// Set by the handler of SIGCONT, taken by the reader of keys, which then
// draws its prompt and answer again.
std::atomic<bool> continued{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set within a signal handler");

// The signals that end the process by default, and the one that stops it.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousActions[std::size(kEndingSignals)];
struct sigaction previousStop;
struct sigaction previousContinue;

// Every signal handled here: each handler runs with all of them blocked, so
// that none runs within another and undoes its settings (a Ctrl-Z just after
// Ctrl-C would else set the keys' settings again after the restore).
sigset_t handledSignals() {
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : kEndingSignals) sigaddset(&handled, signal);
    sigaddset(&handled, SIGTSTP);
    sigaddset(&handled, SIGCONT);
    return handled;
}

sigset_t only(int signal) {
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    return one;
}

void install(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = handledSignals();
    sigaction(signal, &action, previous);
}

void setDefault(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// The terminal as it was found, then the signal once more with its default
// action: the process ends by it, as the shell expects. It ends here, within
// the handler, where a stop or a continue that came meanwhile stays blocked.
void restoreAndEnd(int signal) {
    tcsetattr(terminalFd, TCSANOW, &foundSettings);
    setDefault(signal);
    raise(signal);
    const sigset_t ending = only(signal);
    sigprocmask(SIG_UNBLOCK, &ending, nullptr);
}

// Ctrl-Z: the shell gets the terminal as it was found while the process is
// stopped, and key-by-key reading resumes where the stop returns. The stop
// happens within the handler (SIGTSTP unblocked for it), so that also a stop
// that never comes (a process group with nobody to continue it discards
// SIGTSTP) leaves the terminal reading keys. A signal that ends the process
// and comes meanwhile waits until the handler returns, and then restores the
// terminal once more.
void restoreAndStop(int) {
    const int savedErrno = errno;
    tcsetattr(terminalFd, TCSANOW, &foundSettings);
    setDefault(SIGTSTP);
    const sigset_t stop = only(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    install(SIGTSTP, restoreAndStop, nullptr);
    tcsetattr(terminalFd, TCSANOW, &keySettings);
    errno = savedErrno;
}

// Continued after a stop, by Ctrl-Z or one that no handler saw (SIGSTOP):
// the terminal may have been given other settings meanwhile, and the shell
// has written its lines over the answer.
void onContinue(int) {
    const int savedErrno = errno;
    tcsetattr(terminalFd, TCSANOW, &keySettings);
    continued.store(true);
    errno = savedErrno;
}

}  // namespace

std::unique_ptr<KeyByKeyMode> KeyByKeyMode::enter(int fd) {
    if (terminalFd != -1 || tcgetattr(fd, &foundSettings) != 0) return nullptr;
    keySettings = foundSettings;
    keySettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    keySettings.c_lflag |= ISIG;
    keySettings.c_cc[VMIN] = 1;
    keySettings.c_cc[VTIME] = 0;
    terminalFd = fd;
    continued.store(false);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        install(kEndingSignals[i], restoreAndEnd, &previousActions[i]);
        // A signal the process was started to ignore (nohup) stays ignored.
        if (previousActions[i].sa_handler == SIG_IGN) sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
    install(SIGTSTP, restoreAndStop, &previousStop);
    if (previousStop.sa_handler == SIG_IGN) sigaction(SIGTSTP, &previousStop, nullptr);
    install(SIGCONT, onContinue, &previousContinue);
    std::unique_ptr<KeyByKeyMode> mode(new KeyByKeyMode);
    if (tcsetattr(fd, TCSANOW, &keySettings) != 0) mode.reset();  // which puts the handlers back
    return mode;
}

bool KeyByKeyMode::continuedSince(bool clear) { return clear ? continued.exchange(false) : continued.load(); }

// The handlers go before the signals are let through again: a Ctrl-Z that
// came meanwhile must not find the handler that sets the keys' settings
// after the restore.
KeyByKeyMode::~KeyByKeyMode() {
    const sigset_t handled = handledSignals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &handled, &before);
    tcsetattr(terminalFd, TCSANOW, &foundSettings);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
    sigaction(SIGTSTP, &previousStop, nullptr);
    sigaction(SIGCONT, &previousContinue, nullptr);
    terminalFd = -1;
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace kovra
