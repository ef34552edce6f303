// The process's own standard input and output as the console's byte source
// and sink: file descriptors 0 and 1, whether they are terminals, whether the
// terminal takes escape sequences (TERM), and the key-by-key mode of a
// terminal with its restoring on every way out.
#pragma once

#include <memory>
#include <string_view>

#include "common/exit_status.hpp"
#include "console/byte_sink.hpp"
#include "console/byte_source.hpp"
#include "console/console.hpp"

namespace kovra {

// A file descriptor read with plain system calls, in pieces as large as the
// caller's buffer. A read error throws ReadFailed with its errno, a closed
// descriptor (EBADF) too.
class FileByteSource final : public ByteSource {
public:
    explicit FileByteSource(int fd) : fd_(fd) {}
    std::size_t read(char* into, std::size_t room) override;
    bool byteFollows() override;
    bool takeContinued() override;

private:
    int fd_;
};

// A file descriptor written with plain system calls. A write error throws
// OutputFailed with its errno; a closed pipe fails the write instead of
// ending the process by a signal (StandardTerminal ignores SIGPIPE).
class FileByteSink final : public ByteSink {
public:
    explicit FileByteSink(int fd) : fd_(fd) {}
    void write(std::string_view bytes) override;

private:
    int fd_;
};

class KeyByKeyMode;

class StandardTerminal {
public:
    // Where standard input is a terminal that takes escape sequences, and
    // standard output is that terminal too or a pipe (whose reader may show
    // it there, as tee does), the terminal is switched to key-by-key reading
    // (no echo, no line editing of its own; Ctrl-C still interrupts) until
    // the destructor, or a signal that ends or stops the process, restores
    // it. Beside a pipe the keys are echoed on the terminal, and the echo is
    // taken back when the answer goes to the pipe.
    StandardTerminal();
    ~StandardTerminal();
    StandardTerminal(const StandardTerminal&) = delete;
    StandardTerminal& operator=(const StandardTerminal&) = delete;

    ByteSource& source() { return source_; }
    ByteSink& sink() { return sink_; }
    TerminalFacts facts() const { return facts_; }
    ConsoleSetup setup() const { return setup_; }

    // Writes `line` to standard error as it stands; best effort, since
    // standard error may be closed too.
    static void writeToStandardError(std::string_view line);

private:
    bool enterKeysApartFromOutput();

    FileByteSource source_;
    FileByteSink sink_;
    int echoFd_ = -1;  // the terminal of standard input, opened for the echo of keys
    std::unique_ptr<FileByteSink> echoSink_;
    TerminalFacts facts_;
    ConsoleSetup setup_;
    std::unique_ptr<KeyByKeyMode> keyMode_;
};

}  // namespace kovra
