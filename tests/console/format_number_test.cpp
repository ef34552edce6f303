#include "console/format_number.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/conversion_test_support.hpp"

namespace {

using kovra::formatNumber;


// The number text built the long way round: the C library's 18 correctly
// rounded digits (round half to even on the exact value of the double, which
// holds the float exactly), then the seven-digit rounding and the layout
// done on the digit string.
std::string referenceFormat(float v) {
    if (v == 0) return " 0 ";
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.17e", std::fabs(static_cast<double>(v)));
    const std::string digits18 = std::string(1, printed[0]) + std::string(printed + 2, 17);
    int x = std::atoi(printed + 20) + 1;  // "d.<17 digits>e<exponent>"

    std::string digits = digits18.substr(0, 7);
    if (digits18[7] >= '5') {
        int i = 6;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) {
            digits = "1000000";
            ++x;
        } else {
            ++digits[i];
        }
    }
    while (digits.back() == '0') digits.pop_back();
    const int k = static_cast<int>(digits.size());

    // Appends only: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
    std::string text(1, v < 0 ? '-' : ' ');
    const auto exponentForm = [&] {
        text += digits[0];
        if (k > 1) text.append(".").append(digits, 1);
        text += 'E';
        if (x - 1 > 0) text += '+';
        text += std::to_string(x - 1);  // to_string supplies the "-"
    };
    if (x >= k) {
        if (x <= 7) {
            text.append(digits).append(x - k, '0');
        } else {
            exponentForm();
        }
    } else if (k - x > 7) {
        exponentForm();
    } else if (x > 0) {
        text.append(digits, 0, x).append(".").append(digits, x);
    } else {
        text.append(".").append(-x, '0').append(digits);
    }
    return text + ' ';
}

void expectMatchesReference(const std::vector<float>& values) {
    kovra::test::expectNoMismatch(values, [](float v) {
        const std::string expected = referenceFormat(v);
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
}

TEST(FormatNumber, BoundaryClassesMatchReference) {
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
    expectMatchesReference(values);
}

TEST(FormatNumber, RandomBitPatternsMatchReference) {
    // Ten million in an optimised build; fewer under the sanitizers, which slow
    // both sides by a large factor.
    const std::size_t count = kovra::test::kUnderSanitizer ? 1'000'000 : 10'000'000;
    std::mt19937 random(20240611);
    std::vector<float> values;
    values.reserve(count);
    while (values.size() < count) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    expectMatchesReference(values);
}

}  // namespace
