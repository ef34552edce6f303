// One emperor, co-ruler or usurper whose regnal years date documents of
// Roman Egypt, as the table lists him (calendar/data/roman_emperors.csv).
#pragma once

#include <string_view>

#include "calendar/julian.hpp"
#include "calendar/julian_day_number.hpp"

namespace kovra::calendar {

struct Emperor {
    int order = 0;                    // [1, 65], the order in which the counts begin
    std::string_view name;            // "Hadrian", "Aurelian (corrected count, from 272)"
    std::string_view aliases;         // the names that are his alone (or mainly), separated by ';'
    std::string_view ambiguousNames;  // names he shares with other rows ("Antoninus"), separated by ';'
    // The number of the first year that documents give him: 1 for a count of
    // his own, higher for a ruler named only from a later year of another's
    // count (Commodus 17). 0 where no count of his is established.
    int firstYear = 0;
    DayNumber firstDay = 0;      // the first day of that year for him; 0 without a count
    DayNumber yearTwoThoth = 0;  // 1 Thoth that begins year 2 of the count he is numbered by; 0 without a count
    int lastYear = 0;            // the highest year the sources give; 0 where none is attested
    // His first years that are wandering Egyptian years, before the fixed
    // year was in force (Augustus: 4); from the next year on, Alexandrian.
    int wanderingYears = 0;
    std::string_view countOf;       // the row whose count numbers his years; empty for his own
    std::string_view parallelWith;  // the row whose count the documents give beside his (Vaballathus, Aurelian)
    std::string_view uncertain;     // the facts the sources leave uncertain: accession, firstYear, lastYear, end

    constexpr bool counted() const { return firstYear > 0; }
};

}  // namespace kovra::calendar
