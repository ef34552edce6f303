// Years of an era: the astronomical count, the accepted range in both of its
// forms, the dialogue's answer rule and its inverse, and the eras' first days.
#include <gtest/gtest.h>

#include <cstdint>

#include "calendar/julian.hpp"
#include "calendar/year_answers.hpp"
#include "calendar/years.hpp"

namespace kovra {
namespace {

using calendar::Era;
using calendar::EraYear;

TEST(Years, AstronomicalYearsCountThroughYearZero) {
    const struct {
        EraYear year;
        std::int64_t astronomical;
    } cases[] = {{{1, Era::AD}, 1}, {{1, Era::BC}, 0}, {{2, Era::BC}, -1}, {{747, Era::BC}, -746}, {{139, Era::AD}, 139}};
    for (const auto& c : cases) {
        EXPECT_EQ(calendar::astronomicalYearOf(c.year), c.astronomical);
        EXPECT_EQ(calendar::eraYearOfAstronomical(c.astronomical), c.year);
    }
    for (std::int64_t year = -5000; year <= 5000; ++year) {
        const EraYear written = calendar::eraYearOfAstronomical(year);
        ASSERT_GE(written.number, 1);
        ASSERT_EQ(calendar::astronomicalYearOf(written), year);
    }
}

// The dialogue's bounds (the first refused answers) and the accepted range
// name the same years: every answer below a bound names an accepted year,
// and together they name each accepted year.
TEST(Years, DialogueBoundsAndAcceptedRangeAreOneRange) {
    EXPECT_EQ(calendar::bcAnswerRefusedFrom, 4300);
    EXPECT_EQ(calendar::adAnswerRefusedFrom, 2200);
    std::int64_t expected = calendar::firstAcceptedAstronomicalYear;
    for (std::int64_t bc = calendar::bcAnswerRefusedFrom - 1; bc >= 1; --bc) {
        ASSERT_EQ(calendar::astronomicalYearOfAnswers(bc, 0), expected++);
    }
    for (std::int64_t ad = 1; ad < calendar::adAnswerRefusedFrom; ++ad) {
        ASSERT_EQ(calendar::astronomicalYearOfAnswers(0, ad), expected++);
    }
    EXPECT_EQ(expected - 1, calendar::lastAcceptedAstronomicalYear);
    EXPECT_FALSE(calendar::isAcceptedJulianYear(calendar::astronomicalYearOfAnswers(calendar::bcAnswerRefusedFrom, 0)));
    EXPECT_FALSE(calendar::isAcceptedJulianYear(calendar::astronomicalYearOfAnswers(0, calendar::adAnswerRefusedFrom)));
}

// Negative answers of either kind count on into the A.D. years, and the
// engine's Real rule gives the same index as the integer one.
TEST(Years, AnswerRuleAndItsInverse) {
    EXPECT_EQ(calendar::astronomicalYearOfAnswers(-5, 0), 6);
    EXPECT_EQ(calendar::astronomicalYearOfAnswers(0, -5), 6);
    EXPECT_EQ(calendar::astronomicalYearOfAnswers(0, 0), 1);
    for (std::int64_t year = calendar::firstAcceptedAstronomicalYear; year <= calendar::lastAcceptedAstronomicalYear;
         ++year) {
        const calendar::YearAnswers answers = calendar::answersOf(calendar::eraYearOfAstronomical(year));
        ASSERT_EQ(calendar::astronomicalYearOfAnswers(answers.bcAnswer, answers.adAnswer), year);
        ASSERT_TRUE((answers.bcAnswer == 0) != (answers.adAnswer == 0));
        const Real index = yearIndexOf({static_cast<Real>(static_cast<int>(answers.bcAnswer)),
                                        static_cast<Real>(static_cast<int>(answers.adAnswer))});
        ASSERT_EQ(index.value(), static_cast<float>(year + calendar::yearIndexOfYearZero));
    }
}

TEST(Years, ErasOfTheEgyptianYear) {
    EXPECT_EQ(calendar::egyptianYearOf({424, Era::Philip}), 848);
    EXPECT_EQ(calendar::egyptianYearOf({887, Era::Nabonassar}), 887);
    EXPECT_EQ(calendar::egyptianYearOf({887, Era::AD}), std::nullopt);
    EXPECT_EQ(calendar::philipYearOf(425), 1);
    EXPECT_EQ(calendar::philipYearOf(424), std::nullopt);
    for (std::int64_t philip = -500; philip <= 3000; ++philip) {
        ASSERT_EQ(calendar::philipYearOfNabonassar(calendar::nabonassarYearOfPhilip(philip)), philip);
    }
    // The eras' first days (calendar/data/sources.md#the-epochs).
    EXPECT_EQ(calendar::firstDayOf({1, Era::Nabonassar}), 1448638);
    EXPECT_EQ(calendar::firstDayOf({1, Era::Philip}), 1603398);
    EXPECT_EQ(calendar::firstDayOf({1, Era::Diocletian}), 1825030);
    EXPECT_EQ(calendar::firstDayOf({1, Era::Armenian}), 1922868);
    EXPECT_EQ(calendar::julianDateOf(calendar::firstDayOf({887, Era::Nabonassar})), (calendar::JulianDate{139, 7, 20}));
    EXPECT_EQ(calendar::julianDateOf(calendar::firstDayOf({1, Era::AD})), (calendar::JulianDate{1, 1, 1}));
    EXPECT_EQ(calendar::julianDateOf(calendar::firstDayOf({1, Era::BC})), (calendar::JulianDate{0, 1, 1}));
    // An Egyptian year of 365 days after the one before, in each wandering era.
    for (std::int64_t n = -3000; n <= 3000; ++n) {
        ASSERT_EQ(calendar::firstDayOf({n + 1, Era::Nabonassar}) - calendar::firstDayOf({n, Era::Nabonassar}), 365);
        ASSERT_EQ(calendar::firstDayOf({n + 1, Era::Armenian}) - calendar::firstDayOf({n, Era::Armenian}), 365);
        ASSERT_EQ(calendar::firstDayOf({n, Era::Philip}), calendar::firstDayOf({n + 424, Era::Nabonassar}));
    }
}

}  // namespace
}  // namespace kovra
