#include "console/std_terminal.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/console_errors.hpp"
#include "console/terminal_mode.hpp"

namespace kovra {

namespace {

// A terminal sends the rest of an escape sequence within a few
// milliseconds of its Esc; a lone Esc key has nothing after it.
constexpr int kSequenceGapMilliseconds = 50;

// TERM unset or "dumb": a terminal that takes no escape sequences.
bool termTakesEscapeSequences() {
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

// A pipe or a socket: its reader may well show the output on the terminal
// (tee), unlike a file or a device.
bool isPipe(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

}  // namespace

std::size_t FileByteSource::read(char* into, std::size_t room) {
    for (;;) {
        const ssize_t count = ::read(fd_, into, room);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno == EINTR) {
            // Continued after a stop: the reader draws its answer again first.
            if (KeyByKeyMode::continuedSince(false)) return 0;
            continue;
        }
        throw ReadFailed(errno);
    }
}

bool FileByteSource::takeContinued() { return KeyByKeyMode::continuedSince(true); }

bool FileByteSource::byteFollows() {
    pollfd ready{fd_, POLLIN, 0};
    int count;
    do {
        count = ::poll(&ready, 1, kSequenceGapMilliseconds);
    } while (count < 0 && errno == EINTR);
    return count > 0;
}

void FileByteSink::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw OutputFailed(errno);
        if (count == 0) throw OutputFailed{};
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

StandardTerminal::StandardTerminal() : source_(STDIN_FILENO), sink_(STDOUT_FILENO) {
    // A closed pipe, or a file grown to the file size limit, must make the
    // write fail, not end the process by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    facts_.inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
    facts_.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    facts_.takesEscapeSequences = termTakesEscapeSequences();
    setup_ = lineSetupOf(facts_);
    // Erasing back over the line wrap moves the cursor up a line, which
    // takes an escape sequence: a dumb terminal keeps its own line editing.
    if (setup_.answers == AnswerInput::TerminalLines && facts_.takesEscapeSequences) {
        keyMode_ = KeyByKeyMode::enter(STDIN_FILENO);
        if (keyMode_) setup_.answers = AnswerInput::Keys;
    } else if (facts_.inputIsTerminal && !facts_.outputIsTerminal && facts_.takesEscapeSequences &&
               isPipe(STDOUT_FILENO)) {
        // Else the terminal's echo and the answer written to the pipe would
        // both reach the screen.
        enterKeysApartFromOutput();
    }
}

// The echo goes to the terminal by a descriptor of its own: standard input
// may be open for reading only.
bool StandardTerminal::enterKeysApartFromOutput() {
    const char* name = ::ttyname(STDIN_FILENO);
    if (name == nullptr) return false;
    echoFd_ = ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (echoFd_ < 0) return false;
    keyMode_ = KeyByKeyMode::enter(STDIN_FILENO);
    if (!keyMode_) {
        ::close(echoFd_);
        echoFd_ = -1;
        return false;
    }
    echoSink_ = std::make_unique<FileByteSink>(echoFd_);
    setup_.answers = AnswerInput::KeysApartFromOutput;
    setup_.keyEcho = echoSink_.get();
    return true;
}

StandardTerminal::~StandardTerminal() {
    keyMode_.reset();
    if (echoFd_ >= 0) ::close(echoFd_);
}

void StandardTerminal::writeToStandardError(std::string_view line) {
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace kovra
