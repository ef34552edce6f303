// What the console's conversions cost, each beside the C library doing the
// nearest thing in the same run:
//
//  - formatNumber beside snprintf("%.7g") of the same float, for a mix of
//    values and for each kind on its own: days, whole years, fractions, large
//    values (exponent form) and tiny values; and beside its route by the
//    decimal digits (std::to_chars), which days and whole years skip, and
//    beside numberTextOf, the same text without a string;
//  - answerNumber beside strtof of the same answer texts (texts both read);
//  - answerText, kept as the console keeps it (copied into a string), beside a
//    plain copy of the whole line into a string: the floor.
//
// Each benchmark walks a table of inputs, so that no result can be folded,
// and hands every result to DoNotOptimize.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_number.hpp"
#include "console/answer_text.hpp"
#include "console/format_number.hpp"

namespace kovra {
namespace {

// ---------------------------------------------------------------- formatNumber

enum ValueKind : int { kMix, kDays, kYears, kFractions, kLarge, kTiny, kKinds };

constexpr std::array<const char*, kKinds> kindLabels = {"mix",       "days",  "years",
                                                        "fractions", "large", "tiny"};

constexpr std::size_t tableSize = 1024;  // a power of two

// A small deterministic generator, so that every run formats the same values.
struct Lcg {
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
    // A value in [0, 1).
    double unit() { return next() / 2147483648.0; }
};

Real valueOfKind(ValueKind kind, Lcg& random) {
    switch (kind) {
        case kDays:
            return static_cast<Real>(random.next() % 31 + 1);
        case kYears:
            return static_cast<Real>(random.next() % 4800 + 1);
        case kFractions: {  // 0.001 .. 1000 with a fraction: ".25", "12.5", "3.141593"
            const double magnitude = std::array<double, 4>{0.01, 1, 100, 10000}[random.next() % 4];
            return static_cast<Real>(random.unit() * magnitude);
        }
        case kLarge: {  // 1E8 .. 3E38, exponent form
            double v = 1e8 * (1 + random.unit() * 9);
            for (std::uint32_t k = random.next() % 30; k > 0; --k) v *= 10;
            return static_cast<Real>(v);
        }
        case kTiny: {  // 1E-38 .. 1E-8, exponent form
            double v = 1e-8 * (1 + random.unit() * 9);
            for (std::uint32_t k = random.next() % 30; k > 0; --k) v /= 10;
            return static_cast<Real>(v);
        }
        case kMix:
        case kKinds:
            break;
    }
    return 0;
}

std::vector<Real> valuesOf(ValueKind kind) {
    Lcg random{static_cast<std::uint64_t>(kind) + 1};
    std::vector<Real> values(tableSize);
    for (std::size_t i = 0; i < tableSize; ++i) {
        // The mix: a fifth of each kind, some of them negative.
        const ValueKind k = kind == kMix ? static_cast<ValueKind>(i % 5 + 1) : kind;
        const Real v = valueOfKind(k, random);
        values[i] = kind == kMix && random.next() % 4 == 0 ? -v : v;
    }
    return values;
}

template <std::string (*format)(Real)>
void BM_Format(benchmark::State& state, ValueKind kind) {
    const std::vector<Real> values = valuesOf(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = format(values[i++ % tableSize]);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
}

// The same text in place (the console's print path): no string made.
void BM_NumberTextOf(benchmark::State& state, ValueKind kind) {
    const std::vector<Real> values = valuesOf(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        NumberText text = numberTextOf(values[i++ % tableSize]);
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    }
}

// The C library's nearest format: seven significant digits of the same float.
void BM_SnprintfG7(benchmark::State& state, ValueKind kind) {
    const std::vector<Real> values = valuesOf(kind);
    std::size_t i = 0;
    char text[32];
    for (auto _ : state) {
        const int length = std::snprintf(text, sizeof text, "%.7g", static_cast<double>(values[i++ % tableSize]));
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    }
}

// Each kind of value: formatNumber, its route by the decimal digits, then
// snprintf right after them.
const bool formatRegistered = [] {
    for (int k = kMix; k < kKinds; ++k) {
        const auto kind = static_cast<ValueKind>(k);
        const std::string label = kindLabels[static_cast<std::size_t>(k)];
        benchmark::RegisterBenchmark(("BM_FormatNumber/" + label).c_str(), BM_Format<formatNumber>, kind);
        benchmark::RegisterBenchmark(("BM_NumberTextOf/" + label).c_str(), BM_NumberTextOf, kind);
        benchmark::RegisterBenchmark(("BM_FormatNumberByDigits/" + label).c_str(), BM_Format<formatNumberByDigits>,
                                     kind);
        benchmark::RegisterBenchmark(("BM_SnprintfG7/" + label).c_str(), BM_SnprintfG7, kind);
    }
    return true;
}();

// ---------------------------------------------------------------- answerNumber

// Answers as a user types them; every one is also a text that strtof reads
// whole, so both read the same number.
const std::vector<std::string>& numberTexts() {
    static const std::vector<std::string> texts = {
        "1",    "13",  "30",      "5",      "139",  "2199", "4299",     "0",
        "-5",   "  7", "12",      "1582",   "0.25", "12.5", "1E3",      "-0.5",
        "9",    "1E38", "3.14159", "2.5E-7", "4300", "  2200", "16772804", "-16772804",
    };
    return texts;
}

void BM_AnswerNumber(benchmark::State& state) {
    const auto& texts = numberTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::optional<Real> value = answerNumber(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_AnswerNumber);

void BM_Strtof(benchmark::State& state) {
    const auto& texts = numberTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        char* end = nullptr;
        const float value = std::strtof(texts[i++ % texts.size()].c_str(), &end);
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_Strtof);

// ---------------------------------------------------------------- answerText

// Repeat answers as typed: short ones, quoted ones, one with a comma.
const std::vector<std::string> shortLines = {
    "y", "Y", "n", "", "  y", "\"y\"", "yes", "no, thanks", " \"Y, of course\" ", "N",
};
// The longest answer line: 255 characters, 120 of them leading blanks.
const std::vector<std::string> longLines = {
    std::string(120, ' ') + "y" + std::string(134, 'x'),
    std::string(120, ' ') + "\"y" + std::string(133, 'x'),
};

// As the console uses it: the answer's part of the line, kept as a string.
void BM_AnswerText(benchmark::State& state, const std::vector<std::string>& lines) {
    std::size_t i = 0;
    std::string kept;
    for (auto _ : state) {
        kept = answerText(lines[i++ % lines.size()]);
        benchmark::DoNotOptimize(kept.data());
        benchmark::ClobberMemory();
    }
}

// The floor: the whole line copied into the same kind of string.
void BM_CopyLine(benchmark::State& state, const std::vector<std::string>& lines) {
    std::size_t i = 0;
    std::string kept;
    for (auto _ : state) {
        kept = std::string_view(lines[i++ % lines.size()]);
        benchmark::DoNotOptimize(kept.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(BM_AnswerText, short_answers, shortLines);
BENCHMARK_CAPTURE(BM_CopyLine, short_answers, shortLines);
BENCHMARK_CAPTURE(BM_AnswerText, line_of_255, longLines);
BENCHMARK_CAPTURE(BM_CopyLine, line_of_255, longLines);

}  // namespace
}  // namespace kovra
