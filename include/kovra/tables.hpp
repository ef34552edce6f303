// The program's tables: the reigns of the Canon of Kings, the emperors of
// Roman Egypt, 1 Thoth of each Egyptian year, the month names it reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kovra/calendars.hpp"
#include "kovra/export.hpp"
#include "kovra/record.hpp"
#include "kovra/result.hpp"

namespace kovra {

// kovra reigns --format=json, a record a reign: order, name, greekName,
// firstNabonassarYear, lastNabonassarYear, years, kingless, firstThoth
// (a Julian date), aliases.
KOVRA_API std::vector<Record> reigns();

// kovra thoth --format=json: 1 Thoth of each Egyptian year that begins in
// the Julian years from `fromYear` to `toYear` (astronomical, both within
// the accepted years and in that order; else an out-of-range error):
// nabonassarYear, julian, gregorian, julianDayNumber.
KOVRA_API Result<std::vector<Record>> thoth(std::int64_t fromYear, std::int64_t toYear);

// kovra months --format=json: every month name the calendar's dates are read
// with, and its number: month, name.
KOVRA_API std::vector<Record> months(Calendar calendar = Calendar::egyptian);

// An emperor, co-ruler or usurper whose regnal years date documents of
// Roman Egypt, as the program's table lists him. His first year begins on
// firstDay; each later one on 1 Thoth (of the wandering year for his first
// wanderingYears years).
struct Emperor {
    int order = 0;
    std::string name;
    std::vector<std::string> aliases;         // names that are his alone
    std::vector<std::string> ambiguousNames;  // names he shares with other rows
    int firstYear = 0;                        // 0 where no count of his is established
    std::int64_t firstDay = 0;                // Julian Day Number; 0 without a count
    int lastYear = 0;                         // 0 where none is attested
    int wanderingYears = 0;
    std::string countOf;       // the row whose count numbers his years; empty for his own
    std::string parallelWith;  // the row whose count the documents give beside his
    std::string uncertain;     // what the sources leave uncertain
};
KOVRA_API std::vector<Emperor> emperors();

}  // namespace kovra
