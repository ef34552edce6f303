#include "dialogue/dialogue.hpp"

#include <string>

#include "calendar/years.hpp"
#include "dialogue/report_lines.hpp"
#include "dialogue/texts.hpp"

namespace kovra {

namespace {

// A fixed text of the dialogue, prepared once for printing whole.
template <const auto& text>
const LineBlock& prepared() {
    static const LineBlock block(text);
    return block;
}

// The farewell after its blank line; the contact text ends its last line.
const LineBlock& farewell() {
    static const std::string lastLine = std::string(texts::farewell.back()) + std::string(texts::contact);
    static const auto lines = [] {
        std::array<std::string_view, texts::farewell.size()> all{};
        for (std::size_t i = 0; i + 1 < all.size(); ++i) all[i] = texts::farewell[i];
        all.back() = lastLine;
        return all;
    }();
    static const LineBlock block(lines);
    return block;
}

}  // namespace

void Dialogue::run() {
    for (;;) {
        showInstructions();
        const RealEgyptianDate date = askEgyptianDate();
        const EstimatedYear year = askYearPair();
        printResult(convert(date, year));
        console_.endLine();
        const std::string again = console_.inputText(texts::repeatQuestion);
        if (again != "Y" && again != "y") break;
        engine_.resetLeapDayCount();
    }
    showFarewell();
}

void Dialogue::stopWithError(int errorNumber, int placeNumber) {
    console_.writeLastMessage(texts::errorStopMessage(errorNumber, placeNumber));
    throw ErrorStop(errorNumber, placeNumber);
}

void Dialogue::showInstructions() {
    console_.clearScreen();
    console_.printLines(prepared<texts::instructionScreen>());
}

Real Dialogue::askNumber(std::string_view prompt, int place) {
    try {
        return console_.inputNumber(prompt);
    } catch (const RealOverflow&) {
        stopWithError(texts::errorBeyondRealRange, place);
    }
}

// Month, then day; a rejected day asks for the day alone.
RealEgyptianDate Dialogue::askEgyptianDate() {
    RealEgyptianDate date;
    for (;;) {
        date.month = askNumber(texts::monthPrompt, texts::kPlaceMonthQuestion);
        if (!(date.month > 13 || date.month < 1)) break;
        console_.printLines(prepared<texts::illegalEntry>());
    }
    for (;;) {
        date.day = askNumber(texts::dayPrompt, texts::kPlaceDayQuestion);
        const bool epagomenalTooLate = date.month == 13 && date.day > 5;
        if (!(date.day < 1 || date.day > 30 || epagomenalTooLate)) break;
        console_.printLines(prepared<texts::illegalEntry>());
    }
    return date;
}

// The B.C. and A.D. answers; exactly one of them must differ from 0. A
// rejected pair shows the year instruction line and asks both again. Each
// answer must lie below the first number refused for it (4300, 2200): the
// accepted years.
EstimatedYear Dialogue::askYearPair() {
    for (;;) {
        console_.printLines(prepared<texts::yearInstruction>());
        EstimatedYear year;
        for (;;) {
            year.bcAnswer = askNumber(texts::bcPrompt, texts::kPlaceBcQuestion);
            if (year.bcAnswer < calendar::bcAnswerRefusedFrom) break;
            console_.printLines(prepared<texts::illegalEntry>());
        }
        for (;;) {
            year.adAnswer = askNumber(texts::adPrompt, texts::kPlaceAdQuestion);
            if (year.adAnswer < calendar::adAnswerRefusedFrom) break;
            console_.printLines(prepared<texts::illegalEntry>());
        }
        if ((year.bcAnswer == 0) != (year.adAnswer == 0)) return year;
        console_.printLines(prepared<texts::illegalEntry>());
    }
}

ConversionResult Dialogue::convert(const RealEgyptianDate& date, const EstimatedYear& year) {
    try {
        return engine_.convertDate(date, year);
    } catch (const RealOverflow&) {
        stopWithError(texts::errorBeyondRealRange, texts::kPlaceConversion);
    }
}

void Dialogue::printResult(const ConversionResult& result) {
    console_.endLine();
    if (result.julian.month == 1 && result.julian.day == 1) {
        console_.printLines(prepared<texts::januaryFirstNotice>());
        return;
    }
    try {
        printReport(result);
    } catch (const RealOverflow&) {
        // A number with no text: the arithmetic never stores one.
        stopWithError(texts::errorBeyondRealRange, texts::kNoPlace);
    }
}

// A number without a text (not finite, which the arithmetic never stores)
// stops after the first frame line, before either report line.
void Dialogue::printReport(const ConversionResult& result) {
    console_.printLines(prepared<texts::frameLine>());
    printReportLines(console_, result);
    console_.printLines(prepared<texts::frameLine>());
}

void Dialogue::showFarewell() {
    console_.endLine();
    console_.printLines(farewell());
}

RunEnd runToEnd(Dialogue& dialogue, Console& console) {
    try {
        dialogue.run();
        console.flush();
        return {Outcome::Farewell};
    } catch (const ErrorStop&) {
        return {Outcome::ErrorStop};
    } catch (const InputEnded&) {
        return {Outcome::InputEnded};
    } catch (const ReadFailed& failed) {
        return {Outcome::ReadFailed, failed.systemError};
    } catch (const OutputFailed& failed) {
        return {Outcome::OutputFailed, failed.systemError};
    }
}

}  // namespace kovra
