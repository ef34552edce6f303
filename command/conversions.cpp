#include "command/conversions.hpp"

#include "calendar/calendar_engine.hpp"

namespace kovra::command {

DayRecord dayRecordOf(DayNumber dayNumber) {
    return {egyptianDayOf(dayNumber), calendarDayOf(CalendarKind::Julian, dayNumber),
            calendarDayOf(CalendarKind::Gregorian, dayNumber), dayNumber, weekdayOf(dayNumber)};
}

ConvertAnswer answerConvert(const ConvertQuestion& question) {
    // The dialogue's answers for this year: the year in its own era's
    // question, 0 in the other; a fresh engine counts from 0 as after a reset.
    EstimatedYear answers;
    (question.year.era == EraLabel::AD ? answers.adAnswer : answers.bcAnswer) = question.year.number;
    CalendarEngine engine;
    engine.resetLeapDayCount();
    const ConversionResult result =
        engine.convertDate({question.month, question.day}, answers, question.year.number, question.year.era);

    // Within the accepted years every value is a small whole number, exact in
    // a Real. The record is filled where it is returned: a copy of one made
    // aside reads back as wide words what was just stored in narrow ones.
    ConvertAnswer answer{question, {}, 1};
    DayRecord& first = answer.days[0];
    first.dayNumber = static_cast<DayNumber>(engine.julianDayNumber());
    first.egyptian = egyptianDayOf(first.dayNumber);
    first.julian = {astronomicalYearOf(question.year), static_cast<int>(result.julian.month),
                    static_cast<int>(result.julian.day)};
    first.gregorian = {astronomicalYearOf({static_cast<int>(result.gregorian.gregorianYearNumber),
                                           result.gregorian.era}),
                       static_cast<int>(result.gregorian.month), static_cast<int>(result.gregorian.day)};
    first.weekday = weekdayOf(first.dayNumber);

    // The engine takes the first day of the year that bears the date; in a
    // leap year January 1 and December 31 bear the same one.
    const bool januaryFirst = first.julian.month == 1 && first.julian.day == 1;
    if (januaryFirst && isLeapYear(CalendarKind::Julian, first.julian.year)) {
        answer.days[1] = dayRecordOf(first.dayNumber + egyptianYearLength);
        answer.dayCount = 2;
    }
    return answer;
}

DayRecord answerEgyptian(const EgyptianQuestion& question) {
    return dayRecordOf(dayNumberOf(question.calendar,
                                   {astronomicalYearOf(question.year), question.month, question.day}));
}

}  // namespace kovra::command
