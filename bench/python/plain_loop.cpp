// The same arithmetic as kovra.egyptian.from_jdn and to_jdn, in a plain loop
// over std::vector: what the NumPy path is measured against.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "calendar/egyptian.hpp"
#include "calendar/years.hpp"

int main(int argc, char** argv) {
    const std::size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::int64_t> pick(kovra::calendar::firstAcceptedDay, kovra::calendar::lastAcceptedDay);
    std::vector<std::int64_t> days(n), years(n), months(n), mdays(n), back(n);
    for (auto& d : days) d = pick(random);
    double best[2] = {1e9, 1e9};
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
        best[0] = std::min(best[0], std::chrono::duration<double>(middle - start).count());
        best[1] = std::min(best[1], std::chrono::duration<double>(end - middle).count());
    }
    if (back != days) return 1;
    std::printf("%f %f\n", best[0], best[1]);
}
