// The Julian dates of a few dates as papyri write them, and one that is no date.
#include <iostream>
#include <kovra/kovra.hpp>

int main() {
    const char* dates[][3] = {
        {"Tybi", "17", "year 9 of Ptolemy III"},
        {"Thoth", "1", "139 AD"},
        {"Tybi", "40", "139 AD"},
    };
    for (const auto& [month, day, year] : dates) {
        const auto days = kovra::convert(month, day, year);
        if (!days) {
            std::cout << kovra::errorKindName(days.error().kind) << ' ' << days.error().field << ": "
                      << days.error().message << '\n';
            continue;
        }
        for (const kovra::Record& record : *days) {
            std::cout << record["julianDayNumber"].number()[0] << ' ' << record.at({"julian", "monthName"}).text()[0]
                      << ' ' << record.at({"julian", "day"}).number()[0] << ", "
                      << record.at({"julian", "year"}).number()[0] << ' ' << record.at({"julian", "era"}).text()[0]
                      << '\n';
        }
    }
    const auto date = kovra::fromDayNumber(kovra::Calendar::egyptian, 1772028);
    std::cout << "JDN 1772028: Egyptian " << date->year << '/' << date->month << '/' << date->day << '\n';
}
