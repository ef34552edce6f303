// One reign of the Canon of Kings, as the table lists it.
#pragma once

#include <cstdint>
#include <string_view>

namespace kovra::calendar {

struct Reign {
    int order = 0;                 // [1, 55], the Canon's order
    std::string_view section;      // "Babylonian", "Persian", "Macedonian", "Ptolemaic", "Roman"
    std::string_view greekName;    // the Canon's own name, "Ptolemaios Euergetes"
    std::string_view name;         // the common English name, "Ptolemy III Euergetes"
    std::string_view aliases;      // the names people type, separated by ';'
    int years = 0;                 // the length in whole Egyptian years, [1, 46]
    std::int64_t firstYear = 0;    // Nabonassar year of the reign's first 1 Thoth, [1, 885]
    bool kingless = false;         // one of the Canon's two kingless periods

    constexpr std::int64_t lastYear() const { return firstYear + years - 1; }  // [1, 907]
};

}  // namespace kovra::calendar
