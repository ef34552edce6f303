// Shared by the conversion tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace kovra::test {

// The sanitizers slow exhaustive loops by a large factor; those tests run
// fewer cases there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif
#else
inline constexpr bool kUnderSanitizer = false;
#endif

// Runs `mismatch` (item -> empty string when the item passes, else what went
// wrong) over all items on every core, then reports the first few failures
// and their number. `mismatch` must be safe to call from several threads.
template <class Item, class Mismatch>
void expectNoMismatch(const std::vector<Item>& items, Mismatch mismatch) {
    constexpr std::size_t kShown = 10;
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    const std::size_t chunk = (items.size() + threads - 1) / threads;
    std::vector<std::vector<std::string>> shown(threads);
    std::vector<std::size_t> failures(threads, 0);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const std::size_t end = std::min(items.size(), (t + 1) * chunk);
            for (std::size_t i = t * chunk; i < end; ++i) {
                std::string what = mismatch(items[i]);
                if (what.empty()) continue;
                if (++failures[t] <= kShown) shown[t].push_back(std::move(what));
            }
        });
    }
    std::size_t total = 0;
    std::size_t reported = 0;
    for (std::size_t t = 0; t < threads; ++t) {
        workers[t].join();
        total += failures[t];
        for (const auto& what : shown[t]) {
            if (reported++ < kShown) ADD_FAILURE() << what;
        }
    }
    EXPECT_EQ(total, 0u) << "mismatches among " << items.size() << " cases";
}

}  // namespace kovra::test
