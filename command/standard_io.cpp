#include "command/standard_io.hpp"

#include <cerrno>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <vector>

#include <clocale>
#include <cstring>

#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "command/arguments.hpp"
#include "common/descriptor_io.hpp"
#include "command/command.hpp"

namespace kovra::command {

namespace {

// Plain system calls on a file descriptor, and a failure thrown with its
// reason: the command tells a read error from the end of the input, and says
// why a write failed.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) { setg(data_, data_, data_); }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const long count = descriptor::readSome(fd_, data_, sizeof data_);
        if (count < 0) throw std::system_error(errno, std::generic_category());
        if (count == 0) return traits_type::eof();
        setg(data_, data_, data_ + count);
        return traits_type::to_int_type(*gptr());
    }

    // What can be read now without waiting: a batch hands its output on
    // before a read that may wait, and a file or a pipe that holds more
    // needs no such step.
    std::streamsize showmanyc() override {
        int ready = 0;
        if (::ioctl(fd_, FIONREAD, &ready) == 0 && ready > 0) return ready;
        return 0;
    }

    std::streamsize xsputn(const char* data, std::streamsize size) override {
        // A write this long is a batch's: its pipe, if it has one, is enlarged once.
        if (!enlarged_ && size >= kLongWrite) {
            enlarged_ = true;
            descriptor::enlargePipe(fd_, kPipeBytes);
        }
        const int error = descriptor::writeAll(fd_, {data, static_cast<std::size_t>(size)});
        if (error != 0) throw std::system_error(error, std::generic_category());
        return size;
    }

    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        xsputn(&byte, 1);
        return c;
    }

private:
    static constexpr std::streamsize kLongWrite = std::streamsize{1} << 16;
    static constexpr int kPipeBytes = 1 << 20;

    int fd_;
    bool enlarged_ = false;
    char data_[1 << 16];
};

// Standard error, best effort (common/descriptor_io.hpp).
class ErrorBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        descriptor::writeToStandardError({data, static_cast<std::size_t>(size)});
        return size;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char byte = traits_type::to_char_type(c);
            xsputn(&byte, 1);
        }
        return traits_type::not_eof(c);
    }
};

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG) is UTF-8.
bool localeIsUtf8() {
    if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// Standard output and standard error are one terminal device.
bool outputAndErrorShareTerminal() {
    if (isatty(STDOUT_FILENO) == 0 || isatty(STDERR_FILENO) == 0) return false;
    struct stat out {};
    struct stat err {};
    if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
    if (S_ISCHR(out.st_mode) && S_ISCHR(err.st_mode)) return out.st_rdev == err.st_rdev;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

}  // namespace

bool startsDialogue(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return kovra::command::startsDialogue(args);
}

int runCommandLine(int argc, char** argv) {
    descriptor::failWritesInsteadOfSignals();
    DescriptorBuffer input(STDIN_FILENO);
    DescriptorBuffer output(STDOUT_FILENO);
    ErrorBuffer error;
    std::istream in(&input);
    std::ostream out(&output);
    std::ostream err(&error);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return runCommand(args, in, out, err, Surroundings{localeIsUtf8(), outputAndErrorShareTerminal()});
}

}  // namespace kovra::command
