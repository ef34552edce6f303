// Where the digest program's lines go. Each section is split into named
// chunks; by default only a digest of each chunk is written (FNV-1a 64 over
// its lines), so that two runs compare in a few thousand lines, and a
// differing digest names its chunk. Asked for one chunk, the sink writes
// that chunk's lines instead, for the first lines that differ.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/line_text.hpp"

namespace kovra::platform {

class DigestSink {
public:
    // Every chunk's digest.
    explicit DigestSink(std::FILE* out) : out_(out) {}
    // The lines of the chunk `key` of `section`, and nothing else.
    DigestSink(std::FILE* out, std::string section, std::string key)
        : out_(out), wantedSection_(std::move(section)), wantedKey_(std::move(key)), linesMode_(true) {}

    void beginSection(std::string_view section) {
        section_ = section;
        sectionLines_ = 0;
        sectionHash_ = kOffsetBasis;
    }
    void beginChunk(std::string_view key) {
        key_ = key;
        chunkLines_ = 0;
        chunkHash_ = kOffsetBasis;
        printing_ = linesMode_ && section_ == wantedSection_ && key_ == wantedKey_;
    }
    void line(std::string_view text) {
        ++chunkLines_;
        chunkHash_ = hashed(hashed(chunkHash_, text), "\n");
        if (printing_) {
            std::fwrite(text.data(), 1, text.size(), out_);
            std::fputc('\n', out_);
        }
    }
    void endChunk() {
        sectionLines_ += chunkLines_;
        sectionHash_ = mixed(sectionHash_, chunkHash_);
        if (!linesMode_) printDigest(key_, chunkLines_, chunkHash_);
        printing_ = false;
    }
    // The section's line count; the whole section's digest goes out too.
    std::uint64_t endSection() {
        if (!linesMode_) printDigest("all", sectionLines_, sectionHash_);
        return sectionLines_;
    }
    bool linesMode() const { return linesMode_; }

private:
    static constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325u;
    static constexpr std::uint64_t kPrime = 0x100000001B3u;

    static std::uint64_t hashed(std::uint64_t hash, std::string_view text) {
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
        return hash;
    }
    // The chunk digests in order, byte by byte (little end first).
    static std::uint64_t mixed(std::uint64_t hash, std::uint64_t chunk) {
        for (int i = 0; i < 8; ++i) hash = (hash ^ ((chunk >> (8 * i)) & 0xFF)) * kPrime;
        return hash;
    }
    // "<section> <chunk> <lines> <digest>"
    void printDigest(std::string_view key, std::uint64_t lines, std::uint64_t hash) {
        std::string text = section_;
        text += ' ';
        text += key;
        text += ' ';
        appendDecimal(text, lines);
        text += ' ';
        appendHex(text, hash, 16);
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), out_);
    }

    std::FILE* out_;
    std::string wantedSection_;
    std::string wantedKey_;
    bool linesMode_ = false;
    bool printing_ = false;
    std::string section_;
    std::string key_;
    std::uint64_t chunkLines_ = 0;
    std::uint64_t chunkHash_ = kOffsetBasis;
    std::uint64_t sectionLines_ = 0;
    std::uint64_t sectionHash_ = kOffsetBasis;
};

}  // namespace kovra::platform
