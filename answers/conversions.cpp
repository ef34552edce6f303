#include "answers/conversions.hpp"

#include <array>
#include <cstdint>

#include "calendar/calendar_engine.hpp"

namespace kovra::command {

namespace {

using calendar::CalendarId;
using calendar::DayNumber;
using calendar::Era;

CalendarDate dateIn(CalendarId id, DayNumber dayNumber) {
    switch (id) {
    case CalendarId::Alexandrian: {
        const calendar::AlexandrianDate date = calendar::alexandrianDateOf(dayNumber);
        return {date.year, date.month, date.day};
    }
    case CalendarId::Armenian: {
        const calendar::ArmenianDate date = calendar::armenianDateOf(dayNumber);
        return {date.year, date.month, date.day};
    }
    default: {
        const calendar::EgyptianDate date = calendar::egyptianDateOf(dayNumber);
        return {date.year, date.month, date.day};
    }
    }
}

// The day of a date of the calendar in a year of its own era; none for a
// sixth added day that the year lacks.
std::optional<DayNumber> dayNumberIn(CalendarId id, std::int64_t year, int month, int day) {
    switch (id) {
    case CalendarId::Alexandrian: {
        const calendar::AlexandrianDate date{year, month, day};
        if (!calendar::isValid(date)) return std::nullopt;
        return calendar::dayNumberOf(date);
    }
    case CalendarId::Armenian: {
        const calendar::ArmenianDate date{year, month, day};
        if (!calendar::isValid(date)) return std::nullopt;
        return calendar::dayNumberOf(date);
    }
    default: {
        const calendar::EgyptianDate date{year, month, day};
        if (!calendar::isValid(date)) return std::nullopt;
        return calendar::dayNumberOf(date);
    }
    }
}

// The year of the calendar's own era that a question's era year names.
std::optional<std::int64_t> ownYearOf(CalendarId id, calendar::EraYear year) {
    if (id == CalendarId::Egyptian) return calendar::egyptianYearOf(year);
    if (year.era == calendar::calendarInfo(id).era) return year.number;
    return std::nullopt;
}

// The days within a Julian year that bear the date: those of the calendar's
// years that begin in the year before, in the year itself and in the year
// after, which are all that can reach into it.
void datesInJulianYear(ConvertAnswer& answer) {
    const DateQuestion& q = answer.question;
    const std::int64_t year = calendar::astronomicalYearOf(q.year);
    const DayNumber first = calendar::dayNumberOf(calendar::JulianDate{year, 1, 1});
    const DayNumber end = calendar::dayNumberOf(calendar::JulianDate{year + 1, 1, 1});
    const std::int64_t ownYear = dateIn(q.calendar, first).year;
    for (std::int64_t own = ownYear - 1; own <= ownYear + 1 && answer.dayCount < answer.days.size(); ++own) {
        const std::optional<DayNumber> day = dayNumberIn(q.calendar, own, q.month, q.day);
        if (day && *day >= first && *day < end) answer.days[answer.dayCount++] = dayRecordOf(q.calendar, *day);
    }
}

// Through the dialogue's engine: an Egyptian date in a Julian year.
void egyptianDateInJulianYear(ConvertAnswer& answer) {
    const DateQuestion& q = answer.question;
    // The dialogue's answers for this year: the year in its own era's
    // question, 0 in the other; a fresh engine counts from 0 as after a reset.
    const calendar::YearAnswers answers = calendar::answersOf(q.year);
    const EraLabel era = q.year.era == Era::AD ? EraLabel::AD : EraLabel::BC;
    EstimatedYear estimated;
    estimated.bcAnswer = static_cast<int>(answers.bcAnswer);
    estimated.adAnswer = static_cast<int>(answers.adAnswer);
    CalendarEngine engine;
    engine.resetLeapDayCount();
    const ConversionResult result =
        engine.convertDate({q.month, q.day}, estimated, static_cast<int>(q.year.number), era);

    // Within the accepted years every value is a small whole number, exact in
    // a Real. The record is filled where it is returned: a copy of one made
    // aside reads back as wide words what was just stored in narrow ones.
    answer.dayCount = 1;
    DayRecord& first = answer.days[0];
    first.calendar = CalendarId::Egyptian;
    first.dayNumber = static_cast<DayNumber>(engine.julianDayNumber());
    first.egyptian = calendar::egyptianDateOf(first.dayNumber);
    first.date = {first.egyptian.year, first.egyptian.month, first.egyptian.day};
    first.julian = {calendar::astronomicalYearOf(q.year), static_cast<int>(result.julian.month),
                    static_cast<int>(result.julian.day)};
    first.gregorian = {calendar::astronomicalYearOfNumber(static_cast<std::int64_t>(result.gregorian.gregorianYearNumber),
                                                          result.gregorian.era == EraLabel::BC),
                       static_cast<int>(result.gregorian.month), static_cast<int>(result.gregorian.day)};
    first.weekday = calendar::weekdayOf(first.dayNumber);

    // The engine takes the first day of the year that bears the date; in a
    // leap year January 1 and December 31 bear the same one.
    const bool januaryFirst = first.julian.month == 1 && first.julian.day == 1;
    if (januaryFirst && calendar::isJulianLeapYear(first.julian.year)) {
        answer.days[1] = dayRecordOf(CalendarId::Egyptian, first.dayNumber + calendar::wanderingYearDays);
        answer.dayCount = 2;
    }
}

// The Julian month and day of each day of a common and of a leap year,
// counted from January 1: [0, 365].
struct MonthDay {
    std::uint8_t month;  // [1, 12]
    std::uint8_t day;    // [1, 31]
};
constexpr auto monthDayOfYear = [] {
    std::array<std::array<MonthDay, 366>, 2> table{};
    for (std::size_t leap = 0; leap < 2; ++leap) {
        std::size_t k = 0;
        for (int month = 1; month <= 12; ++month) {
            const int length = calendar::julianMonthLength(leap == 1 ? 4 : 1, month);
            for (int day = 1; day <= length; ++day) {
                table[leap][k++] = {static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
            }
        }
    }
    return table;
}();

// An Egyptian date in a Julian year by the day numbers: the year's 365 or
// 366 days hold the date once, and a second time on December 31 of a leap
// year when it falls on January 1.
void egyptianDateInJulianYearByDayNumbers(ConvertAnswer& answer) {
    const DateQuestion& q = answer.question;
    const std::int64_t year = calendar::astronomicalYearOf(q.year);
    const DayNumber first = calendar::dayNumberOf(calendar::JulianDate{year, 1, 1});
    const calendar::EgyptianDate firstDate = calendar::egyptianDateOf(first);
    const int firstOfYear = (firstDate.month - 1) * calendar::monthDays + firstDate.day - 1;  // [0, 364]
    const int wanted = (q.month - 1) * calendar::monthDays + q.day - 1;                      // [0, 364]
    const int ahead = (wanted - firstOfYear + calendar::wanderingYearDays) % calendar::wanderingYearDays;
    const bool leap = calendar::isJulianLeapYear(year);
    const MonthDay julian = monthDayOfYear[leap ? 1 : 0][static_cast<std::size_t>(ahead)];
    DayRecord& day = answer.days[0];
    day.calendar = CalendarId::Egyptian;
    day.dayNumber = first + ahead;
    day.egyptian = {firstDate.year + (firstOfYear + ahead >= calendar::wanderingYearDays ? 1 : 0), q.month, q.day};
    day.date = {day.egyptian.year, day.egyptian.month, day.egyptian.day};
    day.julian = {year, julian.month, julian.day};
    day.gregorian = calendar::gregorianDateOf(day.dayNumber);
    day.weekday = calendar::weekdayOf(day.dayNumber);
    answer.dayCount = 1;
    if (ahead == 0 && leap) {
        answer.days[1] = dayRecordOf(CalendarId::Egyptian, first + calendar::wanderingYearDays);
        answer.dayCount = 2;
    }
}

}  // namespace

DayRecord dayRecordOf(CalendarId id, DayNumber dayNumber) {
    return {id,
            dateIn(id, dayNumber),
            calendar::egyptianDateOf(dayNumber),
            calendar::julianDateOf(dayNumber),
            calendar::gregorianDateOf(dayNumber),
            dayNumber,
            calendar::weekdayOf(dayNumber)};
}

ConvertAnswer answerDate(const DateQuestion& question) {
    ConvertAnswer answer{question, {}, 0};
    const bool julianYear = question.year.era == Era::BC || question.year.era == Era::AD;
    if (julianYear) {
        if (question.calendar == CalendarId::Egyptian) {
            egyptianDateInJulianYear(answer);
        } else {
            datesInJulianYear(answer);
        }
        return answer;
    }
    const std::optional<std::int64_t> own = ownYearOf(question.calendar, question.year);
    if (!own) return answer;
    const std::optional<DayNumber> day = dayNumberIn(question.calendar, *own, question.month, question.day);
    if (day) {
        answer.days[0] = dayRecordOf(question.calendar, *day);
        answer.dayCount = 1;
    }
    return answer;
}

void answerDateByDayNumbers(const DateQuestion& question, ConvertAnswer& answer) {
    answer.question = question;
    answer.dayCount = 0;
    const bool julianYear = question.year.era == Era::BC || question.year.era == Era::AD;
    if (julianYear && question.calendar == CalendarId::Egyptian &&
        calendar::isValid(calendar::EgyptianDate{1, question.month, question.day})) {
        egyptianDateInJulianYearByDayNumbers(answer);
    } else {
        answer = answerDate(question);
    }
}

DayRecord answerDay(const DayQuestion& question) { return dayRecordOf(question.calendar, question.dayNumber); }

}  // namespace kovra::command
