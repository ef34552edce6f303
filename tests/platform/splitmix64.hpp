// A fixed stream of pseudo-random numbers, the same on every platform: the
// standard distributions are not (each C++ library maps the bits its own
// way), so every draw here is plain integer arithmetic on the 64-bit state.
#pragma once

#include <cstdint>

namespace kovra::platform {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0..bound-1; the slight bias of the remainder does not matter here.
    std::uint32_t below(std::uint32_t bound) { return static_cast<std::uint32_t>(next() % bound); }
    bool oneIn(std::uint32_t n) { return below(n) == 0; }

private:
    std::uint64_t state_;
};

}  // namespace kovra::platform
