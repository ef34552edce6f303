// Every Egyptian date in every year, through the whole conversion, against an
// independent day count. The accepted answers (4299 B.C. to 2199 A.D.) and,
// beyond them, the years up to 41132 A.D. that negative answers of either
// kind reach: the last year whose every day number, and every step of its
// breakdown, single precision holds exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/real_printing.hpp"
#include "calendar/calendar_engine.hpp"
#include "calendar/month_names.hpp"
#include "calendar/year_answers.hpp"
#include "dialogue_answers.hpp"
#include "calendar/egyptian.hpp"
#include "calendar/gregorian.hpp"
#include "calendar/julian.hpp"
#include "support/egyptian_oracle.hpp"
#include "support/every_egyptian_date.hpp"

namespace kovra {
namespace {

using oracle::CalendarDate;

constexpr std::int64_t lastExtendedYear = 41132;

// ---------------------------------------------------------------------------
// The oracle itself, on fixed dates of the two calendars and day by day.

static_assert(oracle::julianFromDayNumber(1448638) == CalendarDate{-746, 2, 26});
static_assert(oracle::julianFromDayNumber(1721424) == CalendarDate{1, 1, 1});
static_assert(oracle::julianFromDayNumber(1721423) == CalendarDate{0, 12, 31});
static_assert(oracle::julianFromDayNumber(2299160) == CalendarDate{1582, 10, 4});
static_assert(oracle::gregorianFromDayNumber(2299161) == CalendarDate{1582, 10, 15});
static_assert(oracle::gregorianFromDayNumber(2451545) == CalendarDate{2000, 1, 1});
static_assert(oracle::gregorianFromDayNumber(2440588) == CalendarDate{1970, 1, 1});
static_assert(oracle::gregorianFromDayNumber(1721426) == CalendarDate{1, 1, 1});
static_assert(oracle::egyptianDateIn(1, 1, -746).dayNumber == 1448638);
static_assert(oracle::egyptianDateIn(13, 5, -746).dayNumber == 1448638 - 1);  // Feb 25, the year before

constexpr int monthLength(int month, bool leap) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap ? 29 : lengths[month - 1];
}

CalendarDate nextDay(CalendarDate date, bool leap) {
    if (date.day < monthLength(date.month, leap)) return {date.year, date.month, date.day + 1};
    if (date.month < 12) return {date.year, date.month + 1, 1};
    return {date.year + 1, 1, 1};
}

// Day after day over the whole range, each breakdown follows its calendar's
// month lengths and leap rule, and each Julian year starts where it should.
TEST(Oracle, DayNumbersWalkBothCalendarsDayByDay) {
    const std::int64_t first = oracle::julianJanuaryFirst(-4298);
    const std::int64_t last = oracle::julianJanuaryFirst(lastExtendedYear + 1);
    CalendarDate julian = oracle::julianFromDayNumber(first);
    CalendarDate gregorian = oracle::gregorianFromDayNumber(first);
    ASSERT_EQ(julian, (CalendarDate{-4298, 1, 1}));
    for (std::int64_t dayNumber = first + 1; dayNumber <= last; ++dayNumber) {
        julian = nextDay(julian, julian.year % 4 == 0);
        const std::int64_t g = gregorian.year;
        gregorian = nextDay(gregorian, g % 4 == 0 && (g % 100 != 0 || g % 400 == 0));
        if (julian != oracle::julianFromDayNumber(dayNumber) ||
            gregorian != oracle::gregorianFromDayNumber(dayNumber) ||
            (julian.month == 1 && julian.day == 1 &&
             oracle::julianJanuaryFirst(julian.year) != dayNumber)) {
            FAIL() << "day number " << dayNumber;
        }
    }
}

// ---------------------------------------------------------------------------
// The engine against the oracle

struct YearUnderTest {
    Real bcAnswer;
    Real adAnswer;
    std::int64_t astronomicalYear;
};

std::string describe(const YearUnderTest& year, int month, int day) {
    std::ostringstream text;
    text << "Egyptian " << month << "/" << day << ", B.C. answer " << year.bcAnswer
         << ", A.D. answer " << year.adAnswer << " (astronomical year " << year.astronomicalYear << ")";
    return text.str();
}

// Converts every Egyptian date of a year on one engine, as the dialogue does
// with the engine it owns for the whole run: a fresh leap-day count before
// each conversion and nothing else reset. A mismatch is kept in full, and a
// check stops after a handful of them.
class ExhaustiveCheck {
public:
    explicit ExhaustiveCheck(CalendarEngine& engine) : engine_(engine) {}

    void year(const YearUnderTest& year) {
        const Real entered = enteredYearOf({year.bcAnswer, year.adAnswer});
        const EraLabel era = eraLabelOf({year.bcAnswer, year.adAnswer});
        test::forEveryEgyptianDate([&](int month, int day) {
            if (mismatches_.size() >= maxMismatches) return;
            engine_.resetLeapDayCount();
            const ConversionResult r = engine_.convertDate(
                {static_cast<Real>(month), static_cast<Real>(day)}, {year.bcAnswer, year.adAnswer}, entered, era);
            ++conversions_;
            const oracle::EgyptianDate expected = oracle::egyptianDateIn(month, day, year.astronomicalYear);
            if (!agrees(r, expected, month, day, year, entered, era) ||
                !agreesWithTheFamily(r, month, day, year.astronomicalYear)) {
                mismatches_.push_back(describe(year, month, day) + describeResults(r, expected));
            }
        });
    }
    long conversions() const { return conversions_; }
    const std::vector<std::string>& mismatches() const { return mismatches_; }

private:
    static constexpr std::size_t maxMismatches = 10;

