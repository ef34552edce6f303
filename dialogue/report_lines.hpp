// The report's two lines between its frames:
//   Egyptian Civil date <month>, day <day>, Julian year <year><era>, a blank
//   is Julian date <month><day>,<year><era> (Gregorian: <month><day>,<year><era>)
#pragma once

#include "calendar/dates.hpp"
#include "console/console.hpp"

namespace kovra {

// Each line ended. Where a line ends before column 80, which the wrap rule
// and the column rule leave alone, its month-and-day parts are copied from
// prepared pieces; otherwise every print item is placed on its own. The
// numbers must have texts (be finite); else RealOverflow, before any output.
void printReportLines(Console& console, const ConversionResult& result);

// The same lines, every print item placed on its own.
void printReportLinesItemByItem(Console& console, const ConversionResult& result);

}  // namespace kovra
