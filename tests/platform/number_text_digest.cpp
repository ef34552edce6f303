// The text of a number, by bit pattern: "<bits>|<text>|". Every pattern of
// a few boundary classes, with both signs, then random finite patterns.
#include <bit>
#include <cstdint>
#include <string>

#include "console/format_number.hpp"
#include "platform/line_text.hpp"
#include "platform/sections.hpp"
#include "platform/splitmix64.hpp"

namespace kovra::platform {
namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kInfinityBits = 0x7F800000u;
constexpr std::uint32_t kRandomChunks = 32;
constexpr std::uint32_t kChunkSize = 65536;

void putText(DigestSink& sink, std::string& line, std::uint32_t bits) {
    const float value = std::bit_cast<float>(bits);
    line.clear();
    appendHex(line, bits, 8);
    line += '|';
    line += numberTextOf(value).view();
    line += '|';
    sink.line(line);
}

// The patterns first..last (positive, finite) and their negatives.
void putClass(DigestSink& sink, std::string_view name, std::uint32_t first, std::uint32_t last) {
    std::string line;
    sink.beginChunk(name);
    for (std::uint32_t bits = first; bits <= last; ++bits) {
        putText(sink, line, bits);
        putText(sink, line, bits | kSignBit);
    }
    sink.endChunk();
}

// The patterns within `radius` of the float nearest `value`.
void putNeighbours(DigestSink& sink, std::string_view name, double value, std::uint32_t radius) {
    const std::uint32_t centre = std::bit_cast<std::uint32_t>(static_cast<float>(value));
    const std::uint32_t first = centre > radius ? centre - radius : 0;
    const std::uint32_t last = centre + radius < kInfinityBits ? centre + radius : kInfinityBits - 1;
    putClass(sink, name, first, last);
}

// 10^p as a double: exact up to 10^22, within a few ulps of a double beyond,
// which is far closer than a float's ulp. Plain IEEE operations, the same
// everywhere.
double powerOfTen(int p) {
    double value = 1;
    for (int i = 0; i < p; ++i) value *= 10;
    for (int i = 0; i > p; --i) value /= 10;
    return value;
}

void putBoundaryClasses(DigestSink& sink) {
    putClass(sink, "subnormal-low", 0x00000000u, 0x0000FFFFu);
    putClass(sink, "normal-boundary", 0x007F8000u, 0x00807FFFu);
    putNeighbours(sink, "near-1e-38", 1e-38, 32768);
    putNeighbours(sink, "near-2^24", 0x1p24, 32768);
    putNeighbours(sink, "near-1e7", 1e7, 32768);
    putClass(sink, "near-FLT_MAX", 0x7F7F0000u, 0x7F7FFFFFu);
    for (int p = -45; p <= 38; ++p) {
        putNeighbours(sink, "near-1e" + std::to_string(p), powerOfTen(p), 512);
    }
}

// Whole numbers below 10^7, the integer route of the text.
void putRandomWholes(DigestSink& sink, SplitMix64& random) {
    std::string line;
    sink.beginChunk("random-whole");
    for (std::uint32_t i = 0; i < kChunkSize; ++i) {
        const std::uint32_t whole = random.below(10000000);
        const float value = static_cast<float>(whole);
        putText(sink, line, std::bit_cast<std::uint32_t>(random.oneIn(2) ? -value : value));
    }
    sink.endChunk();
}

void putRandomPatterns(DigestSink& sink, SplitMix64& random) {
    std::string line;
    for (std::uint32_t chunk = 0; chunk < kRandomChunks; ++chunk) {
        sink.beginChunk("random-" + std::to_string(chunk));
        for (std::uint32_t i = 0; i < kChunkSize;) {
            const auto bits = static_cast<std::uint32_t>(random.next());
            if ((bits & kInfinityBits) == kInfinityBits) continue;  // no text
            putText(sink, line, bits);
            ++i;
        }
        sink.endChunk();
    }
}

}  // namespace

std::uint64_t digestNumberTexts(DigestSink& sink) {
    sink.beginSection("number-text");
    SplitMix64 random(0x6B6F7672612D6E74u);
    putBoundaryClasses(sink);
    putRandomWholes(sink, random);
    putRandomPatterns(sink, random);
    return sink.endSection();
}

}  // namespace kovra::platform
