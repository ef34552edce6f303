// The integer path against the stages, over the path's whole domain: every
// Egyptian date of every year that holds a date of it, named by each kind of
// year answer, converted by convertDate (which takes the integer path) and by
// the stages alone, on two engines kept in step. Results and the state left
// in the engines must agree bit for bit, and the integer path must be taken
// exactly where every stored quantity is a whole number below 2^24.
//
// Under an emulator (KOVRA_EMULATED=1) the sweep takes one year in 61 and
// the years at the ends of the domain and of the accepted answers, the random
// draws a tenth of their number, and each says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calendar/calendar_engine.hpp"
#include "calendar/integer_path.hpp"
#include "calendar/year_answers.hpp"
#include "calendar/gregorian.hpp"
#include "support/egyptian_oracle.hpp"
#include "support/every_egyptian_date.hpp"
#include "support/real_printing.hpp"

namespace kovra {
namespace {

// The ends of the domain, in the calendar the day numbers count.
static_assert(oracle::julianFromDayNumber(detail::highestIntegerPathDayNumber) == oracle::CalendarDate{41133, 10, 12});
static_assert(oracle::julianFromDayNumber(detail::lowestIntegerPathDayNumber) == oracle::CalendarDate{-50646, 6, 28});
static_assert(detail::highestIntegerPathDayNumber + 32044 == (1 << 24) - 1);

constexpr int lowestYear = -50646;  // astronomical: 50647 B.C.
constexpr int highestYear = 41133;

bool emulated() {
    const char* flag = std::getenv("KOVRA_EMULATED");
    return flag != nullptr && std::string_view(flag) == "1";
}

std::uint32_t bits(Real value) { return std::bit_cast<std::uint32_t>(value.value()); }

bool sameResult(const ConversionResult& a, const ConversionResult& b) {
    return bits(a.egyptian.month) == bits(b.egyptian.month) && bits(a.egyptian.day) == bits(b.egyptian.day) &&
           a.egyptianMonthText == b.egyptianMonthText && bits(a.julian.month) == bits(b.julian.month) &&
           bits(a.julian.day) == bits(b.julian.day) && bits(a.julian.year) == bits(b.julian.year) &&
           a.julian.era == b.julian.era && a.julianMonthText == b.julianMonthText &&
           bits(a.gregorian.month) == bits(b.gregorian.month) && bits(a.gregorian.day) == bits(b.gregorian.day) &&
           bits(a.gregorian.gregorianYearNumber) == bits(b.gregorian.gregorianYearNumber) &&
           a.gregorian.era == b.gregorian.era && a.gregorianMonthText == b.gregorianMonthText;
}

bool sameState(const CalendarEngine& a, const CalendarEngine& b) {
    return bits(a.leapDayCount()) == bits(b.leapDayCount()) &&
           bits(a.januaryAnchor().month) == bits(b.januaryAnchor().month) &&
           bits(a.januaryAnchor().day) == bits(b.januaryAnchor().day) &&
           bits(a.julianMonth()) == bits(b.julianMonth()) && bits(a.julianDay()) == bits(b.julianDay()) &&
           bits(a.julianDayNumber()) == bits(b.julianDayNumber()) &&
           a.egyptianMonthText() == b.egyptianMonthText() && a.julianMonthText() == b.julianMonthText() &&
           a.gregorianMonthText() == b.gregorianMonthText();
}

std::string describe(const RealEgyptianDate& date, const EstimatedYear& year, Real entered, EraLabel era,
                     Real countBefore) {
    std::ostringstream text;
    text << "Egyptian " << date.month << "/" << date.day << ", B.C. answer " << year.bcAnswer << ", A.D. answer "
         << year.adAnswer << ", entered year " << entered << " " << eraLabelText(era) << ", leap-day count "
         << countBefore << " before";
    return text.str();
}

// Two engines, one converting by convertDate and one by the stages alone.
class PathComparison {
public:
    // With `domainCheck`, also that the integer path is taken just where the
    // stages' day number lies in its domain (the answers being those of a
    // whole Egyptian date and a year, which the path takes).
    void convert(const RealEgyptianDate& date, const EstimatedYear& year, Real entered, EraLabel era, bool reset,
                 bool domainCheck = false) {
        if (reset) {
            integer_.resetLeapDayCount();
            stages_.resetLeapDayCount();
        }
        const Real countBefore = integer_.leapDayCount();
        detail::IntegerConversion whole;
        const bool takesIntegerPath = detail::convertInIntegers(date, year, entered, era, countBefore, whole);
        const ConversionResult byStages = stages_.convertDateByStages(date, year, entered, era);
        const ConversionResult byConvertDate = integer_.convertDate(date, year, entered, era);
        ++conversions_;
        if (takesIntegerPath) ++integerConversions_;

        // Every stored quantity is a whole number below 2^24 just where the
        // day number and the day number + 32044 are.
        const float dayNumber = stages_.julianDayNumber().value();
        const bool wholeRange = dayNumber >= detail::lowestIntegerPathDayNumber &&
                                dayNumber <= detail::highestIntegerPathDayNumber;
        if (!sameResult(byConvertDate, byStages) || !sameState(integer_, stages_) ||
            (domainCheck && takesIntegerPath != wholeRange)) {
            if (mismatches_.size() < 10) {
                mismatches_.push_back(describe(date, year, entered, era, countBefore) +
                                      (takesIntegerPath ? " (integer path)" : " (general path)"));
            }
        }
    }
    void convertAnswers(const RealEgyptianDate& date, const EstimatedYear& year, bool reset) {
        convert(date, year, enteredYearOf(year), eraLabelOf(year), reset, true);
    }

