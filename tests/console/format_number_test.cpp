#include "console/format_number.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/conversion_test_support.hpp"
#include "console/format_number_oracle.hpp"
#include "support/emulation.hpp"

namespace {

using kovra::formatNumber;
using kovra::test::oracleFormat;

void expectMatchesOracle(const std::vector<float>& values) {
    kovra::test::expectNoMismatch(values, [](float v) {
        const std::string expected = oracleFormat(v);
        const std::string actual = formatNumber(v);
        if (actual == expected) return std::string();
        std::ostringstream what;
        what << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(v) << std::dec << " ("
             << static_cast<double>(v) << "): got \"" << actual << "\", expected \"" << expected << "\"";
        return what.str();
    });
}

// Adds `count` neighbours on each side of v (and v), both signs.
void addNeighbourhood(std::vector<float>& out, float v, int count) {
    const float inf = std::numeric_limits<float>::infinity();
    float below = v;
    float above = v;
    for (int i = 0; i <= count; ++i) {
        for (const float w : {below, above}) {
            if (std::isfinite(w)) {
                out.push_back(w);
                out.push_back(-w);
            }
        }
        below = std::nextafter(below, -inf);
        above = std::nextafter(above, inf);
    }
}

struct FormatCase {
    float value;
    const char* text;
};

TEST(FormatNumber, ExampleTable) {
    const FormatCase cases[] = {
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {1.0f, " 1 "},
        {30.0f, " 30 "},
        {-1.0f, "-1 "},
        {0.5f, " .5 "},
        {-0.25f, "-.25 "},
        {1.5f, " 1.5 "},
        {0.05f, " .05 "},
        {0.01f, " .01 "},  // digits 99999997...: the carry gives 1
        {1582.0f, " 1582 "},
        {-4299.0f, "-4299 "},
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
        {123456.75f, " 123456.8 "},  // a tie at the eighth digit goes up
        {-123456.75f, "-123456.8 "},
        {1234567.0f, " 1234567 "},
        {9999999.0f, " 9999999 "},
        {10000000.0f, " 1E+7 "},
        {12345678.0f, " 1.234568E+7 "},
        {10000008.0f, " 1.000001E+7 "},
        {1E+20f, " 1E+20 "},
        {0.001f, " .001 "},
        {0.0000001f, " .0000001 "},
        {0.00000015f, " 1.5E-7 "},
        {0.00000001f, " 1E-8 "},
        {0.0123456f, " .0123456 "},
        {0.01234567f, " 1.234567E-2 "},
        {0x1p127f, " 1.701412E+38 "},
        {std::numeric_limits<float>::max(), " 3.402823E+38 "},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
        // Beyond the table: the eighth digit rounds half up, not half to even.
        {123456.25f, " 123456.3 "},
        {-0.5f, "-.5 "},
        // The carry out of the first digit raises X and can switch the layout:
        // 9999999|7... with X = -5 would need the exponent form.
        {99999997952.0f, " 1E+11 "},
        {9.99999974752427e-07f, " .000001 "},
        {9.99999993922529e-09f, " 1E-8 "},
        {9.999999682655225e-21f, " 1E-20 "},
        {99999.99f, " 99999.99 "},  // 99999992|1875: no carry
        // Whole numbers up to seven places print plainly whatever k is.
        {1000000.0f, " 1000000 "},
        {1200000.0f, " 1200000 "},
        {100000000.0f, " 1E+8 "},
        {123456780.0f, " 1.234568E+8 "},
        // The plain fraction needs q <= 7 digits after the point.
        {1.234567f, " 1.234567 "},
        {0.1234567f, " .1234567 "},
        {0.0000012f, " .0000012 "},   // 12000000|42...: k = 2, X = -5
        {0.00000012f, " 1.2E-7 "},    // 11999999|57...: the carry, then k = 2, X = -6
        {0.000001f, " .000001 "},
        {1e-10f, " 1E-10 "},
        {1.17549435e-38f, " 1.175494E-38 "},  // the smallest normal
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << "value " << static_cast<double>(c.value);
    }
    // A value that is not finite has no text.
    for (const float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(formatNumber(v), "") << static_cast<double>(v);
    }
}

TEST(FormatNumber, BoundaryClassesMatchOracle) {
    std::vector<float> values;
    // Powers of ten and the seven-digit carry just below each of them.
    for (int k = -45; k <= 38; ++k) {
        const float power = std::strtof(("1e" + std::to_string(k)).c_str(), nullptr);
        addNeighbourhood(values, power, 40);
    }
    // The plain whole-number limit and the start of the exponent form.
    for (const float v : {9999999.0f, 10000000.0f, 999999.9f, 0.9999999f, 0.0000001f, 0.00000001f}) {
        addNeighbourhood(values, v, 40);
    }
    // Every power of two: the first estimate of the decimal exponent comes from it.
    for (int p = -149; p <= 127; ++p) addNeighbourhood(values, std::ldexp(1.0f, p), 2);
    // Subnormals from both ends, the smallest normals, the largest finite values.
    for (std::uint32_t bits = 1; bits <= 0x10000; ++bits) values.push_back(std::bit_cast<float>(bits));
    for (std::uint32_t bits = 0x007F0000; bits <= 0x00810000; ++bits) values.push_back(std::bit_cast<float>(bits));
    addNeighbourhood(values, std::numeric_limits<float>::max(), 0x10000);
    expectMatchesOracle(values);
}

TEST(FormatNumber, RandomBitPatternsMatchOracle) {
    // Ten million in an optimised build; fewer under the sanitizers, which slow
    // both sides by a large factor.
    const std::size_t count = (kovra::test::kUnderSanitizer ? 1'000'000 : 10'000'000) /
                              static_cast<std::size_t>(kovra::test::emulatorStride(10, "random bit patterns"));
    std::mt19937 random(20240611);
    std::vector<float> values;
    values.reserve(count);
    while (values.size() < count) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    expectMatchesOracle(values);
}

// What a NumberItem of the value gives, as text and as stored on a screen's
// buffer (into one that holds other bytes already), one after the other.
std::string itemTexts(float v) {
    const kovra::NumberItem item{kovra::Real(v)};
    std::array<char, 32> buffer;
    buffer.fill('#');
    const char* end = item.put(buffer.data());
    const std::string stored(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    if (item.size() != stored.size()) return "size " + std::to_string(item.size()) + " for " + stored;
    return std::string(item.text().view()) + stored;
}

// Every other kind of value keeps its text as formatNumber makes it.
TEST(FormatNumber, ScreenItemsOfOtherValuesKeepTheirText) {
    std::mt19937 random(20261224);
    std::vector<float> values = {0.5f, -0.25f, 1e7f, -1e7f, 9999999.5f, 12345678.0f, 1e-8f, 0x1p127f,
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
    while (values.size() < 200'000) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    for (const float v : values) {
        const std::string text = formatNumber(v);
        ASSERT_EQ(itemTexts(v), text + text) << "bits " << std::bit_cast<std::uint32_t>(v);
    }
}

// Every float that takes the integer digits, -9999999 to 9999999 and -0,
// against the route by the decimal digits that every other value takes, and
// through the screen's number item.
TEST(FormatNumber, WholeNumbersBelowTenMillionTakeTheSameTextByEitherRoute) {
    static constexpr std::int32_t kLimit = 9'999'999;
    static constexpr std::int32_t kChunk = 100'000;
    std::vector<std::int32_t> chunkStarts;
    for (std::int32_t start = -kLimit; start <= kLimit; start += kChunk) chunkStarts.push_back(start);
    kovra::test::expectNoMismatch(chunkStarts, [](std::int32_t start) {
        const std::int32_t end = std::min(start + kChunk - 1, kLimit);
        for (std::int32_t n = start; n <= end; ++n) {
            const float v = static_cast<float>(n);
            const std::string byDigits = kovra::formatNumberByDigits(v);
            const std::string text = formatNumber(v);
            if (text != byDigits) {
                return "whole number " + std::to_string(n) + ": \"" + text + "\", by the decimal digits \"" + byDigits +
                       "\"";
            }
            if (const std::string item = itemTexts(v); item != byDigits + byDigits) {
                return "whole number " + std::to_string(n) + ": the screen's item gives \"" + item + "\"";
            }
        }
        return std::string();
    });
    EXPECT_EQ(formatNumber(-0.0f), kovra::formatNumberByDigits(-0.0f));
    // Just off the integer route: fractions that print as whole numbers.
    EXPECT_EQ(formatNumber(1234567.5f), " 1234568 ");  // the tie at the eighth digit goes up
    EXPECT_EQ(formatNumber(std::nextafter(-2.0f, -3.0f)), "-2 ");
}

}  // namespace