    bool agrees(const ConversionResult& r, const oracle::EgyptianDate& expected, int month, int day,
                const YearUnderTest& year, Real entered, EraLabel era) const {
        const CalendarDate& j = expected.julian;
        const CalendarDate& g = expected.gregorian;
        const bool gregorianAD = g.year > 0;
        return r.egyptian.month == month && r.egyptian.day == day &&
               r.egyptianMonthText == egyptianMonthName[static_cast<std::size_t>(month) - 1] &&
               j.year == year.astronomicalYear && r.julian.month == j.month && r.julian.day == j.day &&
               r.julian.year == entered && r.julian.era == era &&
               r.julianMonthText == julianMonthName[static_cast<std::size_t>(j.month) - 1] &&
               engine_.julianDayNumber() == static_cast<Real>(expected.dayNumber) &&
               r.gregorian.month == g.month && r.gregorian.day == g.day &&
               r.gregorian.gregorianYearNumber == static_cast<Real>(gregorianAD ? g.year : 1 - g.year) &&
               r.gregorian.era == (gregorianAD ? EraLabel::AD : EraLabel::BC) &&
               r.gregorianMonthText == julianMonthName[static_cast<std::size_t>(g.month) - 1];
    }

    // The calendar family's reading of the engine's day number: that Egyptian
    // date, on that Julian and Gregorian date, and the first day of the Julian
    // year that bears it.
    bool agreesWithTheFamily(const ConversionResult& r, int month, int day, std::int64_t astronomicalYear) const {
        const Real stored = engine_.julianDayNumber();
        const auto dayNumber = static_cast<calendar::DayNumber>(stored.value());
        const calendar::EgyptianDate egyptian = calendar::egyptianDateOf(dayNumber);
        const calendar::GregorianDate gregorian = calendar::gregorianDateOf(dayNumber);
        const std::int64_t gregorianNumber = static_cast<std::int64_t>(r.gregorian.gregorianYearNumber.value());
        return egyptian.month == month && egyptian.day == day &&
               calendar::julianDateOf(dayNumber) ==
                   calendar::JulianDate{astronomicalYear, static_cast<int>(r.julian.month.value()),
                                        static_cast<int>(r.julian.day.value())} &&
               calendar::julianDateOf(dayNumber - calendar::wanderingYearDays).year < astronomicalYear &&
               gregorian == calendar::GregorianDate{calendar::astronomicalYearOfNumber(
                                                        gregorianNumber, r.gregorian.era == EraLabel::BC),
                                                    static_cast<int>(r.gregorian.month.value()),
                                                    static_cast<int>(r.gregorian.day.value())};
    }

    std::string describeResults(const ConversionResult& r, const oracle::EgyptianDate& expected) const {
        const CalendarDate& j = expected.julian;
        const CalendarDate& g = expected.gregorian;
        std::ostringstream text;
        text << "\n  engine: Julian " << r.julian.month << "/" << r.julian.day << " " << r.julian.year << " "
             << eraLabelText(r.julian.era) << " (" << r.julianMonthText << "), day number "
             << engine_.julianDayNumber() << ", Gregorian " << r.gregorian.month << "/" << r.gregorian.day << " "
             << r.gregorian.gregorianYearNumber << " " << eraLabelText(r.gregorian.era) << " ("
             << r.gregorianMonthText << "), Egyptian text (" << r.egyptianMonthText << ")"
             << "\n  oracle: Julian " << j.month << "/" << j.day << " (astronomical " << j.year << "), day number "
             << expected.dayNumber << ", Gregorian " << g.month << "/" << g.day << " (astronomical " << g.year
             << ")";
        return text.str();
    }

    CalendarEngine& engine_;
    long conversions_ = 0;
    std::vector<std::string> mismatches_;
};

void reportMismatches(const ExhaustiveCheck& check) {
    for (const std::string& mismatch : check.mismatches()) ADD_FAILURE() << mismatch;
}

constexpr long datesPerYear = 12 * 30 + 5;

TEST(Exhaustive, EveryDateOfEveryAcceptedYear) {
    CalendarEngine engine;
    ExhaustiveCheck check(engine);
    for (int n = 4299; n >= 1; --n) check.year({static_cast<Real>(n), 0, 1 - n});
    for (int n = 1; n <= 2199; ++n) check.year({0, static_cast<Real>(n), n});
    reportMismatches(check);
    EXPECT_EQ(check.conversions(), (4299 + 2199) * datesPerYear);
}

// A B.C. answer of -n and an A.D. answer of -n both name the year n + 1 A.D.
// The 2 x 41131 years are shared out among a few threads, each converting
// its years on an engine of its own.
TEST(Exhaustive, EveryDateOfTheYearsThatNegativeAnswersReach) {
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    std::vector<CalendarEngine> engines(static_cast<std::size_t>(workers));
    std::vector<ExhaustiveCheck> checks;
    for (CalendarEngine& engine : engines) checks.emplace_back(engine);
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&check = checks[static_cast<std::size_t>(w)], w, workers] {
            for (int n = 1 + w; n < lastExtendedYear; n += workers) {
                const Real answer = static_cast<Real>(-n);
                check.year({answer, 0, n + 1});
                check.year({0, answer, n + 1});
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    long conversions = 0;
    for (const ExhaustiveCheck& check : checks) {
        reportMismatches(check);
        conversions += check.conversions();
    }
    EXPECT_EQ(conversions, 2 * (lastExtendedYear - 1) * datesPerYear);
}

}  // namespace
}  // namespace kovra
