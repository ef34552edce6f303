// The page's batch: the command line's own run over a text the page hands
// over (pasted lines or an opened file), as `kovra convert --batch` or
// `kovra egyptian --batch` runs over standard input. The input is served to
// the command in slices, and after each slice the page hears how far the
// command has read, for its progress bar. As in the form, the page's text is
// UTF-8: a bad line's message quotes it as typed.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "command/command.hpp"

// The page may define Module.kovraProgress(read, total); without it nothing is told.
EM_JS(void, kovra_tell_progress, (double done, double total), {
    if (Module.kovraProgress) Module.kovraProgress(done, total);
});

namespace {

// A read-only buffer over the page's bytes, one slice at a time.
class SlicedInput final : public std::streambuf {
public:
    explicit SlicedInput(std::string_view bytes) : bytes_(bytes) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const std::size_t done = static_cast<std::size_t>(egptr() - bytes_.data());
        if (eback() == nullptr) setSlice(0);
        else if (done >= bytes_.size()) return traits_type::eof();
        else setSlice(done);
        kovra_tell_progress(static_cast<double>(egptr() - bytes_.data()), static_cast<double>(bytes_.size()));
        return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
    }

private:
    static constexpr std::size_t kSlice = 1 << 16;
    void setSlice(std::size_t from) {
        char* begin = const_cast<char*>(bytes_.data()) + from;
        setg(begin, begin, begin + std::min(kSlice, bytes_.size() - from));
    }
    std::string_view bytes_;
};

std::string lastOut;
std::string lastErr;

}  // namespace

extern "C" {

// `args`: the command's arguments, each ended by a NUL byte, `count` of them
// (for example "convert\0--batch\0--format=csv\0"); `input`: `size` bytes.
// Returns the command's exit status; kovra_batch_output and
// kovra_batch_errors then give what it wrote, with their sizes.
EMSCRIPTEN_KEEPALIVE int kovra_run_batch(const char* args, int count, const char* input, int size) {
    std::vector<std::string_view> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.emplace_back(args);
        args += arguments.back().size() + 1;
    }
    lastOut.clear();
    lastErr.clear();
    // As runCommandOnText runs it, with the input read through the slices.
    try {
        SlicedInput buffer(std::string_view(input, size > 0 ? static_cast<std::size_t>(size) : 0));
        std::istream in(&buffer);
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            kovra::command::runCommand(arguments, in, out, err, kovra::command::Surroundings{.utf8Locale = true});
        lastOut = std::move(out).str();
        lastErr = std::move(err).str();
        return status;
    } catch (...) {
        return kovra::kInternal;
    }
}

EMSCRIPTEN_KEEPALIVE const char* kovra_batch_output() { return lastOut.data(); }
EMSCRIPTEN_KEEPALIVE int kovra_batch_output_size() { return static_cast<int>(lastOut.size()); }
EMSCRIPTEN_KEEPALIVE const char* kovra_batch_errors() { return lastErr.data(); }
EMSCRIPTEN_KEEPALIVE int kovra_batch_errors_size() { return static_cast<int>(lastErr.size()); }

}  // extern "C"
