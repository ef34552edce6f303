// The same arithmetic as kovra.egyptian.from_jdn and to_jdn, in a plain loop
// over std::vector: what the NumPy path is measured against. to_jdn twice:
// the arithmetic alone, and with the checks that a conversion of dates it
// is given must make (each a date of the calendar, its day among the
// accepted ones), as to_jdn makes them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "calendar/calendars.hpp"
#include "calendar/egyptian.hpp"
#include "calendar/years.hpp"

int main(int argc, char** argv) {
    const std::size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::int64_t> pick(kovra::calendar::firstAcceptedDay, kovra::calendar::lastAcceptedDay);
    std::vector<std::int64_t> days(n), years(n), months(n), mdays(n), back(n), checked(n);
    for (auto& d : days) d = pick(random);
    double best[3] = {1e9, 1e9, 1e9};
    for (int round = 0; round < 3; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < n; ++i) {
            const auto date = kovra::calendar::egyptianDateOf(days[i]);
            years[i] = date.year;
            months[i] = date.month;
            mdays[i] = date.day;
        }
        auto middle = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < n; ++i) {
            back[i] = kovra::calendar::dayNumberOf(kovra::calendar::EgyptianDate{years[i], static_cast<int>(months[i]),
                                                                                 static_cast<int>(mdays[i])});
        }
        auto end = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t month = months[i];
            const std::int64_t day = mdays[i];
            if (month < 1 || month > 13 || day < 1 || day > 31) return 2;
            const auto found = kovra::calendar::dayNumberOfDate<kovra::calendar::EgyptianDate>(
                years[i], static_cast<int>(month), static_cast<int>(day));
            if (!found || *found < kovra::calendar::firstAcceptedDay || *found > kovra::calendar::lastAcceptedDay) return 2;
            checked[i] = *found;
        }
        auto last = std::chrono::steady_clock::now();
        best[0] = std::min(best[0], std::chrono::duration<double>(middle - start).count());
        best[1] = std::min(best[1], std::chrono::duration<double>(end - middle).count());
        best[2] = std::min(best[2], std::chrono::duration<double>(last - end).count());
    }
    if (back != days || checked != days) return 1;
    std::printf("%f %f %f\n", best[0], best[1], best[2]);
}
