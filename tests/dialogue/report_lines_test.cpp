// The report lines by prepared pieces against the same lines placed item by
// item, on the results of every Egyptian date of every year the dialogue
// accepts (one year in 7 under an emulator), and on results whose numbers
// take the general routes or make a line too long for the pieces.
#include "dialogue/report_lines.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar_engine.hpp"
#include "calendar/month_names.hpp"
#include "calendar/year_answers.hpp"
#include "support/emulation.hpp"

namespace kovra {
namespace {

// Both routes from column 1 and from column 30 of a fresh line, so that a
// line that fits only from column 1 tells the two routes apart as well.
std::string bothWays(const ConversionResult& result, int startColumn, bool byPieces) {
    std::istringstream in;
    std::ostringstream out;
    {
        Console console(in, out, TerminalFacts{});
        console.printText(std::string(static_cast<std::size_t>(startColumn - 1), '.'));
        if (byPieces) {
            printReportLines(console, result);
        } else {
            printReportLinesItemByItem(console, result);
        }
    }
    return out.str();
}

void expectSameLines(const ConversionResult& result, const std::string& what) {
    for (const int column : {1, 30}) {
        const std::string pieces = bothWays(result, column, true);
        const std::string items = bothWays(result, column, false);
        ASSERT_NE(items.find("Julian date"), std::string::npos) << what << ": no report line to compare";
        ASSERT_EQ(pieces, items) << what << ", from column " << column;
    }
}

// The reports of all dates of a year by each route, one after the other.
struct YearReports {
    std::istringstream in;
    std::ostringstream byPieces;
    std::ostringstream byItems;
};

TEST(ReportLines, PiecesGiveTheLinesOfTheItemsForEveryDateOfTheDialoguesYears) {
    const int stride = test::emulatorStride(7, "years");
    CalendarEngine engine;
    long compared = 0;
    long years = 0;
    for (int year = -4299; year <= 2199; year += stride) {
        if (year == 0) continue;
        const EstimatedYear answers = year < 0 ? EstimatedYear{Real(-year), 0} : EstimatedYear{0, Real(year)};
        YearReports reports;
        {
            Console pieces(reports.in, reports.byPieces, TerminalFacts{});
            Console items(reports.in, reports.byItems, TerminalFacts{});
            for (int month = 1; month <= 13; ++month) {
                for (int day = 1; day <= (month == 13 ? 5 : 30); ++day) {
                    engine.resetLeapDayCount();
                    const ConversionResult result = engine.convertDate({Real(month), Real(day)}, answers);
                    if (result.julian.month == 1 && result.julian.day == 1) continue;  // the notice instead
                    printReportLines(pieces, result);
                    printReportLinesItemByItem(items, result);
                    ++compared;
                }
            }
        }
        ASSERT_EQ(reports.byPieces.str(), reports.byItems.str()) << "the reports of year " << year;
        ++years;
    }
    std::printf("%ld reports compared\n", compared);
    // The 4299 + 2199 years, every stride-th from 4299 B.C., and in each
    // every date but the one or none that falls on January 1.
    EXPECT_EQ(years, (4299 + 2199) / stride + 1 - (4299 % stride == 0 ? 1 : 0)) << "years compared";
    EXPECT_GE(compared, 364 * years);
    EXPECT_LE(compared, 365 * years);
}

TEST(ReportLines, OtherResultsGoItemByItem) {
    const std::vector<Real> numbers = {1, 29, 30, 31, 32, 0, -1, 0.5f, 12.25f, 1e7f, -1.234567e7f, 3e38f, -0.0f};
    const auto text = [](Real month, std::span<const std::string_view> table) { return monthNameOfReal(month, table); };
    for (const Real month : {Real(1), Real(12), Real(13), Real(9), Real(0.5f), Real(14)}) {
        for (const Real day : numbers) {
            for (const Real year : numbers) {
                ConversionResult result{};
                result.egyptian = {month, day};
                result.egyptianMonthText = text(month, egyptianMonthName);
                result.julian = {month, day, year, EraLabel::BC};
                result.julianMonthText = text(month, julianMonthName);
                result.gregorian = {month, day, year, EraLabel::AD};
                result.gregorianMonthText = text(month, julianMonthName);
                expectSameLines(result, "month " + std::to_string(month.value()) + ", day " +
                                            std::to_string(day.value()) + ", year " + std::to_string(year.value()));
                // A month text that is not the table's own goes item by item too.
                result.julianMonthText = "Septembre";
                expectSameLines(result, "another month text");
            }
        }
    }
}

}  // namespace
}  // namespace kovra
