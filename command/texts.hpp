// The command line's fixed texts: usage, version, the error lines' frame.
#pragma once

#include <string_view>

// The project's version, from the build (command/CMakeLists.txt).
#ifndef KOVRA_VERSION
#error "KOVRA_VERSION must name the project version"
#endif

namespace kovra::command::texts {

inline constexpr std::string_view version =
    "kovra " KOVRA_VERSION "\n"
    "Egyptian civil dates to Julian and proleptic Gregorian dates\n";

inline constexpr std::string_view usage =
    "Usage:\n"
    "  kovra                                    the dialogue: questions and a framed report\n"
    "  kovra convert MONTH DAY YEAR [--format=text|csv|json]\n"
    "  kovra egyptian (--julian|--gregorian) YEAR MONTH DAY [--format=text|csv|json]\n"
    "  kovra convert --batch [--format=text|csv|json]     lines \"MONTH DAY YEAR\" on standard input\n"
    "  kovra egyptian (--julian|--gregorian) --batch [--format=text|csv|json]\n"
    "                                           lines \"YEAR MONTH DAY\" on standard input\n"
    "  kovra --help | -h                        this text\n"
    "  kovra --version | -V                     the version\n"
    "\n"
    "convert: the Julian date on which an Egyptian civil date falls in a Julian\n"
    "year, and the proleptic Gregorian date of that day. A date that falls on\n"
    "January 1 of a Julian leap year falls on December 31 too: both are given.\n"
    "egyptian: the Egyptian civil date of a Julian or Gregorian date, with its\n"
    "year in the era of Nabonassar (1 Thoth of year 1 is Julian February 26,\n"
    "747 B.C.). Every day comes with its Julian Day Number (JDN) and weekday.\n"
    "\n"
    "  MONTH  convert: 1 to 13, or a name: Thoth, \"I Akhet (Thoth)\", epagomenal (13)\n"
    "         egyptian: 1 to 12, or a name: July, Jul\n"
    "  DAY    convert: 1 to 30, 1 to 5 in month 13; egyptian: a day of that month\n"
    "  YEAR   139, 139AD, 139CE, \"139 A.D.\", 4000BC, 4000BCE, \"4000 B.C.\"\n"
    "         (a bare number is A.D.), from 4299 B.C. to 2199 A.D.;\n"
    "         egyptian takes the days of those Julian years, in the Gregorian\n"
    "         calendar November 28, 4300 B.C. to January 14, 2200 A.D.\n"
    "\n"
    "Exit status: 0 done; 3 standard output could not be written; 4 standard\n"
    "input could not be read; 5 usage error; 6 bad date; 7 --batch had bad lines;\n"
    "8 internal error (out of memory).\n"
    "\n"
    "Example: kovra convert Thoth 1 139AD\n"
    "Egyptian year 887, I Akhet (Thoth), day 1 = Julian July 20, 139 A.D. = Gregorian July 19, 139 A.D. (Sunday, JDN 1772028)\n";

inline constexpr std::string_view programPrefix = "kovra: ";
inline constexpr std::string_view seeHelp = "; see 'kovra --help'";
inline constexpr std::string_view writeError = "write error: ";
inline constexpr std::string_view readError = "cannot read standard input: ";

}  // namespace kovra::command::texts
