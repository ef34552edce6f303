#include "dialogue/dialogue.hpp"

#include <string>

#include "dialogue/texts.hpp"

namespace kovra {

namespace {

const LineBlock& instructionScreen() {
    static const LineBlock block(texts::instructionScreen);
    return block;
}

const LineBlock& januaryFirstNotice() {
    static const LineBlock block(texts::januaryFirstNotice);
    return block;
}

}  // namespace

void Dialogue::run() {
    for (;;) {
        showInstructions();
        const EgyptianDate date = askEgyptianDate();
        const EstimatedYear year = askYearPair();
        printResult(convert(date, year));
        console_.endLine();
        const std::string again = console_.inputText(texts::repeatPrompt, true);
        if (again != "Y" && again != "y") break;
        engine_.resetLeapDayCount();
    }
    showFarewell();
}

void Dialogue::printLine(std::string_view text) {
    console_.printText(text);
    console_.endLine();
}

void Dialogue::showInstructions() {
    console_.clearScreen();
    console_.printLines(instructionScreen());
}

Real Dialogue::askNumber(std::string_view prompt, int place) {
    return console_.inputNumber(prompt, false, place);
}

// Month, then day; a rejected day asks for the day alone.
EgyptianDate Dialogue::askEgyptianDate() {
    EgyptianDate date;
    for (;;) {
        date.month = askNumber(texts::monthPrompt, kPlaceMonthQuestion);
        if (!(date.month > 13 || date.month < 1)) break;
        printLine(texts::illegalEntry);
    }
    for (;;) {
        date.day = askNumber(texts::dayPrompt, kPlaceDayQuestion);
        const bool epagomenalTooLate = date.month == 13 && date.day > 5;
        if (!(date.day < 1 || date.day > 30 || epagomenalTooLate)) break;
        printLine(texts::illegalEntry);
    }
    return date;
}

// The B.C. and A.D. answers; exactly one of them must differ from 0. A
// rejected pair shows the year instruction line and asks both again.
EstimatedYear Dialogue::askYearPair() {
    for (;;) {
        printLine(texts::yearInstruction);
        EstimatedYear year;
        for (;;) {
            year.bcAnswer = askNumber(texts::bcPrompt, kPlaceBcQuestion);
            if (year.bcAnswer < 4300) break;
            printLine(texts::illegalEntry);
        }
        for (;;) {
            year.adAnswer = askNumber(texts::adPrompt, kPlaceAdQuestion);
            if (year.adAnswer < 2200) break;
            printLine(texts::illegalEntry);
        }
        if ((year.bcAnswer == 0) != (year.adAnswer == 0)) return year;
        printLine(texts::illegalEntry);
    }
}

ConversionResult Dialogue::convert(const EgyptianDate& date, const EstimatedYear& year) {
    const EraLabel era = year.adAnswer > 0 ? EraLabel::AD : EraLabel::BC;
    try {
        const Real enteredYear = year.bcAnswer + year.adAnswer;
        return engine_.convertDate(date, year, enteredYear, era);
    } catch (const RealOverflow&) {
        console_.stopWithError(6, kPlaceConversion);
    }
}

void Dialogue::printResult(const ConversionResult& result) {
    console_.endLine();
    if (result.julian.month == 1 && result.julian.day == 1) {
        console_.printLines(januaryFirstNotice());
        return;
    }
    const std::string_view julianEra = eraLabelText(result.julian.era);
    printLine(texts::frameLine);

    console_.printText("Egyptian Civil date ");
    console_.printText(result.egyptianMonthText);
    console_.printText(", day");
    console_.printNumber(result.egyptian.day);
    console_.printText(", Julian year ");
    console_.printNumber(result.julian.year);
    console_.printText(julianEra);
    console_.printText(" ");
    console_.endLine();

    console_.printText("is Julian date ");
    console_.printText(result.julianMonthText);
    console_.printNumber(result.julian.day);
    console_.printText(",");
    console_.printNumber(result.julian.year);
    console_.printText(julianEra);
    console_.printText(" ");
    console_.printText("(Gregorian: ");
    console_.printText(result.gregorianMonthText);
    console_.printNumber(result.gregorian.day);
    console_.printText(",");
    console_.printNumber(result.gregorian.gregorianYearNumber);
    console_.printText(eraLabelText(result.gregorian.era));
    console_.printText(")");
    console_.endLine();

    printLine(texts::frameLine);
}

void Dialogue::showFarewell() {
    console_.endLine();
    for (std::size_t i = 0; i + 1 < texts::farewell.size(); ++i) printLine(texts::farewell[i]);
    console_.printText(std::string(texts::farewell.back()) + std::string(texts::contact));
    console_.endLine();
}

}  // namespace kovra
