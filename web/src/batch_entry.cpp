// The page's batch: the command line's own run over a text the page hands
// over (pasted lines or an opened file), as `kovra convert --batch` or
// `kovra egyptian --batch` runs over standard input. Both ways go in pieces,
// so that memory stays flat whatever the size of the input: the command
// reads its input a slice at a time from the page (Module.kovraReadInput),
// and what it writes goes back to the page a piece at a time
// (Module.kovraWriteOutput), standard output and standard error each on
// their own. As in the form, the page's text is UTF-8: a bad line's message
// quotes it as typed.
#include <emscripten.h>

#include <cstddef>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <vector>

#include "command/command.hpp"

// The page fills `buffer` with up to `capacity` bytes of the input: the
// count, 0 at its end, -1 when it could not be read.
EM_JS(int, kovra_read_input, (char* buffer, int capacity), {
    return Module.kovraReadInput(HEAPU8.subarray(buffer, buffer + capacity));
});

// The page takes `size` bytes written to stream 1 (output) or 2 (errors):
// 0 when it has them, -1 when it could not keep them.
EM_JS(int, kovra_write_output, (int stream, const char* data, int size), {
    return Module.kovraWriteOutput(stream, HEAPU8.subarray(data, data + size));
});

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;

// The input, a slice at a time from the page; a slice the page cannot read
// (a file changed or gone since it was chosen) is a read error, as the
// command reports one of standard input.
class PageInput final : public std::streambuf {
public:
    PageInput() : slice_(kPiece) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (ended_) return traits_type::eof();
        const int count = kovra_read_input(slice_.data(), static_cast<int>(slice_.size()));
        if (count < 0) throw std::system_error(std::make_error_code(std::errc::io_error));
        if (count == 0) {
            ended_ = true;
            return traits_type::eof();
        }
        setg(slice_.data(), slice_.data(), slice_.data() + count);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<char> slice_;
    bool ended_ = false;
};

// Output handed on to the page whenever a piece is full and when the
// command flushes; a piece the page cannot keep (its memory is full) is a
// write error, as the command reports one of standard output.
class PageOutput final : public std::streambuf {
public:
    explicit PageOutput(int stream) : stream_(stream), piece_(kPiece) { setp(piece_.data(), piece_.data() + piece_.size()); }

protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        if (failed_) return -1;
        const auto size = static_cast<int>(pptr() - pbase());
        setp(piece_.data(), piece_.data() + piece_.size());
        if (size > 0 && kovra_write_output(stream_, pbase(), size) != 0) {
            failed_ = true;
            throw std::system_error(std::make_error_code(std::errc::not_enough_memory));
        }
        return 0;
    }

private:
    int stream_;
    std::vector<char> piece_;
    bool failed_ = false;
};

}  // namespace

extern "C" {

// `args`: the command's arguments, each ended by a NUL byte, `count` of them
// (for example "convert\0--batch\0--format=csv\0"). Returns the command's
// exit status, once the last of its output has gone to the page.
EMSCRIPTEN_KEEPALIVE int kovra_run_batch(const char* args, int count) {
    std::vector<std::string_view> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.emplace_back(args);
        args += arguments.back().size() + 1;
    }
    try {
        PageInput input;
        PageOutput output(1);
        PageOutput errors(2);
        std::istream in(&input);
        std::ostream out(&output);
        std::ostream err(&errors);
        const int status =
            kovra::command::runCommand(arguments, in, out, err, kovra::command::Surroundings{.utf8Locale = true});
        // The command flushes what it wrote before it returns.
        return status;
    } catch (...) {
        return kovra::kInternal;
    }
}

}  // extern "C"
