// The same arithmetic as kovra.egyptian.from_jdn and to_jdn, in a plain loop
// over std::vector: what the NumPy path is measured against. to_jdn twice:
// the arithmetic alone, and with the checks that a conversion of dates it
// is given must make (each a date of the calendar, its day among the
// accepted ones), as to_jdn makes them. Then from_jdn and both to_jdn
// again, each into new arrays as the module's results are: memory
// the program has not written before, asked for in 2 MiB pages as NumPy
// asks for its large arrays, so that the kernel's clearing of the fresh
// pages falls on both sides.
#include <sys/mman.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "calendar/calendars.hpp"
#include "calendar/egyptian.hpp"
#include "calendar/years.hpp"

namespace {

// The loops measured, each into the arrays it is given.
void datesOf(const std::vector<std::int64_t>& days, std::int64_t* years, std::int64_t* months, std::int64_t* mdays) {
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto date = kovra::calendar::egyptianDateOf(days[i]);
        years[i] = date.year;
        months[i] = date.month;
        mdays[i] = date.day;
    }
}

void dayNumbersOf(const std::vector<std::int64_t>& years, const std::vector<std::int64_t>& months,
                  const std::vector<std::int64_t>& mdays, std::int64_t* out) {
    for (std::size_t i = 0; i < years.size(); ++i) {
        out[i] = kovra::calendar::dayNumberOf(
            kovra::calendar::EgyptianDate{years[i], static_cast<int>(months[i]), static_cast<int>(mdays[i])});
    }
}

// With the checks to_jdn makes; false at a date that fails them.
bool checkedDayNumbersOf(const std::vector<std::int64_t>& years, const std::vector<std::int64_t>& months,
                         const std::vector<std::int64_t>& mdays, std::int64_t* out) {
    for (std::size_t i = 0; i < years.size(); ++i) {
        const std::int64_t month = months[i];
        const std::int64_t day = mdays[i];
        if (month < 1 || month > 13 || day < 1 || day > 31) return false;
        const auto found = kovra::calendar::dayNumberOfDate<kovra::calendar::EgyptianDate>(
            years[i], static_cast<int>(month), static_cast<int>(day));
        if (!found || *found < kovra::calendar::firstAcceptedDay || *found > kovra::calendar::lastAcceptedDay) return false;
        out[i] = *found;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::int64_t> pick(kovra::calendar::firstAcceptedDay, kovra::calendar::lastAcceptedDay);
    std::vector<std::int64_t> days(n), years(n), months(n), mdays(n), back(n), checked(n);
    for (auto& d : days) d = pick(random);
    // A new array of n days, as NumPy makes one for a result.
    const auto fresh = [n] {
        constexpr std::size_t page = std::size_t{1} << 21;
        const std::size_t bytes = (n * sizeof(std::int64_t) + page - 1) / page * page;
        auto* memory = static_cast<std::int64_t*>(std::aligned_alloc(page, bytes));
        if (memory == nullptr) std::exit(3);
        madvise(memory, bytes, MADV_HUGEPAGE);
        return std::unique_ptr<std::int64_t[], decltype(&std::free)>(memory, &std::free);
    };
    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
    double best[6] = {1e9, 1e9, 1e9, 1e9, 1e9, 1e9};
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        datesOf(days, years.data(), months.data(), mdays.data());
        const auto middle = std::chrono::steady_clock::now();
        dayNumbersOf(years, months, mdays, back.data());
        const auto end = std::chrono::steady_clock::now();
        if (!checkedDayNumbersOf(years, months, mdays, checked.data())) return 2;
        const auto last = std::chrono::steady_clock::now();
        best[0] = std::min(best[0], seconds(start, middle));
        best[1] = std::min(best[1], seconds(middle, end));
        best[2] = std::min(best[2], seconds(end, last));

        const auto freshStart = std::chrono::steady_clock::now();
        {
            auto y = fresh(), m = fresh(), d = fresh();
            datesOf(days, y.get(), m.get(), d.get());
            if (y[n / 2] != years[n / 2] || d[n - 1] != mdays[n - 1]) return 1;
        }
        const auto freshMiddle = std::chrono::steady_clock::now();
        {
            auto out = fresh();
            if (!checkedDayNumbersOf(years, months, mdays, out.get())) return 2;
            if (out[n / 2] != days[n / 2]) return 1;
        }
        const auto freshEnd = std::chrono::steady_clock::now();
        {
            auto out = fresh();
            dayNumbersOf(years, months, mdays, out.get());
            if (out[n / 2] != days[n / 2]) return 1;
        }
        const auto freshLast = std::chrono::steady_clock::now();
        best[3] = std::min(best[3], seconds(freshStart, freshMiddle));
        best[4] = std::min(best[4], seconds(freshMiddle, freshEnd));
        best[5] = std::min(best[5], seconds(freshEnd, freshLast));
    }
    if (back != days || checked != days) return 1;
    std::printf("%f %f %f %f %f %f\n", best[0], best[1], best[2], best[3], best[4], best[5]);
}
