// The program's policy, written once: every fixed text that the user sees,
// on the screen and on standard error, the error number and the place
// numbers of the error stop. The exit statuses are in common/exit_status.hpp,
// shared with the commands.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/exit_status.hpp"

namespace kovra::texts {

// The instruction screen after the screen is cleared; "" is a blank line.
inline constexpr std::array<std::string_view, 23> instructionScreen = {
    "KOVRA4.0",
    "CONVERSION OF EGYPTIAN CIVIL DATES TO JULIAN DATES",
    "",
    "Enter a date, expressed in the Egyptian Civil calendar.",
    "",
    "First convert the Egyptian month names into digits, thus:",
    "  I Akhet (Thoth)      =  1",
    " II Akhet (Phaophi)    =  2",
    "III Akhet (Hathyr)     =  3",
    " IV Akhet (Choaik)     =  4",
    "  I Peret (Tybi)       =  5",
    " II Peret (Mecheir)    =  6",
    "III Peret (Phamenoth)  =  7",
    " IV Peret (Pharmouthi) =  8",
    "  I Shemu (Pachons)    =  9",
    " II Shemu (Payni)      = 10",
    "III Shemu (Epeiph)     = 11",
    " IV Shemu (Mesore)     = 12",
    "The 5 Epagomenal Days  = 13",
    "",
    "Akhet = first season, Inundation; Peret = second season, Winter;",
    "Shemu = third season, Summer; I-IV = first to fourth month of season.",
    "",
};

inline constexpr std::string_view monthPrompt = "Enter Egyptian Civil month number (1-13): ";
inline constexpr std::string_view dayPrompt = "Enter Egyptian Civil day: ";
inline constexpr std::string_view yearInstruction =
    "Enter (estimated) Julian(!) year between 4300 B.C. and 2200 A.D.;";
inline constexpr std::string_view bcPrompt = "if it is B.C. (B.C.E.) enter year here (otherwise put 0): ";
inline constexpr std::string_view adPrompt = "if it is A.D. (C.E.) enter year here (otherwise put 0): ";
inline constexpr std::string_view illegalEntry = "Illegal entry! Please retry.";
// The repeat question, with its question-mark suffix "? ".
inline constexpr std::string_view repeatQuestion = "Do you want to input another date? (Y/N)? ";

// The report's frame: 75 asterisks above and below.
inline constexpr std::string_view frameLine =
    "***************************************************************************";

// The report's two lines between the frames, as print items around the
// month texts, numbers and era labels:
//   Egyptian Civil date <month>, day <day>, Julian year <year><era>, a blank
//   is Julian date <month><day>,<year><era> (Gregorian: <month><day>,<year><era>)
inline constexpr std::string_view reportEgyptianDate = "Egyptian Civil date ";
inline constexpr std::string_view reportDay = ", day";
inline constexpr std::string_view reportJulianYear = ", Julian year ";
inline constexpr std::string_view reportAfterEra = " ";
inline constexpr std::string_view reportJulianDate = "is Julian date ";
inline constexpr std::string_view reportBeforeYear = ",";
inline constexpr std::string_view reportGregorian = "(Gregorian: ";
inline constexpr std::string_view reportGregorianEnd = ")";

// Printed in place of the report when the Julian result is January 1: in a
// Julian leap year that Egyptian date falls on December 31 as well.
inline constexpr std::array<std::string_view, 6> januaryFirstNotice = {
    "Oops! There is ONE glitch in the progam, which due to the",
    "math format cannot be set straight, and you have hit it...",
    "The outcome of your input is Januari 1 Julian - which could",
    "be Januari 1 or December 31. It is advised to  calculate",
    "two Civil days preceeding and two following your entered date,",
    "and then you will see what the result should be. Sorry about this! ",
};

inline constexpr std::string_view contact = "kovra@example.org (KOVRA maintainers)";

// The farewell after its blank line; the contact text ends the last line.
inline constexpr std::array<std::string_view, 6> farewell = {
    "Goodbye!",
    "KOVRA1.0 only worked B.C.",
    "KOVRA2.0 had no automatic conversion of output into Gregorian",
    "dates (for input after 1582 A.D.).",
    "KOVRA3.0 had no proleptic Gregorian dates (before 1582 A.D.).",
    "Please send any suggestions to: ",
};

// The error stop: "Error 6 at pgm-ctr: <place>", or "Error 6" without a
// place. Error number 6 stands for a value beyond the range of a Real.
inline constexpr int errorBeyondRealRange = 6;

// The place numbers of the error stop.
enum Place : int {
    kNoPlace = 0,
    kPlaceMonthQuestion = 10,
    kPlaceDayQuestion = 20,
    kPlaceBcQuestion = 30,
    kPlaceAdQuestion = 40,
    kPlaceConversion = 50,  // the day number of a year of enormous magnitude
};

inline std::string errorStopMessage(int errorNumber, int placeNumber) {
    std::string message = "Error " + std::to_string(errorNumber);
    if (placeNumber != kNoPlace) message += " at pgm-ctr: " + std::to_string(placeNumber);
    return message;
}

// The dialogue's own line on standard error (the others, shared with the
// commands, are in common/notes.hpp).
inline constexpr std::string_view inputEndedNote = "the input ended before the answer";

}  // namespace kovra::texts
