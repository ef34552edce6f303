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

#include <algorithm>
#include <cstddef>
#include <cstring>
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

// The page's input and output as the command's channels. A slice of input
// the page cannot read (a file changed or gone since it was chosen) is a
// read error, as the command reports one of standard input; output the page
// cannot keep (its memory is full) a write error, after which it takes none.
class PageChannels final : public kovra::command::Channels {
public:
    PageChannels() : slice_(kPiece) {}

    void write(std::string_view bytes) override {
        if (failed_) fail();
        while (!bytes.empty()) {
            const std::size_t size = std::min(bytes.size(), kPiece);
            if (kovra_write_output(1, bytes.data(), static_cast<int>(size)) != 0) {
                failed_ = true;
                fail();
            }
            bytes.remove_prefix(size);
        }
    }
    void flush() override {
        if (failed_) fail();
    }
    void note(std::string_view line) override {
        if (!line.empty()) kovra_write_output(2, line.data(), static_cast<int>(line.size()));
    }
    std::size_t ready() override { return end_ - begin_; }
    bool waitForByte() override {
        if (begin_ < end_) return true;
        if (ended_) return false;
        const int count = kovra_read_input(slice_.data(), static_cast<int>(slice_.size()));
        if (count < 0) throw std::system_error(std::make_error_code(std::errc::io_error));
        begin_ = 0;
        end_ = static_cast<std::size_t>(count);
        ended_ = count == 0;
        return !ended_;
    }
    std::size_t take(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, end_ - begin_);
        std::memcpy(into, slice_.data() + begin_, count);
        begin_ += count;
        return count;
    }

private:
    [[noreturn]] static void fail() { throw std::system_error(std::make_error_code(std::errc::not_enough_memory)); }

    std::vector<char> slice_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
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
        PageChannels channels;
        return kovra::command::runCommand(arguments, channels, kovra::command::Surroundings{.utf8Locale = true});
    } catch (...) {
        return kovra::kInternal;
    }
}

}  // extern "C"
