// Every date of the Egyptian civil year, in order: the twelve months of 30
// days, then the five epagomenal days (month 13).
#pragma once

namespace kovra::test {

template <class Visit>
void forEveryEgyptianDate(Visit visit) {
    for (int month = 1; month <= 13; ++month) {
        for (int day = 1; day <= (month == 13 ? 5 : 30); ++day) visit(month, day);
    }
}

}  // namespace kovra::test
