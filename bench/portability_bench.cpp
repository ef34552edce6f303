// What the portable 64-bit evaluation costs: the same benchmarks built with
// the x87 hardware and with KOVRA_PORTABLE_ARITHMETIC=ON, side by side.
//
//  - convertDate for whole-number answers, for fractional answers (which
//    evaluate every step in Extended) and for a B.C. answer of -1E30;
//  - answerNumber for answers whole, fractional and with exponents;
//  - the Extended operations themselves, each rounded to a Real.
//
// Each benchmark walks a table of inputs, so that no result can be folded.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar/calendar_engine.hpp"
#include "common/real.hpp"
#include "console/answer_number.hpp"

namespace kovra {
namespace {

constexpr std::size_t kTable = 256;  // a power of two

std::array<RealEgyptianDate, kTable> egyptianDates(bool fractionalDay) {
    std::array<RealEgyptianDate, kTable> dates{};
    for (std::size_t i = 0; i < kTable; ++i) {
        const std::size_t dayOfYear = (i * 149 + 17) % 365;
        const Real day = static_cast<int>(dayOfYear % 30 + 1);
        dates[i] = {static_cast<int>(dayOfYear / 30 + 1), fractionalDay ? Real(day - Real(0.5f)) : day};
    }
    return dates;
}

struct Case {
    const char* label;
    EstimatedYear year;
    bool fractionalDay;
};
const std::array<Case, 7> kCases = {{
    {"whole, 4299 B.C.", {4299, 0}, false},
    {"whole, 2199 A.D.", {0, 2199}, false},
    {"fractional year, 4299.5 B.C.", {4299.5f, 0}, false},
    {"fractional year, 139.25 A.D.", {0, 139.25f}, false},
    {"fractional year, 2199.75 A.D.", {0, 2199.75f}, false},
    {"fractional day, 2199 A.D.", {0, 2199}, true},
    {"B.C. answer -1E30", {-1e30f, 0}, false},
}};

void BM_ConvertDate(benchmark::State& state) {
    const Case& c = kCases[static_cast<std::size_t>(state.range(0))];
    const auto dates = egyptianDates(c.fractionalDay);
    CalendarEngine engine;
    std::size_t i = 0;
    for (auto _ : state) {
        engine.resetLeapDayCount();
        ConversionResult result = engine.convertDate(dates[i++ % kTable], c.year);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(c.label);
}
BENCHMARK(BM_ConvertDate)->DenseRange(0, static_cast<int>(kCases.size()) - 1);

void BM_AnswerNumber(benchmark::State& state) {
    static constexpr std::array<std::array<std::string_view, 4>, 4> kAnswers = {{
        {"1987", "  12", "-4299", "139"},
        {"12.5", "0.25", "-0.5", "3.14159"},
        {"1E3", "2.5E-7", "1E30", "1.5E-30"},
        {"3.14159265358979324", "1E-40", "123456789012345678E20", "9.99999999999999999E-45"},
    }};
    static constexpr std::array<const char*, 4> kLabels = {"whole", "fractional", "exponent", "18 digits, far"};
    const auto& answers = kAnswers[static_cast<std::size_t>(state.range(0))];
    std::size_t i = 0;
    for (auto _ : state) {
        auto value = answerNumber(answers[i++ % answers.size()]);
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(kLabels[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_AnswerNumber)->DenseRange(0, 3);

// Real op Real, rounded to a Real: two widenings, the operation, one rounding.
template <class Op>
void extendedOperation(benchmark::State& state, Op op) {
    std::array<Real, kTable> a{}, b{};
    for (std::size_t i = 0; i < kTable; ++i) {
        a[i] = Real(static_cast<float>(i * 7919 % 100003) / 7.0f + 1.0f);
        b[i] = Real(static_cast<float>(i * 104729 % 65521) / 3.0f + 0.5f);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % kTable;
        Real r = op(a[k], b[k]);
        benchmark::DoNotOptimize(r);
    }
}
void BM_Add(benchmark::State& s) { extendedOperation(s, [](Real x, Real y) { return Real(x + y); }); }
void BM_Multiply(benchmark::State& s) { extendedOperation(s, [](Real x, Real y) { return Real(x * y); }); }
void BM_Divide(benchmark::State& s) { extendedOperation(s, [](Real x, Real y) { return Real(x / y); }); }
void BM_IntOfQuotient(benchmark::State& s) { extendedOperation(s, [](Real x, Real y) { return Real(intOf(x / y)); }); }
BENCHMARK(BM_Add);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Divide);
BENCHMARK(BM_IntOfQuotient);

}  // namespace
}  // namespace kovra