    long conversions() const { return conversions_; }
    long integerConversions() const { return integerConversions_; }
    const std::vector<std::string>& mismatches() const { return mismatches_; }

private:
    CalendarEngine integer_;
    CalendarEngine stages_;
    long conversions_ = 0;
    long integerConversions_ = 0;
    std::vector<std::string> mismatches_;
};

// Every date of the astronomical year, by every kind of answer that names it:
// a B.C. answer, a positive A.D. answer, and a negative answer of either kind
// (-n names n + 1 A.D.). Now and then the count of the previous conversion is
// kept, as convertDate allows, so the path meets counts of 1..365 too; not in
// the two years that the domain's ends cut, so that there each date of the
// year falls on a day of its own.
void convertEveryDateOfTheYear(PathComparison& comparison, int year) {
    std::vector<EstimatedYear> answers;
    if (year <= 0) {
        answers.push_back({static_cast<Real>(1 - year), 0});
    } else {
        answers.push_back({0, static_cast<Real>(year)});
        if (year >= 2) {
            answers.push_back({static_cast<Real>(1 - year), 0});
            answers.push_back({0, static_cast<Real>(1 - year)});
        }
    }
    for (const EstimatedYear& answer : answers) {
        test::forEveryEgyptianDate([&](int month, int day) {
            const bool reset = year == lowestYear || year == highestYear || (month * 31 + day + year) % 5 != 0;
            comparison.convertAnswers({static_cast<Real>(month), static_cast<Real>(day)}, answer, reset);
        });
    }
}

bool isEndYear(int year) {
    const auto near = [year](int end) { return year >= end - 2 && year <= end + 2; };
    return near(lowestYear) || near(highestYear) || near(-4298) || near(2199) || near(1);
}

TEST(IntegerPath, AgreesWithTheStagesOnEveryDateOfItsWholeRange) {
    const bool scaled = emulated();
    const int stride = scaled ? 61 : 1;
    if (scaled) {
        std::printf("KOVRA_EMULATED=1: one year in %d and the years at the ends of the range only\n", stride);
    }
    // The years just outside the domain too: their dates must all go the general way.
    const int first = lowestYear - 1;
    const int last = highestYear + 1;

    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    std::vector<PathComparison> comparisons(static_cast<std::size_t>(workers));
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&comparison = comparisons[static_cast<std::size_t>(w)], w, workers, stride] {
            for (int year = first + w; year <= last; year += workers) {
                if ((year - first) % stride == 0 || isEndYear(year)) convertEveryDateOfTheYear(comparison, year);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    long conversions = 0;
    long integerConversions = 0;
    for (const PathComparison& comparison : comparisons) {
        for (const std::string& mismatch : comparison.mismatches()) ADD_FAILURE() << mismatch;
        conversions += comparison.conversions();
        integerConversions += comparison.integerConversions();
    }
    std::printf("%ld conversions compared, %ld of them by the integer path\n", conversions, integerConversions);
    if (!scaled) {
        // Years 50647 B.C. to 1 B.C. by one answer each, 1 A.D. by one, and
        // 2 A.D. on by three; 187 + 285 dates of the two end years and every
        // date of the years between take the integer path.
        const long years = (0 - first + 1) + 1 + 3L * (last - 1);
        EXPECT_EQ(conversions, years * 365);
        const long wholeYears = (0 - lowestYear) + 1 + 3L * (highestYear - 2);
        EXPECT_EQ(integerConversions, wholeYears * 365 + 187 + 3 * 285);
    }
}

// The integer path's Gregorian breakdown against the first-principles one on
// every day number of the domain, its ends included.
TEST(IntegerPath, GregorianBreakdownAgreesOnEveryDayNumber) {
    const int stride = emulated() ? 61 : 1;
    const auto check = [](int dayNumber) {
        const detail::WholeGregorianDate date = detail::gregorianDateOfDayNumber(dayNumber);
        const oracle::CalendarDate expected = oracle::gregorianFromDayNumber(dayNumber);
        const calendar::GregorianDate family = calendar::gregorianDateOf(dayNumber);
        if (date.year == expected.year && date.month == expected.month && date.day == expected.day &&
            family == calendar::GregorianDate{date.year, date.month, date.day}) {
            return true;
        }
        ADD_FAILURE() << "day number " << dayNumber << ": " << date.year << "-" << date.month << "-" << date.day
                      << ", first principles give " << expected.year << "-" << expected.month << "-"
                      << expected.day << ", the calendar family " << family.year << "-" << family.month << "-"
                      << family.day;
        return false;
    };
    long compared = 0;
    for (int dayNumber = detail::lowestIntegerPathDayNumber; dayNumber <= detail::highestIntegerPathDayNumber;
         dayNumber += stride, ++compared) {
        if (!check(dayNumber)) return;
    }
    ASSERT_TRUE(check(detail::highestIntegerPathDayNumber));
    std::printf("%ld day numbers broken down\n", compared);
}

// Answers the dialogue never makes but convertDate takes: both year answers
// non-zero, an entered year and a label that do not follow from them,
// fractions, counts left unreduced or fractional. Where the integer path
// takes them it must agree; where it does not, the general path answers.
TEST(IntegerPath, AgreesWithTheStagesOnOtherAnswers) {
    std::mt19937_64 random(20261224);
    const auto whole = [&random](int low, int high) {
        return static_cast<Real>(low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1)));
    };
    const int draws = emulated() ? 40000 : 400000;
    if (emulated()) std::printf("KOVRA_EMULATED=1: %d draws only\n", draws);
    PathComparison comparison;
    for (int n = 0; n < draws; ++n) {
        RealEgyptianDate date{whole(0, 14), whole(0, 31)};
        EstimatedYear year{whole(-60000, 60000), whole(-60000, 60000)};
        if (n % 3 == 0) year.bcAnswer = 0;
        if (n % 3 == 1) year.adAnswer = 0;
        Real entered = enteredYearOf(year);
        EraLabel era = eraLabelOf(year);
        switch (n % 11) {
            case 0: entered = whole(-60000, 60000); break;
            case 1: era = era == EraLabel::AD ? EraLabel::BC : EraLabel::AD; break;
            case 2: date.day = date.day + Real(0.5f); break;
            case 3: year.bcAnswer = year.bcAnswer + Real(0.25f); break;
            case 4: date.month = -date.month; break;
            case 5: year = {whole(-(1 << 24), 1 << 24), 0}; entered = enteredYearOf(year); break;
            default: break;
        }
        comparison.convert(date, year, entered, era, n % 7 != 0);
    }
    for (const std::string& mismatch : comparison.mismatches()) ADD_FAILURE() << mismatch;
    EXPECT_GT(comparison.integerConversions(), 0);
    EXPECT_LT(comparison.integerConversions(), comparison.conversions());
}

// A count that counting left without its reduction, or one above 365, goes
// the general way and gives what the stages give.
TEST(IntegerPath, UnreducedCountsGoTheGeneralWay) {
    for (const Real index : {4551.0f, 8000.0f, 100000.0f, 5e7f}) {
        CalendarEngine integer;
        CalendarEngine stages;
        integer.countLeapDays(index);
        stages.countLeapDays(index);
        detail::IntegerConversion whole;
        EXPECT_FALSE(detail::convertInIntegers({1, 1}, {0, 139}, 139, EraLabel::AD, integer.leapDayCount(), whole));
        const ConversionResult a = integer.convertDate({1, 1}, {0, 139});
        const ConversionResult b = stages.convertDateByStages({1, 1}, {0, 139}, 139, EraLabel::AD);
        EXPECT_TRUE(sameResult(a, b) && sameState(integer, stages)) << "index " << index;
    }
}

}  // namespace
}  // namespace kovra
