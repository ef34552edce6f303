#include "calendar/years.hpp"

#include "calendar/alexandrian.hpp"
#include "calendar/armenian.hpp"
#include "calendar/egyptian.hpp"
#include "calendar/julian.hpp"

namespace kovra::calendar {

DayNumber firstDayOf(EraYear year) {
    switch (year.era) {
        case Era::BC:
        case Era::AD: return dayNumberOf(JulianDate{astronomicalYearOf(year), 1, 1});
        case Era::Nabonassar:
        case Era::Philip: return dayNumberOf(EgyptianDate{*egyptianYearOf(year), 1, 1});
        case Era::Diocletian: return dayNumberOf(AlexandrianDate{year.number, 1, 1});
        case Era::Armenian: return dayNumberOf(ArmenianDate{year.number, 1, 1});
    }
    return 0;
}

}  // namespace kovra::calendar
