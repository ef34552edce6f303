#include "console/std_terminal.hpp"

#include <csignal>
#include <cerrno>
#include <streambuf>
#include <string_view>

#include <unistd.h>

namespace kovra {

namespace {

// Reads file descriptor 0 in large pieces. It reports nothing as available
// once its buffer is empty, so the console flushes before every read that
// might wait for the user.
class InputBuffer : public std::streambuf {
public:
    explicit InputBuffer(int fd) : fd_(fd) { setg(data_, data_, data_); }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        ssize_t count;
        do {
            count = ::read(fd_, data_, sizeof data_);
        } while (count < 0 && errno == EINTR);
        if (count <= 0) return traits_type::eof();  // end of input, or input that can no longer be read
        setg(data_, data_, data_ + count);
        return traits_type::to_int_type(*gptr());
    }

private:
    int fd_;
    char data_[1 << 16];
};

// Writes file descriptor 1 directly; the console hands it whole buffers.
class OutputBuffer : public std::streambuf {
public:
    explicit OutputBuffer(int fd) : fd_(fd) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        std::streamsize done = 0;
        while (done < size) {
            const ssize_t count = ::write(fd_, data + done, static_cast<std::size_t>(size - done));
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) break;  // the reader went away, or the device failed
            done += count;
        }
        return done;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    int fd_;
};

}  // namespace

struct StandardStreams::Buffers {
    InputBuffer inputBuffer{STDIN_FILENO};
    OutputBuffer outputBuffer{STDOUT_FILENO};
    std::istream in{&inputBuffer};
    std::ostream out{&outputBuffer};
};

StandardStreams::StandardStreams() : buffers_(std::make_unique<Buffers>()) {
    // A closed pipe, or a file grown to the file size limit, must make the
    // write fail, not end the process by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    facts_.inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
    facts_.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
}

StandardStreams::~StandardStreams() = default;

std::istream& StandardStreams::in() { return buffers_->in; }
std::ostream& StandardStreams::out() { return buffers_->out; }

void StandardStreams::note(std::string_view message) {
    std::string line = "kovra: ";
    line += message;
    line += '\n';
    // Best effort: standard error may be closed too.
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace kovra
