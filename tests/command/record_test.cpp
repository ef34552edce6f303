// The record's own number writing against the standard library's.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "writing/record.hpp"

namespace kovra::command::record {
namespace {

TEST(Record, NumbersAsTheStandardLibraryWritesThem) {
    const auto check = [](std::int64_t value) {
        char mine[32];
        char theirs[32];
        const std::string_view written(mine, static_cast<std::size_t>(put(mine, value) - mine));
        const std::string_view expected(theirs, static_cast<std::size_t>(std::to_chars(theirs, theirs + 32, value).ptr - theirs));
        ASSERT_EQ(written, expected);
    };
    // Every number of the short paths and past both ends of them.
    for (std::int64_t value = -10'000'100; value <= 10'000'100; ++value) check(value);
    // Eight digits, a sample of them, and both sides of where they end.
    for (std::int64_t value = 10'000'000; value < 100'000'000; value += 9'973) {
        check(value);
        check(-value);
    }
    for (std::int64_t value = 99'999'000; value <= 100'001'000; ++value) {
        check(value);
        check(-value);
    }
    for (const std::int64_t value : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                     std::int64_t{-99'999'999}, std::int64_t{123'456'789'012}}) {
        check(value);
    }
}

}  // namespace
}  // namespace kovra::command::record
