#include "support/real_printing.hpp"
#include "console/answer_number.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/answer_number_limbs.hpp"
#include "console/conversion_test_support.hpp"
#include "console/format_number.hpp"

// Where long double is the x87 format, the C library's strtold rounds to the
// same 64-bit significand as the parser, and serves as its reference.
#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384
#define KOVRA_STRTOLD_REFERENCE 1
#else
#define KOVRA_STRTOLD_REFERENCE 0
#endif

namespace {

using namespace std::string_view_literals;
using kovra::answerNumber;


constexpr std::optional<kovra::Real> kOverflow = std::nullopt;
constexpr double kThreshold = 0x1p128 - 0x1p103;  // 2^128 - 2^103

std::string describe(std::optional<kovra::Real> v) {
    if (!v) return "overflow";
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*v));
    return text;
}

std::string printable(std::string_view line) {
    std::string out;
    for (const unsigned char c : line) {
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

bool sameAnswer(const std::optional<kovra::Real>& a, const std::optional<kovra::Real>& b);

struct AnswerCase {
    std::string_view line;
    std::optional<kovra::Real> value;
};

void expectAnswers(const std::vector<AnswerCase>& cases) {
    for (const auto& c : cases) {
        const std::optional<kovra::Real> actual = answerNumber(c.line);
        EXPECT_EQ(actual, c.value) << "line \"" << printable(c.line) << "\": got " << describe(actual)
                                   << ", expected " << describe(c.value);
    }
}

TEST(AnswerNumber, ExampleTable) {
    expectAnswers({
        {""sv, 0.0f},
        {"    "sv, 0.0f},
        {"abc"sv, 0.0f},
        {"12"sv, 12.0f},
        {"  12  "sv, 12.0f},
        {"\t7"sv, 7.0f},
        {"12abc"sv, 12.0f},
        {"1,5"sv, 1.0f},
        {"1 000"sv, 1.0f},
        {"+5"sv, 5.0f},
        {"-5"sv, -5.0f},
        {"- 5"sv, 0.0f},
        {"-"sv, 0.0f},
        {"."sv, 0.0f},
        {".5"sv, 0.5f},
        {"5."sv, 5.0f},
        {"1.2.3"sv, 1.2f},
        {"007"sv, 7.0f},
        {"13.5"sv, 13.5f},
        {"1e3"sv, 1000.0f},
        {"1E+3"sv, 1000.0f},
        {"1d3"sv, 1000.0f},
        {"1D+03"sv, 1000.0f},
        {"1E-2"sv, 0.01f},
        {"1e"sv, 1.0f},
        {"1e+"sv, 1.0f},
        {"1E 5"sv, 1.0f},
        {"E5"sv, 0.0f},
        {"123456789012345678901234567890"sv, 0x1.8ee91p+96f},
        {"3.4028235E38"sv, std::numeric_limits<float>::max()},
        {"3.4028236E38"sv, kOverflow},
        {"1E39"sv, kOverflow},
        {"1E5000"sv, 0x1p127f},
        {"123.45E4931"sv, 0x1p127f},
        {"-1E5000"sv, -0x1p127f},
        {"1E-5000"sv, 0.0f},
        {".00012E-4930"sv, 0.0f},
        {"&H1F"sv, 31.0f},
        {"&h1f"sv, 31.0f},
        {"&O17"sv, 15.0f},
        {"&Q17"sv, 15.0f},
        {"&17"sv, 15.0f},
        {"&B101"sv, 5.0f},
        {"&HFFFF"sv, -1.0f},
        {"&H8000"sv, -32768.0f},
        {"&H10000"sv, 0.0f},
        {"&H"sv, 0.0f},
        {"&"sv, 0.0f},
        {"&X1"sv, 0.0f},
        {"&O9"sv, 0.0f},
        {"&O19"sv, 1.0f},
    });
    EXPECT_EQ(kovra::formatNumber(*answerNumber("123456789012345678901234567890")), " 1.234568E+29 ");
    EXPECT_EQ(kovra::formatNumber(*answerNumber("1E5000")), " 1.701412E+38 ");
}

TEST(AnswerNumber, SignificandAndExponentSyntax) {
    expectAnswers({
        // Only space, tab and line feed are blanks; other bytes end the number
        // where they stand, NUL and bytes from 128 on included.
        {" \t\n 42"sv, 42.0f},
        {"\r42"sv, 0.0f},
        {"\v42"sv, 0.0f},
        {"\f42"sv, 0.0f},
        {"\0" "42"sv, 0.0f},
        {"4\0" "2"sv, 4.0f},
        {"4\x80" "2"sv, 4.0f},
        {"\xFF" "42"sv, 0.0f},
        {"4.\xB7" "5"sv, 4.0f},
        {"+-5"sv, 0.0f},
        {"--5"sv, 0.0f},
        {"-.5"sv, -0.5f},
        {"+.5e1"sv, 5.0f},
        {"0.0.5"sv, 0.0f},
        // Only the first 18 significant digits count; the rest only place the point.
        {"1234567890123456789"sv, 0x1.12211p+60f},
        {"0.000000000000000000123456789012345678999"sv, 0x1.23810cp-63f},
        {"0000000000000000000000000000001.5"sv, 1.5f},
        {"100000000000000000099999"sv, 0x1.52d02cp+76f},
        // Exponent: one sign, digits read with the 9999 limit, no blanks.
        {"1E000000000000000002"sv, 100.0f},
        {"1e-0"sv, 1.0f},
        {"1E-"sv, 1.0f},
        {"1E+-3"sv, 1.0f},
        {"1.5E2.5"sv, 150.0f},
        {"2D-1x"sv, 0.2f},
        {"25e-1,3"sv, 2.5f},
        {"1E9999999999"sv, 0x1p127f},
        {"1E-9999999999"sv, 0.0f},
        // P at the edges: 4933 and on is 2^127, 4932 is a plain overflow.
        {"1E4932"sv, 0x1p127f},
        {".1E4933"sv, 0x1p127f},
        {"1E4931"sv, kOverflow},
        {"0.01E4933"sv, kOverflow},
        {"-1E4931"sv, kOverflow},
        {"10E-4934"sv, 0.0f},
        // The overflow threshold applies to the 64-bit value of the 18 digits.
        {"340282356779733661637539395458142568448"sv, std::numeric_limits<float>::max()},
        {"3.40282356779733662E38"sv, kOverflow},
        {"3.40282356779733661E38"sv, std::numeric_limits<float>::max()},
        {"-3.40282356779733662E38"sv, kOverflow},
        {"3.4028235677973366E38"sv, std::numeric_limits<float>::max()},
        // The subnormal range and below it.
        {"1.401298464324817E-45"sv, std::numeric_limits<float>::denorm_min()},
        // Half the smallest float is 2^-150 = 7.00649232162408535461...E-46.
        {"7.00649232162408535E-46"sv, 0.0f},
        {"7.00649232162408536E-46"sv, std::numeric_limits<float>::denorm_min()},
        {"7.006492321624085354618647916449580656401309709382578858785341419449E-46"sv, 0.0f},  // cut to 18
        {"1.1754942E-38"sv, std::bit_cast<float>(std::uint32_t{0x007FFFFF})},
    });
}

TEST(AnswerNumber, RadixForm) {
    expectAnswers({
        {"  &H1F"sv, 31.0f},
        {"&HaBcD"sv, static_cast<float>(0xABCD - 0x10000)},
        {"&H7FFF"sv, 32767.0f},
        {"&HFFFFF"sv, 0.0f},  // past 16 bits the value stays 0
        {"&H0000000001"sv, 1.0f},
        {"&177777"sv, -1.0f},
        {"&200000"sv, 0.0f},
        {"&b102"sv, 2.0f},
        {"&B"sv, 0.0f},
        {"&HG"sv, 0.0f},
        {"&q8"sv, 0.0f},
        {"& H1F"sv, 0.0f},
        {"&H1F.5"sv, 31.0f},
        {"&1E3"sv, 1.0f},  // no decimal exponent after the radix form
        {"-&H1F"sv, 0.0f},
        {"+&H1F"sv, 0.0f},
    });
}

TEST(AnswerNumber, ZeroIsAlwaysPositiveZero) {
    for (const auto line : {"-0"sv, "-0.000E5"sv, "-1E-50"sv, "-1E-5000"sv, "-"sv, "-&H0"sv, "&H10000"sv}) {
        const std::optional<kovra::Real> value = answerNumber(line);
        ASSERT_TRUE(value.has_value()) << line;
        EXPECT_EQ(*value, 0.0f) << line;
        EXPECT_FALSE(std::signbit(kovra::test::flt(*value))) << line;
    }
}

TEST(AnswerNumber, ExponentLimitOnLinesLongerThanAnAnswer) {
    // The limit shows only when thousands of zeros move the position: with
    // 9999 the position below is 4932 (an overflow), with 10000 it would be
    // 4933 (2^127).
    const std::string zeros(5067, '0');
    EXPECT_EQ(answerNumber("." + zeros + "1E10000"), kOverflow);
    EXPECT_EQ(answerNumber("." + zeros + "1E9999"), kOverflow);
    EXPECT_EQ(answerNumber("." + zeros.substr(1) + "1E10000"), 0x1p127f);
    // Thousands of whole digits: only their count is kept.
    EXPECT_EQ(answerNumber("1" + zeros + "E-5057"), 1e10f);
}

// ---------------------------------------------------------------------------
// Answers written from a table of the grammar, every combination of its
// choices, each with the value it must have. A number 0.D * 10^P (D its
// significant digits) is written with blanks and a sign in front, zeros
// before it, its point anywhere or nowhere, zeros after the point, the rest
// of P in an exponent of any letter with any sign and zeros, and a tail that
// cannot continue it. Every writing of one number must give the value of
// its plain form "D E p": the first 18 digits of D, their place, the sign;
// from P = 4933 on 2^127, from -4933 down 0. A radix answer is written from
// its value in each radix, letter and case, leading zeros and tails that are
// no digit of the radix. The plain forms' values are the scaling, checked
// against strtold and first principles above.

struct Writing {
    std::string text;
    std::string detail;  // which choices gave it, for a failure
};

// Every writing of 0.D * 10^P by the table; `negative` picks the sign's row.
std::vector<Writing> writingsOf(const std::string& d, int p, bool negative) {
    const std::vector<std::string> blanks = {"", " ", "\t\n "};
    const std::vector<std::string> signs = negative ? std::vector<std::string>{"-"} : std::vector<std::string>{"", "+"};
    const std::vector<std::string> leadingZeros = {"", "000"};
    const int length = static_cast<int>(d.size());
    const std::vector<int> splits = {0, 1, length, length + 2};  // digits of D (and zeros) before the point
    const std::vector<std::string> letters = {"", "E", "e", "D", "d"};
    const std::vector<std::string> tails = {"", "x", ",5", " 7", "+1", std::string("\0" "9", 2), "\xA0" "1"};
    std::vector<Writing> out;
    for (const std::string& blank : blanks)
        for (const std::string& sign : signs)
            for (const std::string& zeros : leadingZeros)
                for (const int split : splits)
                    for (const int zerosAfterPoint : {0, 2})
                        for (const bool point : {true, false})
                            for (const std::string& letter : letters)
                                for (const bool plusSign : {false, true})
                                    for (const bool exponentZeros : {false, true})
                                        for (const std::string& tail : tails) {
        // Zeros after the point stand before D only where no digit of D is in front.
        if (zerosAfterPoint > 0 && (split != 0 || !point)) continue;
        const int exponent = p - std::min(split, length) - (split > length ? split - length : 0) + zerosAfterPoint;
        if (letter.empty() && (exponent != 0 || plusSign || exponentZeros)) continue;
        if (!point && split < length) continue;  // without a point all of D stands in front
        std::string whole = zeros + d.substr(0, static_cast<std::size_t>(std::min(split, length)));
        if (split > length) whole += std::string(static_cast<std::size_t>(split - length), '0');
        const std::string fraction =
            std::string(static_cast<std::size_t>(zerosAfterPoint), '0') + d.substr(static_cast<std::size_t>(std::min(split, length)));
        if (whole.empty() && fraction.empty()) continue;
        std::string text = blank + sign + whole + (point ? "." : "") + fraction;
        if (!letter.empty()) {
            text += letter;
            text += exponent < 0 ? "-" : plusSign ? "+" : "";
            if (exponentZeros) text += "00";
            text += std::to_string(std::abs(exponent));
        }
        const std::string detail = "split " + std::to_string(split) + ", exponent " + std::to_string(exponent);
        out.push_back({text + tail, detail});
        // A second point, or a second exponent, ends the number too.
        if (tail.empty() && point) out.push_back({text + ".5", detail});
        if (tail.empty() && !letter.empty()) out.push_back({text + letter + "5", detail});
    }
    return out;
}

// The value of 0.D * 10^P by the rules: 18 digits kept, the position limits.
std::optional<kovra::Real> plainValue(const std::string& d, int p, bool negative) {
    if (p >= 4933) return negative ? -0x1p127f : 0x1p127f;
    if (p <= -4933) return 0.0f;
    const std::string kept = d.substr(0, 18);
    const std::string plain = (negative ? "-" : "") + kept + "E" + std::to_string(p - static_cast<int>(kept.size()));
    return answerNumber(plain);
}

TEST(AnswerNumber, EveryWritingOfTheGrammarTableHasTheValueOfItsPlainForm) {
    const std::vector<std::string> significands = {"1", "7", "15", "123456789", "340282356779733661",
                                                   "3402823567797336619", "1234567890123456789012"};
    const std::vector<int> positions = {1, 0, -3, 2, 39, -44, -45, 4932, 4933, -4932};
    std::size_t checked = 0;
    std::size_t wrong = 0;
    for (const std::string& d : significands)
        for (const int p : positions)
            for (const bool negative : {false, true}) {
                const std::optional<kovra::Real> expected = plainValue(d, p, negative);
                for (const Writing& w : writingsOf(d, p, negative)) {
                    ++checked;
                    if (sameAnswer(answerNumber(w.text), expected) && sameAnswer(kovra::answerNumberGeneral(w.text), expected)) continue;
                    if (wrong++ < 10) {
                        ADD_FAILURE() << "\"" << printable(w.text) << "\" (0." << d << "E" << p << ", " << w.detail
                                      << "): got " << describe(answerNumber(w.text)) << ", expected " << describe(expected);
                    }
                }
            }
    EXPECT_EQ(wrong, 0u) << "of " << checked << " writings";
    EXPECT_GT(checked, 100000u) << "the table wrote too few answers";
}

// Answers with no digit before anything else: 0, whatever follows.
TEST(AnswerNumber, EveryWritingWithoutDigitsIsZero) {
    std::size_t checked = 0;
    for (const std::string blank : {"", " ", "\t\n "})
        for (const std::string sign : {"", "+", "-", "+-", "--"})
            for (const std::string rest : {"", ".", "..5", "E5", "e5", "D5", "d5", ".E5", "x5", ",5", " 5", "&", "\r5"}) {
                const std::string text = blank + sign + rest;
                if (sign.empty() && rest == " 5") continue;  // blanks, then the number 5
                if (sign.empty() && rest == "&") continue;     // the radix form
                ++checked;
                EXPECT_TRUE(sameAnswer(answerNumber(text), 0.0f)) << "\"" << printable(text) << "\"";
            }
    EXPECT_GT(checked, 100u);
}

TEST(AnswerNumber, EveryRadixWritingOfTheGrammarTableHasItsValue) {
    struct Radix {
        unsigned base;
        std::vector<std::string> letters;
        std::vector<std::string> tails;  // no digit of the base
    };
    const std::vector<Radix> radixes = {
        {16, {"H", "h"}, {"", "G", "g", ".5", " 1", "x"}},
        {8, {"", "O", "o", "Q", "q"}, {"", "8", "9", "A", ".5", " 1"}},
        {2, {"B", "b"}, {"", "2", "9", "A", ".5", " 1"}},
    };
    const std::vector<std::uint32_t> values = {0, 1, 7, 10, 255, 0x7FFF, 0x8000, 0xABCD, 0xFFFF, 0x10000, 0xFFFFF};
    std::size_t checked = 0;
    for (const Radix& radix : radixes)
        for (const std::uint32_t value : values)
            for (const std::string& letter : radix.letters)
                for (const bool upper : {false, true})
                    for (const std::string zeros : {"", "0", "0000000"})
                        for (const std::string& tail : radix.tails)
                            for (const std::string blank : {"", "  "}) {
        char digits[40];
        char* const end = std::to_chars(digits, digits + sizeof digits, value, static_cast<int>(radix.base)).ptr;
        std::string written(digits, end);
        if (upper) std::transform(written.begin(), written.end(), written.begin(), [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        const std::string text = blank + "&" + letter + zeros + written + tail;
        // 16 bits in two's complement; a value past them gives 0.
        const float expected = value > 0xFFFF ? 0.0f : value >= 0x8000 ? static_cast<float>(static_cast<int>(value) - 0x10000) : static_cast<float>(value);
        ++checked;
        EXPECT_TRUE(sameAnswer(answerNumber(text), expected)) << "\"" << printable(text) << "\": got " << describe(answerNumber(text))
                                                              << ", expected " << expected;
    }
    EXPECT_GT(checked, 1000u);
}

// ---------------------------------------------------------------------------
// Random decimal answers against a reference built from the parts of the text.

struct DecimalText {
    std::string blanks;
    bool negative = false;
    std::string sign;  // "", "+" or "-"
    std::string whole;
    bool point = false;
    std::string fraction;
    std::string letter;  // "" or one of E e D d
    std::string exponentSign;
    std::string exponentDigits;
    std::string tail;

    std::string text() const {
        return blanks + sign + whole + (point ? "." : "") + fraction + letter + exponentSign + exponentDigits +
               tail;
    }
};

#if KOVRA_STRTOLD_REFERENCE
// The value of the parts by the rule, with strtold on the kept digits.
std::optional<kovra::Real> referenceValue(const DecimalText& d) {
    const std::string digits = d.whole + d.fraction;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0.0f;  // no digit, or only zeros

    long long exponent = 0;
    if (!d.letter.empty()) {
        const std::size_t lead = d.exponentDigits.find_first_not_of('0');
        const std::string significant = lead == std::string::npos ? "" : d.exponentDigits.substr(lead);
        exponent = significant.size() > 4 ? 9999 : std::min(9999LL, std::atoll(significant.c_str()));
        if (d.exponentSign == "-") exponent = -exponent;
    }
    const auto wholeLength = static_cast<long long>(d.whole.size());
    const auto firstAt = static_cast<long long>(first);
    const long long position = exponent + (firstAt < wholeLength ? wholeLength - firstAt : -(firstAt - wholeLength));
    const float sign = d.negative ? -1.0f : 1.0f;
    if (position >= 4933) return sign * 0x1p127f;
    if (position <= -4933) return 0.0f;

    const std::string kept = digits.substr(first, 18);
    const std::string scientific =
        kept + "e" + std::to_string(position - static_cast<long long>(kept.size()));
    const long double wide = std::strtold(scientific.c_str(), nullptr);
    if (wide >= kThreshold) return kOverflow;
    const float rounded = static_cast<float>(wide);
    return rounded == 0 ? 0.0f : sign * rounded;
}
#endif

class DecimalGenerator {
public:
    explicit DecimalGenerator(unsigned seed) : random_(seed) {}

    // Any shape: leading zeros, points, long significands, all exponent forms.
    DecimalText anyShape() {
        DecimalText d = frame();
        // One draw per statement: the digests below need the same answers on every platform.
        const std::string zeros(below(4) == 0 ? below(4) : 0, '0');
        d.whole = zeros + digits(below(3) == 0 ? 0 : below(26));
        d.point = below(5) < 3;
        if (d.point) {
            const std::string fractionZeros(below(3) == 0 ? below(12) : 0, '0');
            d.fraction = fractionZeros + digits(below(26));
        }
        if (below(2) == 0) {
            const char* magnitudes[] = {"", "0", "7", "38", "45", "0039", "4931", "4933", "9999", "10000", "123456"};
            exponent(d, below(3) == 0 ? magnitudes[below(11)] : std::to_string(below(60)), false, true);
        }
        finish(d);
        return d;
    }

    // Digits near a decimal anchor 0.D * 10^p: the anchor cut at a random
    // length, perhaps nudged in its last digit, and written with the point and
    // the exponent in a random place.
    DecimalText nearAnchor(const std::string& anchor, int p) {
        std::string sig = anchor.substr(0, std::min(anchor.size(), std::size_t{7} + below(30)));
        if (below(3) == 0) {
            for (std::size_t i = sig.size(); i-- > 7;) {  // add or subtract one in the last place
                const bool up = below(2) == 0;
                if (up ? sig[i] != '9' : sig[i] != '0') {
                    sig[i] = static_cast<char>(sig[i] + (up ? 1 : -1));
                    break;
                }
                sig[i] = up ? '0' : '9';
            }
        }
        DecimalText d = frame();
        const int split = static_cast<int>(below(static_cast<unsigned>(sig.size()) + 1));
        d.whole = std::string(below(4) == 0 ? 1 : 0, '0') + sig.substr(0, split);
        d.fraction = sig.substr(split);
        d.point = !d.fraction.empty() || below(2) == 0;
        const int e = p - split;
        exponent(d, std::to_string(std::abs(e)), e < 0, false);
        finish(d);
        return d;
    }

    unsigned below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }
    std::uint32_t bits() { return static_cast<std::uint32_t>(random_()); }

private:
    DecimalText frame() {
        DecimalText d;
        const char* blanks[] = {"", "", " ", "\t", " \n "};
        d.blanks = blanks[below(5)];
        const char* signs[] = {"", "+", "-"};
        d.sign = signs[below(3)];
        d.negative = d.sign == "-";
        return d;
    }

    std::string digits(unsigned count) {
        std::string s;
        for (unsigned i = 0; i < count; ++i) s += static_cast<char>('0' + below(10));
        return s;
    }

    // A negative exponent, a positive one, or (signed_) one of either sign.
    void exponent(DecimalText& d, const std::string& magnitude, bool negative, bool signed_) {
        const char* letters[] = {"E", "e", "D", "d"};
        d.letter = letters[below(4)];
        const char* signs[] = {"", "+", "-"};
        d.exponentSign = negative ? "-" : signs[below(signed_ ? 3 : 2)];
        d.exponentDigits = std::string(below(4) == 0 ? 1 : 0, '0') + magnitude;
    }

    // A tail that cannot continue the number it follows.
    void finish(DecimalText& d) {
        const char* tails[] = {"", ",12", " 7", "x", "#5", "\2403"};  // \240 is a byte above 127
        d.tail = tails[below(6)];
        // With nothing but blanks in front, " 7" would be the number itself.
        if (d.sign.empty() && !d.point && d.whole.empty() && d.letter.empty()) d.tail = tails[below(2)];
        if (d.point && below(4) == 0) d.tail = ".5";
    }

    std::mt19937 random_;
};

// The exact decimal digits and position of a double that holds the value.
std::pair<std::string, int> exactDecimal(double v) {
    char text[200];
    std::snprintf(text, sizeof text, "%.150e", v);
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 150);
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, std::atoi(text + 153) + 1};
}

// An answer and its value as one number, summed over a set of answers: the
// sum does not depend on the order, and tells on every platform whether the
// set gives the values that the strtold reference confirms on x86-64.
std::uint64_t answerDigest(std::string_view line, const std::optional<kovra::Real>& value) {
    std::uint64_t h = 0xCBF29CE484222325u;
    for (const unsigned char c : line) h = (h ^ c) * 0x100000001B3u;
    const std::uint64_t v = value ? std::bit_cast<std::uint32_t>(value->value()) : 0x100000000u;
    for (int i = 0; i < 5; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 0x100000001B3u;
    return h;
}

std::size_t scaled(std::size_t count) { return kovra::test::kUnderSanitizer ? count / 10 : count; }

// Each answer against the strtold reference where there is one, and the whole
// set against its digest everywhere but under the sanitizers, which run the
// first tenth of the set only. That first tenth has a digest of its own,
// checked in every build: where long double is not the x87 format the
// digests are the only reference values.
void expectMatchesReference(const std::vector<DecimalText>& cases, std::uint64_t expectedDigest,
                            std::uint64_t expectedFirstTenthDigest) {
    std::atomic<std::uint64_t> digest{0};
    kovra::test::expectNoMismatch(cases, [&digest](const DecimalText& d) {
        const std::string line = d.text();
        const std::optional<kovra::Real> actual = answerNumber(line);
        digest += answerDigest(line, actual);
#if KOVRA_STRTOLD_REFERENCE
        const std::optional<kovra::Real> expected = referenceValue(d);
        if (actual == expected) return std::string();
        return "line \"" + printable(line) + "\": got " + describe(actual) + ", expected " + describe(expected);
#else
        return std::string();
#endif
    });
    if (!kovra::test::kUnderSanitizer) {
        EXPECT_EQ(digest.load(), expectedDigest) << std::hex << "digest 0x" << digest.load();
    }
    const std::size_t firstTenth = 100'000;
    ASSERT_GE(cases.size(), firstTenth);
    std::uint64_t firstTenthDigest = 0;
    for (std::size_t i = 0; i < firstTenth; ++i) {
        const std::string line = cases[i].text();
        firstTenthDigest += answerDigest(line, answerNumber(line));
    }
    EXPECT_EQ(firstTenthDigest, expectedFirstTenthDigest) << std::hex << "first tenth's digest 0x" << firstTenthDigest;
}


TEST(AnswerNumber, RandomShapesMatchReference) {
    DecimalGenerator generate(7);
    std::vector<DecimalText> cases;
    for (std::size_t i = 0; i < scaled(1'000'000); ++i) cases.push_back(generate.anyShape());
    expectMatchesReference(cases, 0x7c3158191fd7a718u, 0x136a32044cf9fa11u);
}

TEST(AnswerNumber, DigitsNearRoundingPointsMatchReference) {
    DecimalGenerator generate(11);
    std::vector<std::pair<std::string, int>> anchors = {
        exactDecimal(static_cast<double>(kThreshold)),
        exactDecimal(std::numeric_limits<float>::max()),
        exactDecimal(0x1p127),
        exactDecimal(std::numeric_limits<float>::min()),
        exactDecimal(std::numeric_limits<float>::denorm_min()),
        exactDecimal(std::numeric_limits<float>::denorm_min() / 2.0),  // the tie to 0
        {"1", 4933},  // the position limit: 2^127 against the overflow just below
        {"1", -4932},
    };
    // Midpoints between neighbouring Reals, where the two roundings meet.
    while (anchors.size() < 2000) {
        const float v = std::abs(kovra::test::flt(std::bit_cast<float>(generate.bits())));
        const float next = std::nextafter(kovra::test::flt(v), kovra::test::flt(std::numeric_limits<float>::infinity()));
        if (std::isfinite(kovra::test::flt(next))) anchors.push_back(exactDecimal((static_cast<double>(v) + next) / 2));
    }
    std::vector<DecimalText> cases;
    for (std::size_t i = 0; i < scaled(1'000'000); ++i) {
        const auto& [digits, position] = anchors[i % anchors.size()];
        cases.push_back(generate.nearAnchor(digits, position));
    }
    expectMatchesReference(cases, 0x3d9e5842ddcb8096u, 0xb9a0fa4b870ffd5du);
}

#if KOVRA_STRTOLD_REFERENCE
TEST(AnswerNumber, RoundTripOfPrintedNumbers) {
    // An answer typed as the screen shows a number gives the float nearest to
    // the seven printed digits.
    std::mt19937 random(3);
    std::vector<float> values;
    while (values.size() < scaled(2'000'000)) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(kovra::test::flt(x))) values.push_back(x);
    }
    kovra::test::expectNoMismatch(values, [](float x) {
        const std::string text = kovra::formatNumber(x);
        const float nearest = static_cast<float>(std::strtold(text.c_str(), nullptr));
        const std::optional<kovra::Real> actual = answerNumber(text);
        if (actual == nearest) return std::string();
        return "\"" + text + "\": got " + describe(actual) + ", expected " + describe(nearest);
    });
}
#endif

