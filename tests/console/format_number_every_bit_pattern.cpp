// formatNumber on all 2^32 bit patterns of a float.
//
// Every finite positive value (and +0) is formatted; its text must keep every
// layout rule and read back as the value's seven-digit rounding (the reader
// of format_number_oracle.hpp, which lets only one text pass for each value);
// its negative must give the same text behind a "-" (and -0 " 0 "). The 2^24
// patterns of the infinities and NaNs have no text and are skipped.
//
// The seven-digit rounding comes from long double arithmetic, checked by the
// exact route of the C library wherever that arithmetic could be wrong: with
// X from the binary exponent, y = |v| * 10^(7-X) is one multiplication by a
// correctly rounded power of ten, so its relative error is below 2^-62
// (absolute below 2e-12 for y < 10^7). The 18-digit step moves y by at most
// 5e-12. So when y lies farther than 1e-9 from a half and farther than 1e-6
// from 10^6 and 10^7, rounding y half up gives the seven digits and X is
// right; the few values closer than that take printf's %.17e.
//
// About 2^31 values, each formatted twice: minutes on a few cores, so the
// test is registered for `ctest -C exhaustive` only. Optional argument: the
// number of threads (default: every core).
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/format_number.hpp"
#include "console/format_number_oracle.hpp"

namespace {

using kovra::test::Decimal;

// 10^p for p in [kLowestPower, kHighestPower], each correctly rounded.
constexpr int kLowestPower = -40;   // 7 - X for the largest X, 39
constexpr int kHighestPower = 60;   // 7 - X for the smallest X, -44, with room
const std::array<long double, kHighestPower - kLowestPower + 1> kPowersOfTen = [] {
    std::array<long double, kHighestPower - kLowestPower + 1> table{};
    for (int p = kLowestPower; p <= kHighestPower; ++p) {
        table[static_cast<std::size_t>(p - kLowestPower)] = std::strtold(("1e" + std::to_string(p)).c_str(), nullptr);
    }
    return table;
}();

long double scaled(float magnitude, int x) {
    return static_cast<long double>(magnitude) * kPowersOfTen[static_cast<std::size_t>(7 - x - kLowestPower)];
}

// The seven-digit rounding of a positive finite value; `exact` is set when
// it had to take the C library's route.
Decimal sevenDigitRounding(float magnitude, bool& exact) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
    const int field = static_cast<int>(bits >> 23);
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    // magnitude in [2^b, 2^(b+1)); X = floor(log10 magnitude) + 1 is one of
    // floor(b log10 2) + 1 and the next.
    const int b = field != 0 ? field - 127 : static_cast<int>(std::bit_width(fraction)) - 150;
    int x = static_cast<int>(std::floor(b * 0.30102999566398120)) + 1;
    long double y = scaled(magnitude, x);
    if (y >= 1e7L) y = scaled(magnitude, ++x);
    const long double whole = std::floor(y);
    const long double part = y - whole;
    exact = std::fabs(part - 0.5L) < 1e-9L || y < 1e6L + 1e-6L || y > 1e7L - 1e-6L;
    if (exact) return kovra::test::sevenDigitRounding(magnitude);
    auto digits = static_cast<std::uint32_t>(whole) + (part > 0.5L ? 1 : 0);
    if (digits == 10'000'000) {
        digits = 1'000'000;
        ++x;
    }
    std::string text = std::to_string(digits);
    while (text.back() == '0') text.pop_back();
    return {text, x};
}

// What is wrong with the texts of +v and -v, or an empty string.
std::string faultOf(std::uint32_t bits, bool& exact) {
    const float v = std::bit_cast<float>(bits);
    const float negative = -v;
    const std::string text = kovra::formatNumber(v);
    const std::string negativeText = kovra::formatNumber(negative);
    exact = false;
    const auto describe = [&](const std::string& what) {
        char head[96];
        std::snprintf(head, sizeof head, "bits 0x%08X (%.9g): text \"%s\", negative \"%s\": ", bits,
                      static_cast<double>(v), text.c_str(), negativeText.c_str());
        return head + what;
    };
    // Appends only: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
    std::string signChanged(1, v == 0 ? ' ' : '-');
    signChanged.append(text, 1);
    if (negativeText != signChanged) return describe("the negative differs");
    if (v == 0) return text == " 0 " ? std::string() : describe("zero is \" 0 \"");
    if (text.size() < 3 || text.front() != ' ' || text.back() != ' ') {
        return describe("a blank in the sign position and one behind");
    }
    Decimal printed;
    const char* fault = kovra::test::readNumberText(std::string_view(text).substr(1, text.size() - 2), printed);
    if (fault != nullptr) return describe(fault);
    const Decimal expected = sevenDigitRounding(v, exact);
    if (printed != expected) return describe("reads as " + toString(printed) + ", not " + toString(expected));
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : cores;
    if (threads == 0) {
        std::fprintf(stderr, "usage: %s [threads]\n", argv[0]);
        return 2;
    }
    // The positive finite patterns, 0 to the largest finite float, in chunks.
    constexpr std::uint64_t kEnd = 0x7F800000;  // +infinity: the first pattern without a text
    constexpr std::uint64_t kChunk = 1 << 16;
    std::atomic<std::uint64_t> nextChunk{0};
    std::atomic<std::uint64_t> exactCount{0};
    std::atomic<std::uint64_t> failureCount{0};
    std::mutex shownLock;
    std::vector<std::string> shown;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            std::uint64_t exactHere = 0;
            for (;;) {
                const std::uint64_t first = nextChunk.fetch_add(1) * kChunk;
                if (first >= kEnd) break;
                const std::uint64_t last = std::min(first + kChunk, kEnd);
                for (std::uint64_t bits = first; bits < last; ++bits) {
                    bool exact = false;
                    std::string what = faultOf(static_cast<std::uint32_t>(bits), exact);
                    exactHere += exact ? 1 : 0;
                    if (what.empty()) continue;
                    if (failureCount.fetch_add(1) < 10) {
                        const std::lock_guard<std::mutex> hold(shownLock);
                        shown.push_back(std::move(what));
                    }
                }
            }
            exactCount += exactHere;
        });
    }
    for (auto& worker : workers) worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const auto& what : shown) std::printf("MISMATCH %s\n", what.c_str());
    std::printf("%llu bit patterns formatted (%llu positive and as many negative), %llu NaN and infinity "
                "patterns skipped; %llu values near a rounding boundary checked by printf; %llu mismatches; "
                "%.1f s on %u threads\n",
                static_cast<unsigned long long>(2 * kEnd), static_cast<unsigned long long>(kEnd),
                static_cast<unsigned long long>((std::uint64_t{1} << 32) - 2 * kEnd),
                static_cast<unsigned long long>(exactCount.load()),
                static_cast<unsigned long long>(failureCount.load()), seconds, threads);
    return failureCount.load() == 0 ? 0 : 1;
}
