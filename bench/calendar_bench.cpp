// What one conversion costs, beside what it replaces and what it is built on:
//
//  - convertDate, as the dialogue calls it (a fresh leap-day count first), for
//    the first and last accepted years, a year in between and the lowest B.C.
//    answer whose year-by-year count still ends: whole-number answers, so all
//    but the last take the integer path;
//  - the same conversions through the stages alone, the general path, and
//    the integer path's arithmetic alone, without the engine's cells and the
//    result record;
//  - that year-by-year count of leap years with the anchor found by repeated
//    subtraction of 365, the way the engine once counted, for the same years;
//  - the bare breakdown of a day number into a Gregorian date in the engine's
//    single-precision arithmetic, and the same breakdown in plain integers.
//
// Each benchmark walks a table of inputs, so that no result can be folded.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "calendar/calendar_engine.hpp"
#include "calendar/integer_path.hpp"
#include "calendar/year_answers.hpp"

namespace kovra {
namespace {

struct Year {
    Real bcAnswer;
    Real adAnswer;
};
constexpr std::array<Year, 4> years = {{{4299, 0}, {0, 139}, {0, 2199}, {-16772804, 0}}};
constexpr std::size_t tableSize = 256;  // a power of two

void nameYears(benchmark::internal::Benchmark* b) {
    b->ArgName("year");
    for (std::size_t i = 0; i < years.size(); ++i) b->Arg(static_cast<std::int64_t>(i));
}

const char* yearLabel(std::int64_t i) {
    constexpr std::array<const char*, 4> labels = {"4299 B.C.", "139 A.D.", "2199 A.D.",
                                                   "B.C. answer -16772804"};
    return labels[static_cast<std::size_t>(i)];
}

// Egyptian dates spread over the whole year, in an order no pattern follows.
std::array<RealEgyptianDate, tableSize> egyptianDates() {
    std::array<RealEgyptianDate, tableSize> dates{};
    for (std::size_t i = 0; i < tableSize; ++i) {
        const std::size_t dayOfYear = (i * 149 + 17) % 365;
        dates[i] = {static_cast<Real>(dayOfYear / 30 + 1), static_cast<Real>(dayOfYear % 30 + 1)};
    }
    return dates;
}

// convertDate as the dialogue calls it (the integer path where the answers
// allow it), or every stage in Reals, on the same answers.
using Conversion = ConversionResult (CalendarEngine::*)(const RealEgyptianDate&, const EstimatedYear&, Real,
                                                        EraLabel);

// The benchmark's year as the dialogue answers it, with what follows from the answers.
struct YearAnswers {
    explicit YearAnswers(std::int64_t row) : YearAnswers(years[static_cast<std::size_t>(row)]) {}
    explicit YearAnswers(Year year)
        : answers{year.bcAnswer, year.adAnswer}, entered(enteredYearOf(answers)), era(eraLabelOf(answers)) {}
    EstimatedYear answers;
    Real entered;
    EraLabel era;
};

template <Conversion convert>
void convertEveryDate(benchmark::State& state) {
    const YearAnswers year(state.range(0));
    const auto dates = egyptianDates();
    CalendarEngine engine;
    std::size_t i = 0;
    for (auto _ : state) {
        engine.resetLeapDayCount();
        ConversionResult result = (engine.*convert)(dates[i++ % tableSize], year.answers, year.entered, year.era);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(yearLabel(state.range(0)));
}

void BM_ConvertDate(benchmark::State& state) { convertEveryDate<&CalendarEngine::convertDate>(state); }
BENCHMARK(BM_ConvertDate)->Apply(nameYears);

void BM_ConvertDateByStages(benchmark::State& state) {
    convertEveryDate<&CalendarEngine::convertDateByStages>(state);
}
BENCHMARK(BM_ConvertDateByStages)->Apply(nameYears);

void BM_IntegerPathArithmetic(benchmark::State& state) {
    const YearAnswers year(state.range(0));
    const auto dates = egyptianDates();
    std::size_t i = 0;
    for (auto _ : state) {
        detail::IntegerConversion whole;
        bool taken =
            detail::convertInIntegers(dates[i++ % tableSize], year.answers, year.entered, year.era, 0, whole);
        benchmark::DoNotOptimize(taken);
        benchmark::DoNotOptimize(whole);
    }
    state.SetLabel(yearLabel(state.range(0)));
}
BENCHMARK(BM_IntegerPathArithmetic)->Arg(1)->ArgName("year");

// The year-by-year count: one pass per year since the base year, each pass
// in single precision, then the fourteen anchor rows tested again after each
// subtraction of 365.
struct CountedAnchor {
    Real count;
    Real month;
    Real day;
};
CountedAnchor countYearByYear(Real bcAnswer, Real adAnswer) {
    Real index = 0;
    if (!(4412 < bcAnswer)) index = 4412 - bcAnswer + 1;
    if (adAnswer > 0) index = adAnswer + 4412;
    Real count = 0;
    const Real yearsBefore = index - 1;
    for (Real year = 1; year <= yearsBefore; year = 1 + year) {
        const Real quarter = year / 4;
        const Real whole = std::trunc(quarter.value());
        count = (quarter == whole ? 1 : 0) + count;
    }
    struct Row {
        Real above, upTo, month, dayBase;
    };
    static constexpr Row rows[] = {
        {-1e30f, 26, 5, -4}, {26, 56, 6, 26},    {56, 86, 7, 56},    {86, 116, 8, 86},
        {116, 146, 9, 116},  {146, 176, 10, 146}, {176, 206, 11, 176}, {206, 236, 12, 206},
        {236, 241, 13, 236}, {241, 271, 1, 241},  {271, 301, 2, 271},  {301, 331, 3, 301},
        {331, 361, 4, 331},  {361, 365, 5, 361},
    };
    CountedAnchor anchor{count, 0, 0};
    for (;;) {
        for (const Row& row : rows) {
            if (row.above < anchor.count && anchor.count <= row.upTo) {
                anchor.month = row.month;
                anchor.day = anchor.count - row.dayBase;
            }
        }
        if (!(anchor.count > 365)) break;
        anchor.count = anchor.count - 365;
    }
    return anchor;
}

void BM_YearByYearCount(benchmark::State& state) {
    const Year year = years[static_cast<std::size_t>(state.range(0))];
    Real bcAnswer = year.bcAnswer;
    Real adAnswer = year.adAnswer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bcAnswer);
        benchmark::DoNotOptimize(adAnswer);
        CountedAnchor anchor = countYearByYear(bcAnswer, adAnswer);
        benchmark::DoNotOptimize(anchor);
    }
    state.SetLabel(yearLabel(state.range(0)));
}
BENCHMARK(BM_YearByYearCount)->Apply(nameYears)->Unit(benchmark::kMicrosecond);

// The engine's last stage alone: Julian date to day number to Gregorian date,
// labels and month text. What convertDate adds to it is the Egyptian side.
void BM_JulianToGregorian(benchmark::State& state) {
    std::array<RealJulianDate, tableSize> dates{};
    for (std::size_t i = 0; i < tableSize; ++i) {
        dates[i] = {static_cast<Real>(i % 12 + 1), static_cast<Real>(i * 7 % 28 + 1),
                    static_cast<Real>(i * 2654435761u % 6498) - 4298, EraLabel::AD};
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const RealJulianDate& date = dates[i++ % tableSize];
        RealGregorianDate gregorian = CalendarEngine::julianToGregorian(date.month, date.day, date.year, date.era);
        benchmark::DoNotOptimize(gregorian);
    }
}
BENCHMARK(BM_JulianToGregorian);

// Day numbers across the accepted years.
template <typename Number>
std::array<Number, tableSize> dayNumbers() {
    std::array<Number, tableSize> numbers{};
    for (std::size_t i = 0; i < tableSize; ++i) {
        numbers[i] = static_cast<Number>(151214 + (i * 2654435761u) % (2524607 - 151214));
    }
    return numbers;
}

// The day-number breakdown alone, stored step by step as the engine stores it.
void BM_GregorianBreakdownReal(benchmark::State& state) {
    const auto numbers = dayNumbers<Real>();
    std::size_t i = 0;
    for (auto _ : state) {
        const Real dayNumber = numbers[i++ % tableSize];
        const Real days = (32044 + dayNumber);
        const Real cycles = (intOf((days * 4 + 3) / 146097));
        const Real daysInCycle = (days - intOf((146097 * cycles) / 4));
        const Real yearsInCycle = (intOf((daysInCycle * 4 + 3) / 1461));
        const Real dayOfYear = (daysInCycle - intOf((yearsInCycle * 1461) / 4));
        const Real monthFromMarch = (intOf((dayOfYear * 5 + 2) / 153));
        Real day = (dayOfYear - intOf((monthFromMarch * 153 + 2) / 5) + 1);
        Real month = (3 + monthFromMarch - intOf(monthFromMarch / 10) * 12);
        Real year = (100 * cycles + yearsInCycle - 4800 + intOf(monthFromMarch / 10));
        benchmark::DoNotOptimize(day);
        benchmark::DoNotOptimize(month);
        benchmark::DoNotOptimize(year);
    }
}
BENCHMARK(BM_GregorianBreakdownReal);

// Hinnant's civil_from_days on plain integers.
void BM_GregorianBreakdownInteger(benchmark::State& state) {
    const auto numbers = dayNumbers<std::int32_t>();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::int32_t z = numbers[i++ % tableSize] - 2440588 + 719468;
        const std::int32_t era = (z >= 0 ? z : z - 146096) / 146097;
        const std::int32_t doe = z - era * 146097;
        const std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const std::int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const std::int32_t mp = (5 * doy + 2) / 153;
        std::int32_t day = doy - (153 * mp + 2) / 5 + 1;
        std::int32_t month = mp < 10 ? mp + 3 : mp - 9;
        std::int32_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
        benchmark::DoNotOptimize(day);
        benchmark::DoNotOptimize(month);
        benchmark::DoNotOptimize(year);
    }
}
BENCHMARK(BM_GregorianBreakdownInteger);

}  // namespace
}  // namespace kovra
