// Dialogue: the instruction screen, the questions and their checks, the
// report of each conversion, the repeat question and the farewell.
#pragma once

#include "calendar/calendar_engine.hpp"
#include "calendar/dates.hpp"
#include "console/console.hpp"

namespace kovra {

// The place numbers of the error stop "Error 6 at pgm-ctr: <place>".
enum Place : int {
    kPlaceMonthQuestion = 10,
    kPlaceDayQuestion = 20,
    kPlaceBcQuestion = 30,
    kPlaceAdQuestion = 40,
    kPlaceConversion = 50,  // the day number of a year of enormous magnitude
};

class Dialogue {
public:
    explicit Dialogue(Console& console) : console_(console) {}

    // Conversions until the user declines another; returns after the farewell.
    void run();
    // The framed report, or the January-1 notice in its place.
    void printResult(const ConversionResult& result);

private:
    void showInstructions();
    EgyptianDate askEgyptianDate();
    EstimatedYear askYearPair();
    Real askNumber(std::string_view prompt, int place);
    ConversionResult convert(const EgyptianDate& date, const EstimatedYear& year);
    void printLine(std::string_view text);
    void showFarewell();

    Console& console_;
    CalendarEngine engine_;
};

}  // namespace kovra
