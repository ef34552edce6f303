// platform_digest [--lines SECTION CHUNK]: the number texts, the answer
// numbers and the dialogue's conversions over large fixed domains, for
// comparing two builds byte for byte (the native program and its
// WebAssembly build, the x87 and the portable evaluation). By default it
// writes a digest line for each chunk of each section and closes with the
// counts; with --lines, every line of the one chunk that a differing digest
// named.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/digest_sink.hpp"
#include "platform/line_text.hpp"
#include "platform/sections.hpp"

int main(int argc, char** argv) {
    using namespace kovra::platform;
    if (argc != 1 && !(argc == 4 && std::string_view(argv[1]) == "--lines")) {
        std::fputs("usage: platform_digest [--lines SECTION CHUNK]\n", stderr);
        return 64;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    DigestSink sink = argc == 4 ? DigestSink(stdout, argv[2], argv[3]) : DigestSink(stdout);

    const std::uint64_t numbers = digestNumberTexts(sink);
    const std::uint64_t answers = digestAnswerNumbers(sink);
    const std::uint64_t dates = digestAcceptedYears(sink);
    const std::uint64_t far = digestFarAnswers(sink);
    if (!sink.linesMode()) {
        std::string counts = "counts ";
        appendDecimal(counts, numbers);
        counts += " number texts, ";
        appendDecimal(counts, answers);
        counts += " answer numbers, ";
        appendDecimal(counts, dates);
        counts += " dates of the accepted years, ";
        appendDecimal(counts, far);
        counts += " far answers\n";
        std::fputs(counts.c_str(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
