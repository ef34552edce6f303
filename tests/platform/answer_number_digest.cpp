// The number of an answer line: "|<answer>| <bits>", or "overflow" where
// the magnitude leaves the range of Real. Boundary answers, then random
// answers of every shape the parser knows, and some it does not.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/answer_number.hpp"
#include "platform/line_text.hpp"
#include "platform/sections.hpp"
#include "platform/splitmix64.hpp"

namespace kovra::platform {
namespace {

constexpr std::uint32_t kRandomChunks = 16;
constexpr std::uint32_t kChunkSize = 65536;

// The range's ends (2^128 - 2^103 is the first magnitude that overflows;
// 2^-150 is half the smallest subnormal), the parser's own limits (18 digits,
// the exponent's clamp, |position| 4933) and the radix forms' 16 bits.
constexpr std::string_view kBoundaryAnswers[] = {
    "1E39", "-1E38", "3.4028235E38", "-3.4028235E38", "3.4028236E38", "3.40282357E38",
    "3.40282356779733661637539395458142568448E38", "3.40282356779733661637539395458142568447E38",
    "340282356779733661637539395458142568448", "340282356779733661637539395458142568447.999",
    "3.4028234663852886E38", "1.4E-45", "-1.4E-45", "7E-46", "7.1E-46",
    "7.00649232162408535461864791644958065640130970938257885878534E-46",
    "7.00649232162408535E-46", "7.00649232162408536E-46", "1.17549435E-38", "1.1754942E-38",
    "1E-45", "1E-46", "1E-38", "1E38", "0", "-0", "", " ", "\t", "-", "+", ".", "-.", "E5", "1E", "1E+",
    "1E-", "1D4940", "1D-4940", "9E4932", "9E4933", "1E-4932", "1E-4933", "1E99999999999", "1E-99999999999",
    "123456789012345678", "1234567890123456789", "0.000000000000000000001234567890123456789E30",
    "16777216", "16777217", "16777217.0000000000001", "16777216.9999999999999", "-16777219", "9999999",
    "10000000", "-9999999.5", "&", "&H", "&HFFFF", "&H8000", "&H10000", "&O177777", "&Q200000",
    "&B1111111111111111", "&7", "&8", "&hffff",
};

void putAnswer(DigestSink& sink, std::string& line, std::string_view answer) {
    line.clear();
    line += '|';
    appendEscaped(line, answer);
    line += "| ";
    const std::optional<Real> value = answerNumber(answer);
    if (value) {
        appendBits(line, value->value());
    } else {
        line += "overflow";
    }
    sink.line(line);
}

void appendDigits(std::string& out, SplitMix64& random, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) out += static_cast<char>('0' + random.below(10));
}

// Mostly a few digits, now and then past the 18 that are kept.
std::uint32_t digitCount(SplitMix64& random) {
    if (random.oneIn(5)) return 17 + random.below(10);
    return random.below(10);
}

// E, e, D or d with or without a sign, and digits in the ranges that matter:
// near 0, near the range of Real, near the parser's limits, or anything.
void appendExponent(std::string& out, SplitMix64& random) {
    out += "EeDd"[random.below(4)];
    switch (random.below(4)) {
        case 0: out += '-'; break;
        case 1: out += '+'; break;
        default: break;
    }
    if (random.oneIn(8)) out += "00";
    std::uint64_t value = 0;
    switch (random.below(6)) {
        case 0: value = random.below(20); break;
        case 1: value = 20 + random.below(40); break;
        case 2: value = 4900 + random.below(60); break;
        case 3: value = random.below(10000); break;
        case 4: value = random.next() % 1000000000000u; break;
        default: return;  // the letter alone
    }
    appendDecimal(out, value);
}

// [digits][.digits][exponent]
void appendDecimalForm(std::string& out, SplitMix64& random) {
    if (random.oneIn(6)) out += "000";
    appendDigits(out, random, digitCount(random));
    if (random.oneIn(2)) {
        out += '.';
        if (random.oneIn(6)) out += "0000000000";
        appendDigits(out, random, digitCount(random));
    }
    if (random.oneIn(2)) appendExponent(out, random);
}

// A value halfway between two neighbouring floats, M * 2^s with M odd, in
// exact decimal; or just below or above it. These are where the two
// roundings, to 64 bits and then to 24, must both be right.
void appendMidpoint(std::string& out, SplitMix64& random) {
    const std::uint64_t m = 2 * (0x800000u + random.below(0x800000u)) + 1;  // 25 bits
    const int s = static_cast<int>(random.below(56)) - 16;                  // -16..39
    std::uint64_t digits = m;  // the value is digits * 10^-places
    int places = 0;
    if (s >= 0) {
        digits <<= s;
    } else {
        for (int i = 0; i < -s; ++i) digits *= 5;  // below 2^25 * 5^16 < 2^63
        places = -s;
    }
    const std::uint32_t side = random.below(3);  // exact, below, above
    if (side == 1) --digits;
    std::string text;
    appendDecimal(text, digits);
    if (random.oneIn(2) || places == 0) {
        if (places > 0) {
            while (static_cast<int>(text.size()) <= places) text.insert(0, 1, '0');
            text.insert(text.size() - static_cast<std::size_t>(places), 1, '.');
        }
        if (side != 0 && places == 0) text += '.';
        if (side == 1) text += "9999999999";
        if (side == 2) text += "0000000001";
        out += text;
    } else {
        out += text;
        out += side == 1 ? "999" : side == 2 ? "001" : "";
        out += "E-";
        appendDecimal(out, static_cast<std::uint64_t>(places) + (side != 0 ? 3 : 0));
    }
}

// "&", a radix letter or none, digits of that radix, now and then one of
// another radix or too many for 16 bits.
void appendRadixForm(std::string& out, SplitMix64& random) {
    constexpr std::array<std::string_view, 9> letters = {"", "H", "h", "O", "o", "Q", "q", "B", "b"};
    const std::string_view letter = letters[random.below(letters.size())];
    out += '&';
    out += letter;
    const std::string_view alphabet = letter == "H" || letter == "h" ? "0123456789ABCDEFabcdef"
                                    : letter == "B" || letter == "b" ? "01"
                                                                     : "01234567";
    const std::uint32_t count = random.oneIn(4) ? 1 + random.below(20) : 1 + random.below(6);
    for (std::uint32_t i = 0; i < count; ++i) {
        out += random.oneIn(30) ? "89GgZ."[random.below(6)] : alphabet[random.below(alphabet.size())];
    }
}

// Bytes that may or may not continue a number.
void appendGarbage(std::string& out, SplitMix64& random) {
    constexpr std::string_view bytes("0123456789.+-EeDdHh&, \tx\0\r\n\x7F\x80\xFF", 31);
    const std::uint32_t count = 1 + random.below(6);
    for (std::uint32_t i = 0; i < count; ++i) out += bytes[random.below(bytes.size())];
}

std::string randomAnswer(SplitMix64& random) {
    std::string answer;
    constexpr std::array<std::string_view, 6> blanks = {"", "", "", " ", "  \t", "\t"};
    answer += blanks[random.below(blanks.size())];
    if (random.oneIn(3)) answer += random.oneIn(2) ? '-' : '+';
    switch (random.below(16)) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: appendDecimalForm(answer, random); break;
        case 7: case 8: case 9: appendMidpoint(answer, random); break;
        case 10: case 11: appendRadixForm(answer, random); break;
        case 12: appendDigits(answer, random, 1 + random.below(7)); break;  // the short whole path
        case 13: appendDigits(answer, random, 18 + random.below(30)); break;
        default: appendGarbage(answer, random); break;
    }
    if (random.oneIn(3)) appendGarbage(answer, random);
    return answer;
}

}  // namespace

std::uint64_t digestAnswerNumbers(DigestSink& sink) {
    sink.beginSection("answer-number");
    std::string line;
    sink.beginChunk("boundary");
    for (const std::string_view answer : kBoundaryAnswers) putAnswer(sink, line, answer);
    sink.endChunk();

    SplitMix64 random(0x6B6F7672612D616Eu);
    for (std::uint32_t chunk = 0; chunk < kRandomChunks; ++chunk) {
        sink.beginChunk("random-" + std::to_string(chunk));
        for (std::uint32_t i = 0; i < kChunkSize; ++i) putAnswer(sink, line, randomAnswer(random));
        sink.endChunk();
    }
    return sink.endSection();
}

}  // namespace kovra::platform
