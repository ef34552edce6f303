// Years of an era: the one home for a year as people write it, the years and
// days the program accepts, the days a date names in a year, the dialogue's rule for its two year answers, astronomical
// years, and the eras counted in Egyptian and Armenian years.
//
// Sources of the epochs: calendar/data/sources.md#the-epochs.
#pragma once

#include <cstdint>
#include <optional>

#include <array>
#include <cstddef>
#include <span>

#include "calendar/calendars.hpp"

namespace kovra::calendar {

// A year as people write it: a number counted in its era.
struct EraYear {
    std::int64_t number = 0;
    Era era = Era::AD;
    friend bool operator==(const EraYear&, const EraYear&) = default;
};

// ---------------------------------------------------------------------------
// Astronomical years: n A.D. is n, n B.C. is 1 - n (1 B.C. is 0).

template <class Int>
constexpr Int astronomicalYearOfNumber(Int number, bool beforeChrist) {
    return beforeChrist ? Int(1 - number) : number;
}
// The number of an astronomical year in its era, B.C. for year 0 and below: [1, ...).
template <class Int>
constexpr Int yearNumberOfAstronomical(Int year) {
    return year > 0 ? year : Int(1 - year);
}

// The astronomical year of a B.C. or A.D. year; other eras have none.
constexpr std::int64_t astronomicalYearOf(EraYear year) {  // year.era is BC or AD
    return astronomicalYearOfNumber(year.number, year.era == Era::BC);
}
constexpr EraYear eraYearOfAstronomical(std::int64_t year) {
    return {yearNumberOfAstronomical(year), year > 0 ? Era::AD : Era::BC};
}

// ---------------------------------------------------------------------------
// The accepted years, written once: 4299 B.C. to 2199 A.D. The dialogue takes
// a B.C. answer below 4300 and an A.D. answer below 2200, the same range
// written as the first numbers it refuses.

inline constexpr EraYear firstAcceptedYear{4299, Era::BC};
inline constexpr EraYear lastAcceptedYear{2199, Era::AD};
inline constexpr std::int64_t firstAcceptedAstronomicalYear = astronomicalYearOf(firstAcceptedYear);  // -4298
inline constexpr std::int64_t lastAcceptedAstronomicalYear = astronomicalYearOf(lastAcceptedYear);    // 2199
inline constexpr std::int64_t bcAnswerRefusedFrom = firstAcceptedYear.number + 1;  // 4300
inline constexpr std::int64_t adAnswerRefusedFrom = lastAcceptedYear.number + 1;   // 2200

constexpr bool isAcceptedJulianYear(std::int64_t astronomicalYear) {
    return astronomicalYear >= firstAcceptedAstronomicalYear && astronomicalYear <= lastAcceptedAstronomicalYear;
}

// The accepted days: Julian January 1 of the first accepted year to Julian
// December 31 of the last.
inline constexpr DayNumber firstAcceptedDay = dayNumberOf(JulianDate{firstAcceptedAstronomicalYear, 1, 1});
inline constexpr DayNumber lastAcceptedDay = dayNumberOf(JulianDate{lastAcceptedAstronomicalYear, 12, 31});
constexpr bool isAcceptedDay(DayNumber day) { return day >= firstAcceptedDay && day <= lastAcceptedDay; }

// ---------------------------------------------------------------------------
// The dialogue's two year answers. A positive A.D. answer names its own year;
// every other pair names the B.C. year B + A, so that a negative answer of
// either kind counts on into the A.D. years (B.C. -5 and A.D. -5 both mean
// 6 A.D.). The engine counts a year index, astronomical year + 4412 (index 1
// is 4412 B.C.). Written once for the engine's Reals and for plain integers.

inline constexpr int yearIndexOfYearZero = 4412;

template <class Number>
Number yearIndexOfAnswers(Number bcAnswer, Number adAnswer) {
    if (adAnswer > 0) return adAnswer + yearIndexOfYearZero;
    return (yearIndexOfYearZero + 1) - (bcAnswer + adAnswer);
}

// The astronomical year that a pair of answers names.
inline std::int64_t astronomicalYearOfAnswers(std::int64_t bcAnswer, std::int64_t adAnswer) {
    return yearIndexOfAnswers(bcAnswer, adAnswer) - yearIndexOfYearZero;
}

// The inverse: the answers that name a B.C. or A.D. year, the number in its
// own era's question and 0 in the other.
struct YearAnswers {
    std::int64_t bcAnswer = 0;
    std::int64_t adAnswer = 0;
    friend bool operator==(const YearAnswers&, const YearAnswers&) = default;
};
constexpr YearAnswers answersOf(EraYear year) {  // year.era is BC or AD
    return year.era == Era::AD ? YearAnswers{0, year.number} : YearAnswers{year.number, 0};
}

// ---------------------------------------------------------------------------
// The eras of the Egyptian, Alexandrian and Armenian years.

constexpr std::int64_t nabonassarYearOfPhilip(std::int64_t philipYear) {
    return philipYear + nabonassarYearOfPhilip1 - 1;
}
constexpr std::int64_t philipYearOfNabonassar(std::int64_t nabonassarYear) {
    return nabonassarYear - (nabonassarYearOfPhilip1 - 1);
}
// Results give a Philip year from the era's first year on.
constexpr std::optional<std::int64_t> philipYearOf(std::int64_t nabonassarYear) {
    if (nabonassarYear < nabonassarYearOfPhilip1) return std::nullopt;
    return philipYearOfNabonassar(nabonassarYear);
}

// The Egyptian civil year (its Nabonassar number) that a year of the era of
// Nabonassar or of Philip names; none for the other eras.
constexpr std::optional<std::int64_t> egyptianYearOf(EraYear year) {
    if (year.era == Era::Nabonassar) return year.number;
    if (year.era == Era::Philip) return nabonassarYearOfPhilip(year.number);
    return std::nullopt;
}

// The year of a date calendar's own count that a year of one of its eras
// names; none for an era of another calendar.
constexpr std::optional<std::int64_t> ownYearOf(CalendarId calendar, EraYear year) {
    for (const EraInfo& era : calendarInfo(calendar).eras) {
        if (era.era == year.era) return year.number + (era.yearOne - 1);
    }
    return std::nullopt;
}

// The first day of a year of any era: 1 January (Julian), 1 Thoth or
// 1 Navasard.
DayNumber firstDayOf(EraYear year);

// The days a date of a date calendar names in a year: for a year of one of
// its eras one day, or none where that year lacks the day; for a Julian year
// every day of that Julian year that bears the date, one or two for a
// wandering year (a date on January 1 of a leap year comes round again on
// December 31), none or one in a year with a sixth added day (the sixth day;
// the day that falls on December 31 before and January 1 after a Julian
// year). month and day form a date of the calendar's months.
struct DaysOfDate {
    std::array<DayNumber, 2> days{};
    std::size_t count = 0;
    std::span<const DayNumber> all() const { return {days.data(), count}; }
};
DaysOfDate daysOfDate(CalendarId calendar, EraYear year, int month, int day);

}  // namespace kovra::calendar
