/*
 * Prints the two report lines of a conversion, each by a quick route or a general one. The quick
 * route takes month-and-day pieces from tables built at first use and places them with the year
 * and era; where a piece is missing or the console declines the line, that line alone is printed
 * item by item. All numbers get their texts before the first output, so a RealOverflow leaves
 * neither line begun.
 */
#include "dialogue/report_lines.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/month_names.hpp"
#include "dialogue/texts.hpp"

namespace kovra {

namespace {

// A month text with a day's number text, prepared once for every month and
// day: "<Egyptian month>, day <day>" and "<month><day>,". A conversion then
// copies one record in place of three print items and a number format.
using Record = std::array<char, Screen::kLongestPaddedText>;
struct Piece {
    Record record{};
    std::size_t size = 0;
    std::string_view month;  // the month text it was made from
};

// Indexed by month less 1, then day less 1: month 3, day 5 is table[2][4].
template <std::size_t months, std::size_t days>
using PieceTable = std::array<std::array<Piece, days>, months>;

Piece pieceOf(std::string_view month, std::string_view before, int day, std::string_view after) {
    std::string text(month);
    text += before;
    text += NumberItem(Real(day)).text().view();
    text += after;
    Piece piece;
    text.copy(piece.record.data(), piece.record.size());  // the longest is 30 bytes
    // Counts the whole text, while the copy above stops at the record's end, so every month and
    // day text must fit the record.
    piece.size = text.size();
    // Keeps the view itself, since pieceFor later compares its address.
    piece.month = month;
    return piece;
}

// Every month's row of days, each "<month><before><day's number text><after>".
template <std::size_t months, std::size_t days>
PieceTable<months, days> piecesOf(const std::array<std::string_view, months>& monthNames, std::string_view before,
                                  std::string_view after) {
    PieceTable<months, days> table;
    for (std::size_t m = 0; m < months; ++m) {
        for (std::size_t d = 0; d < days; ++d) {
            table[m][d] = pieceOf(monthNames[m], before, static_cast<int>(d) + 1, after);
        }
    }
    return table;
}

// Month 13 has 30 columns like the rest to keep the table rectangular, though askEgyptianDate
// accepts no day above 5 there.
const PieceTable<13, 30>& egyptianPieces() {
    static const auto table = piecesOf<13, 30>(egyptianMonthName, texts::reportDay, "");
    return table;
}

// Serves Julian and Gregorian dates alike; each piece already ends with the comma before the year.
const PieceTable<12, 31>& julianPieces() {
    static const auto table = piecesOf<12, 31>(julianMonthName, "", texts::reportBeforeYear);
    return table;
}

// The row of a whole number from 1 to `rows`, counted from 0.
std::optional<std::size_t> rowOf(Real value, std::size_t rows) {
    const float v = value.value();
    // The negated form refuses a NaN too, and the range is checked before the cast, which is
    // undefined for a float that no int can hold.
    if (!(v >= 1 && v <= static_cast<float>(rows))) return std::nullopt;
    const int row = static_cast<int>(v);  // exact for a whole number
    // With 30 rows, 30 gives row 29, while 12.5 is cut to 12, differs and gets no row.
    if (static_cast<float>(row) != v) return std::nullopt;
    return static_cast<std::size_t>(row - 1);
}

// The piece for this month and day, when the table has one and the result
// names the month by the same text.
template <std::size_t months, std::size_t days>
const Piece* pieceFor(const PieceTable<months, days>& table, Real month, Real day, std::string_view monthText) {
    const std::optional<std::size_t> m = rowOf(month, months);
    const std::optional<std::size_t> d = rowOf(day, days);
    if (!m || !d) return nullptr;
    const Piece& piece = table[*m][*d];
    // Compares address and length, not characters. The same words stored elsewhere count as
    // different, which costs only the quick route: the item-by-item functions print the result's
    // own text.
    const bool sameText = piece.month.data() == monthText.data() && piece.month.size() == monthText.size();
    return sameText ? &piece : nullptr;
}

PaddedText padded(const Piece& piece) { return {piece.record.data(), piece.size}; }

void printFirstLineItemByItem(Console& console, const ConversionResult& result, const NumberItem& julianYear) {
    console.printItems(texts::reportEgyptianDate, result.egyptianMonthText, texts::reportDay,
                       Console::numberItem(result.egyptian.day), texts::reportJulianYear, julianYear,
                       eraLabelText(result.julian.era), texts::reportAfterEra);
}

void printSecondLineItemByItem(Console& console, const ConversionResult& result, const NumberItem& julianYear,
                               const NumberItem& gregorianYear) {
    console.printItems(texts::reportJulianDate, result.julianMonthText, Console::numberItem(result.julian.day),
                       texts::reportBeforeYear, julianYear, eraLabelText(result.julian.era), texts::reportAfterEra,
                       texts::reportGregorian, result.gregorianMonthText, Console::numberItem(result.gregorian.day),
                       texts::reportBeforeYear, gregorianYear, eraLabelText(result.gregorian.era),
                       texts::reportGregorianEnd);
}

// The numbers without a text stop before any output.
void requireTexts(const ConversionResult& result) {
    // Called for the exception alone; the items are dropped. Months need no check, being printed
    // as names.
    for (const Real value : {result.egyptian.day, result.julian.day, result.gregorian.day}) Console::numberItem(value);
}

}  // namespace

void printReportLines(Console& console, const ConversionResult& result) {
    const NumberItem julianYear = Console::numberItem(result.julian.year);
    const NumberItem gregorianYear = Console::numberItem(result.gregorian.gregorianYearNumber);
    const std::string_view julianEra = eraLabelText(result.julian.era);

    const Piece* egyptian = pieceFor(egyptianPieces(), result.egyptian.month, result.egyptian.day,
                                     result.egyptianMonthText);
    const Piece* julian = pieceFor(julianPieces(), result.julian.month, result.julian.day, result.julianMonthText);
    const Piece* gregorian =
        pieceFor(julianPieces(), result.gregorian.month, result.gregorian.day, result.gregorianMonthText);
    // When all three pieces were found, the days are whole numbers from 1 to 31 and surely have
    // texts, so the check is needed only otherwise.
    if (!egyptian || !julian || !gregorian) requireTexts(result);

    // The null test must come first, as the call dereferences the piece. The fallback prints the
    // line from its start, so it relies on a refused call having printed nothing.
    if (!egyptian || !console.printItemsWithinLine(texts::reportEgyptianDate, padded(*egyptian),
                                                   texts::reportJulianYear, julianYear, julianEra,
                                                   texts::reportAfterEra)) {
        printFirstLineItemByItem(console, result, julianYear);
    }
    console.endLine();
    // Both dates share this line, so one missing piece sends all of it to the general route.
    if (!julian || !gregorian ||
        !console.printItemsWithinLine(texts::reportJulianDate, padded(*julian), julianYear, julianEra,
                                      texts::reportAfterEra, texts::reportGregorian, padded(*gregorian),
                                      gregorianYear, eraLabelText(result.gregorian.era), texts::reportGregorianEnd)) {
        printSecondLineItemByItem(console, result, julianYear, gregorianYear);
    }
    console.endLine();
}

void printReportLinesItemByItem(Console& console, const ConversionResult& result) {
    const NumberItem julianYear = Console::numberItem(result.julian.year);
    const NumberItem gregorianYear = Console::numberItem(result.gregorian.gregorianYearNumber);
    // No pieces are looked up here to vouch for the days, so they are checked every time.
    requireTexts(result);
    printFirstLineItemByItem(console, result, julianYear);
    console.endLine();
    printSecondLineItemByItem(console, result, julianYear, gregorianYear);
    console.endLine();
}

}  // namespace kovra
