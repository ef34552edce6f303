// Prints, for every day of the accepted years and a year beyond each end,
// its day number and its Julian (astronomical year), Alexandrian and Armenian
// dates, one day a line: "JDN y m d y m d y m d". convertdate_check.py reads
// the table and compares each line with python3-convertdate. Under an
// emulator it prints one day in 7.
#include <cstdio>

#include "calendar/alexandrian.hpp"
#include "calendar/armenian.hpp"
#include "calendar/julian.hpp"
#include "support/emulation.hpp"

int main() {
    using namespace kovra::calendar;
    const DayNumber first = dayNumberOf(JulianDate{-4299, 1, 1});
    const DayNumber last = dayNumberOf(JulianDate{2200, 12, 31});
    const int stride = kovra::test::runningUnderEmulator() ? 7 : 1;
    for (DayNumber day = first; day <= last; day += stride) {
        const JulianDate j = julianDateOf(day);
        const AlexandrianDate a = alexandrianDateOf(day);
        const ArmenianDate r = armenianDateOf(day);
        std::printf("%lld %lld %d %d %lld %d %d %lld %d %d\n", static_cast<long long>(day),
                    static_cast<long long>(j.year), j.month, j.day, static_cast<long long>(a.year), a.month, a.day,
                    static_cast<long long>(r.year), r.month, r.day);
    }
    return std::ferror(stdout) != 0 || std::fflush(stdout) != 0;
}
