// Dialogue: the instruction screen, the questions and their checks, the
// report of each conversion, the repeat question and the farewell.
#pragma once

#include <string_view>

#include "calendar/calendar_engine.hpp"
#include "calendar/dates.hpp"
#include "console/console.hpp"
#include "dialogue/outcome.hpp"

namespace kovra {

class Dialogue {
public:
    explicit Dialogue(Console& console) : console_(console) {}

    // Conversions until the user declines another; returns after the
    // farewell. A value beyond the range of a Real ends it by the error stop
    // (ErrorStop, after its message).
    void run();
    // The framed report, or the January-1 notice in its place.
    void printResult(const ConversionResult& result);

private:
    void showInstructions();
    RealEgyptianDate askEgyptianDate();
    EstimatedYear askYearPair();
    Real askNumber(std::string_view prompt, int place);
    ConversionResult convert(const RealEgyptianDate& date, const EstimatedYear& year);
    void printReport(const ConversionResult& result);
    void showFarewell();
    [[noreturn]] void stopWithError(int errorNumber, int placeNumber);

    Console& console_;
    CalendarEngine engine_;
};

// Runs the dialogue to its end and hands over all of its output.
RunEnd runToEnd(Dialogue& dialogue, Console& console);

}  // namespace kovra
