// Every fixed text that the dialogue shows, written once.
#pragma once

#include <array>
#include <string_view>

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
inline constexpr std::string_view repeatPrompt = "Do you want to input another date? (Y/N)";

// The report's frame: 75 asterisks above and below.
inline constexpr std::string_view frameLine =
    "***************************************************************************";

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

}  // namespace kovra::texts
