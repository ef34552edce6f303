#include "console/std_terminal.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/descriptor_io.hpp"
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
    // Continued after a stop: the reader draws its answer again first.
    const long count = descriptor::readSome(fd_, into, room, [] { return KeyByKeyMode::continuedSince(false); });
    if (count < 0) throw ReadFailed(errno);
    return static_cast<std::size_t>(count);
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
    if (const int error = descriptor::writeAll(fd_, bytes); error != 0) throw OutputFailed(error);
}

StandardTerminal::StandardTerminal() : source_(STDIN_FILENO), sink_(STDOUT_FILENO) {
    descriptor::failWritesInsteadOfSignals();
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

void StandardTerminal::writeToStandardError(std::string_view line) { descriptor::writeToStandardError(line); }

}  // namespace kovra