TEST(AnswerNumber, LocaleChangesNothing) {
    const char* decimalComma[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"};
    const char* chosen = nullptr;
    for (const char* name : decimalComma) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(answerNumber("1.5"), 1.5f) << chosen;
    EXPECT_EQ(answerNumber("1,5"), 1.0f) << chosen;
    EXPECT_EQ(answerNumber("1.5E30"), 0x1.2eec2ep+100f) << chosen;  // beyond the exact powers of ten
    EXPECT_EQ(answerNumber("25E-40"), 0x1.b38fcp-129f) << chosen;
    EXPECT_EQ(kovra::formatNumber(1.5f), " 1.5 ") << chosen;
    std::setlocale(LC_ALL, "C");
}

bool sameAnswer(const std::optional<kovra::Real>& a, const std::optional<kovra::Real>& b) {
    return a.has_value() == b.has_value() &&
           (!a || std::bit_cast<std::uint32_t>(a->value()) == std::bit_cast<std::uint32_t>(b->value()));
}

// The short path for plain digit runs against the general route, over every
// run of one to seven digits, each in one of the frames the parser allows:
// blanks and a sign in front, and the bytes that may follow a number.
TEST(AnswerNumber, ShortPathMatchesGeneralForEveryDigitRun) {
    constexpr int longest = 7;
    const std::string_view fronts[] = {"", "-", "+", " ", "\t-", " \n +", "  -"};
    const std::string_view backs[] = {"", " ", "\n", "x", ",5", "-3", "+1", " 7", "&", std::string_view("\0" "5", 2),
                                      "\xA0", "E", "e3", "D+1", "d", ".", ".5", "0"};
    std::atomic<std::size_t> wrong{0};
    std::atomic<std::size_t> checked{0};
    std::vector<std::thread> workers;
    for (int length = 1; length <= longest; ++length) {
        workers.emplace_back([&, length] {
            std::size_t count = 1;
            for (int i = 0; i < length; ++i) count *= 10;
            std::string line;
            for (std::size_t n = 0; n < count; ++n) {
                const std::size_t pick = n * 7919 + static_cast<std::size_t>(length);
                line.assign(fronts[pick % std::size(fronts)]);
                char digits[8];
                for (int i = length - 1, v = static_cast<int>(n); i >= 0; --i, v /= 10) digits[i] = static_cast<char>('0' + v % 10);
                line.append(digits, static_cast<std::size_t>(length));
                line.append(backs[(pick / std::size(fronts)) % std::size(backs)]);
                if (!sameAnswer(answerNumber(line), kovra::answerNumberGeneral(line))) {
                    if (wrong++ < 10) ADD_FAILURE() << "\"" << printable(line) << "\"";
                }
            }
            checked += count;
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(wrong.load(), 0u) << "of " << checked.load() << " digit runs";
    // Just past the short path: eight digits, and the forms it hands on.
    for (const std::string_view line : {"12345678"sv, "00000001"sv, "9999999.5"sv, "-0"sv, "+0000000"sv, "1234567E3"sv}) {
        EXPECT_TRUE(sameAnswer(answerNumber(line), kovra::answerNumberGeneral(line))) << line;
    }
    EXPECT_FALSE(std::signbit(answerNumber("-0")->value()));
}

#if defined(__SIZEOF_INT128__)
// The long division behind the far negative powers, against the compiler's
// 128-bit integers: digits of all zeros and all ones, and top digits just
// apart, are where its estimate is too large and it must add back.
TEST(AnswerNumber, ExactDivisionMatchesInt128) {
    __extension__ typedef unsigned __int128 U128;
    const std::uint32_t digits[] = {0, 1, 2, 3, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    std::mt19937_64 random(17);
    auto digit = [&] {
        return random() % 3 == 0 ? static_cast<std::uint32_t>(random()) : digits[random() % std::size(digits)];
    };
    auto wide = [&](int count) {
        U128 x = 0;
        for (int i = 0; i < count; ++i) x = x << 32 | digit();
        return x;
    };
    const auto limbsOf = [](U128 x) { return kovra::detail::Limbs(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x)); };
    std::size_t wrong = 0;
    const std::size_t cases = scaled(2'000'000);
    for (std::size_t i = 0; i < cases; ++i) {
        const U128 u = wide(4);
        U128 v = wide(2 + static_cast<int>(random() % 3));
        if (v >> 32 == 0) v |= U128{1} << 32;  // two digits at least
        bool left = false;
        const kovra::detail::Limbs q = kovra::detail::Limbs::divide(limbsOf(u), limbsOf(v), left);
        U128 quotient = 0;
        for (int k = 3; k >= 0; --k) quotient = quotient << 32 | q.limb(k);
        if (quotient != u / v || left != (u % v != 0)) {
            if (wrong++ < 5) ADD_FAILURE() << "case " << i;
        }
    }
    EXPECT_EQ(wrong, 0u) << "of " << cases;
}
#endif

#if KOVRA_STRTOLD_REFERENCE
// The integer scaling against strtold on the kept digits, valued from the
// parts each answer was written from: random answers of every shape, digits
// near every kind of rounding boundary, and 18-digit significands at every
// power of ten the position rule lets through.
TEST(AnswerNumber, ScalingMatchesStrtoldOnTheKeptDigits) {
    std::vector<std::pair<std::string, int>> anchors = {
        exactDecimal(kThreshold),
        exactDecimal(std::numeric_limits<float>::max()),
        exactDecimal(0x1p127),
        exactDecimal(0x1p128),
        exactDecimal(std::numeric_limits<float>::min()),
        exactDecimal(std::numeric_limits<float>::denorm_min()),
        exactDecimal(std::numeric_limits<float>::denorm_min() / 2.0),  // the tie to 0
        exactDecimal(std::numeric_limits<float>::denorm_min() * 1.5),
        exactDecimal(0x1p-200),
        {"1", 4933}, {"1", -4932}, {"1", 28}, {"1", -26}, {"1", 39}, {"1", 40}, {"1", -60}, {"1", -61},
    };
    DecimalGenerator anchorSource(5);
    while (anchors.size() < 4000) {  // float midpoints, subnormal ones among them
        const std::uint32_t bits = anchorSource.bits() & (anchorSource.below(4) == 0 ? 0x00FFFFFFu : 0x7FFFFFFFu);
        const float v = std::bit_cast<float>(bits);
        const float next = std::nextafter(v, std::numeric_limits<float>::infinity());
        if (std::isfinite(next)) anchors.push_back(exactDecimal((static_cast<double>(v) + next) / 2));
    }
    const std::size_t total = scaled(10'000'000);
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::atomic<std::size_t> wrong{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            DecimalGenerator generate(1000 + t);
            for (std::size_t i = t; i < total; i += threads) {
                DecimalText d;
                switch (i % 4) {
                    case 0: d = generate.anyShape(); break;
                    case 1:
                    case 2: {
                        const auto& [digits, position] = anchors[generate.below(static_cast<unsigned>(anchors.size()))];
                        d = generate.nearAnchor(digits, position);
                        break;
                    }
                    default: {  // 18 digits, then any power the position rule keeps, and a little beyond
                        d.whole.assign(18, '0');
                        d.whole[0] = static_cast<char>('1' + generate.below(9));
                        for (std::size_t k = 1; k < d.whole.size(); ++k) d.whole[k] = static_cast<char>('0' + generate.below(10));
                        const int power = static_cast<int>(generate.below(2 * 4952 + 1)) - 4952;
                        d.negative = generate.below(2) == 0;
                        d.sign = d.negative ? "-" : "";
                        d.letter = "E";
                        d.exponentSign = power < 0 ? "-" : "";
                        d.exponentDigits = std::to_string(std::abs(power));
                        break;
                    }
                }
                const std::string line = d.text();
                const std::optional<kovra::Real> expected = referenceValue(d);
                if (!sameAnswer(answerNumber(line), expected) || !sameAnswer(kovra::answerNumberGeneral(line), expected)) {
                    if (wrong++ < 10) {
                        ADD_FAILURE() << "line \"" << printable(line) << "\": got " << describe(answerNumber(line))
                                      << ", expected " << describe(expected);
                    }
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(wrong.load(), 0u) << "of " << total << " answers";
}
#endif

}  // namespace
