// The Ethiopian calendar: the Alexandrian fixed year (twelve months of 30
// days, five added days and a sixth in every year that leaves 3 when divided
// by 4) with another epoch and its own names. Its years are counted in the
// era of the Incarnation, Amete Mihret: 1 Meskerem of year 1 is Julian
// 29 August A.D. 8, JDN 1724221, as Calendrical Calculations defines it
// (ethiopic-epoch = fixed-from-julian(August 29, 8 C.E.)); and in the era of
// the World, Amete Alem, 5500 years more
// (calendar/data/sources.md#the-ethiopian-calendar).
//
// The same days as the Alexandrian year's months and added days, so that it
// is proleptic before the same first sixth added day.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "calendar/alexandrian.hpp"
#include "calendar/julian.hpp"
#include "calendar/names.hpp"

namespace kovra::calendar {

inline constexpr DayNumber firstMeskeremOfIncarnation = dayNumberOf(JulianDate{8, 8, 29});
inline constexpr std::int64_t ameteAlemOfAmeteMihret1 = 5501;  // Amete Alem = Amete Mihret + 5500

struct EthiopianDate {
    std::int64_t year = 0;  // Amete Mihret; 0, -1, ... before year 1
    int month = 0;          // [1, 13], 13 for the added days (Pagume)
    int day = 0;            // [1, 30], [1, 6] in month 13
    friend bool operator==(const EthiopianDate&, const EthiopianDate&) = default;
};

// The Alexandrian year of the same days: the epochs lie a whole number of
// four-year cycles apart, so that the sixth added days fall alike.
inline constexpr std::int64_t alexandrianYearOfEthiopian0 =
    (firstMeskeremOfIncarnation - firstThothOfDiocletian) / 1461 * 4;  // -276
static_assert(firstThothOfDiocletian + alexandrianYearOfEthiopian0 / 4 * 1461 == firstMeskeremOfIncarnation);

constexpr AlexandrianDate sameDayAlexandrian(const EthiopianDate& date) {
    return {date.year + alexandrianYearOfEthiopian0, date.month, date.day};
}
constexpr bool hasSixthEthiopianAddedDay(std::int64_t year) {
    return hasSixthAddedDay(year + alexandrianYearOfEthiopian0);
}
constexpr bool isValid(const EthiopianDate& date) { return isValid(sameDayAlexandrian(date)); }
constexpr DayNumber dayNumberOf(const EthiopianDate& date) { return dayNumberOf(sameDayAlexandrian(date)); }
constexpr EthiopianDate ethiopianDateOf(DayNumber dayNumber) {
    const AlexandrianDate date = alexandrianDateOf(dayNumber);
    return {date.year - alexandrianYearOfEthiopian0, date.month, date.day};
}

// The months in the usual Latin letters, in the transliteration of Ge'ez and
// in the Ge'ez script, month 13 the added days (sources: the same section).
inline constexpr std::array<std::string_view, 13> ethiopianMonthName = {
    "Meskerem", "Tikimt", "Hidar", "Tahsas", "Tir", "Yekatit", "Megabit",
    "Miyazya", "Ginbot", "Sene", "Hamle", "Nehase", "Pagume",
};
inline constexpr std::array<std::string_view, 13> ethiopianTransliteration = {
    "Mäskäräm", "Ṭəqəmt", "Ḫədar", "Taḫśaś", "Ṭərr", "Yäkatit", "Mägabit",
    "Miyazya", "Gənbot", "Säne", "Ḥamle", "Nähase", "Ṗagʷəmen",
};
inline constexpr std::array<std::string_view, 13> ethiopianGeezName = {
    "መስከረም", "ጥቅምት", "ኅዳር", "ታኅሣሥ", "ጥር", "የካቲት", "መጋቢት",
    "ሚያዝያ", "ግንቦት", "ሰኔ", "ሐምሌ", "ነሐሴ", "ጳጐሜን",
};

// A month by its number or any of its names; Ge'ez has no case, and its
// letters are compared as they are written.
inline std::optional<int> ethiopianMonthOfName(std::string_view text) {
    static const FoldedMonthNames names({ethiopianMonthName, ethiopianTransliteration, ethiopianGeezName});
    return names.monthOf(text);
}
inline std::vector<AcceptedName> acceptedEthiopianMonthNames() {
    return namesIn({ethiopianMonthName, ethiopianTransliteration, ethiopianGeezName});
}

}  // namespace kovra::calendar
