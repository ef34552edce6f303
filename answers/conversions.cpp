#include "answers/conversions.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "calendar/calendar_engine.hpp"
#include "calendar/reigns.hpp"
#include "calendar/years.hpp"
#include "reading/question_days.hpp"

namespace kovra::command {

namespace {

using calendar::CalendarId;
using calendar::DayNumber;
using calendar::Era;

// The reign of each Nabonassar year of the Canon's span, by its place in the
// table, looked up once for each record of millions: [0, 907].
constexpr auto reignIndexOfYear = [] {
    std::array<std::uint8_t, calendar::lastCanonYear + 1> index{};
    for (std::size_t k = 0; k < std::size(calendar::canonOfKingsRows); ++k) {
        const calendar::Reign& reign = calendar::canonOfKingsRows[k];
        for (std::int64_t year = reign.firstYear; year <= reign.lastYear(); ++year) {
            index[static_cast<std::size_t>(year)] = static_cast<std::uint8_t>(k);
        }
    }
    return index;
}();

// The fields that follow from the day's Egyptian year, its date and its day
// number: its Philip year, its reign, the name of an added day, the
// proleptic mark.
void completeRecord(DayRecord& d) {
    d.philipYear = calendar::philipYearOf(d.egyptian.year);
    d.reign = {};
    d.emperors = emperorsOfDay(d.dayNumber);
    if (d.egyptian.year >= calendar::firstCanonYear && d.egyptian.year <= calendar::lastCanonYear) {
        const std::size_t k = reignIndexOfYear[static_cast<std::size_t>(d.egyptian.year)];
        d.reign = {static_cast<std::int16_t>(k), d.egyptian.year - calendar::canonOfKingsRows[k].firstYear + 1};
    }
    const calendar::CalendarInfo& info = calendar::calendarInfo(d.calendar);
    d.addedDayName = d.date.month == calendar::addedMonth && !info.addedDayNames.empty() ? d.date.day : 0;
    d.proleptic = info.prolepticBefore && d.dayNumber < *info.prolepticBefore;
}

// The days within a Julian or Gregorian year, or the day in a year of an era
// or of an emperor's count, that bear the date.
void datesOfQuestion(ConvertAnswer& answer) {
    const DateQuestion& q = answer.question;
    const calendar::DaysOfDate days = daysOf(q);
    for (const DayNumber day : days.all()) answer.days[answer.dayCount++] = dayRecordOf(q.calendar, day);
}

// A night's answer: each day found is the evening, and the next day its
// morning, after it.
void nightOf(ConvertAnswer& answer) {
    const std::size_t evenings = answer.dayCount;
    for (std::size_t k = evenings; k-- > 0;) {
        if (k != 0) answer.days[2 * k] = answer.days[k];
        answer.days[2 * k].night = NightPart::Evening;
        answer.days[2 * k + 1] = dayRecordOf(answer.question.calendar, answer.days[k].dayNumber + 1);
        answer.days[2 * k + 1].night = NightPart::Morning;
    }
    answer.dayCount = 2 * evenings;
}

// Whether the question's year is a Julian one, whose Egyptian dates are the dialogue's.
bool inJulianYear(const DateQuestion& q) {
    return (q.year.era == Era::BC || q.year.era == Era::AD) && !q.gregorianYear;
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
    completeRecord(first);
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
    day.night = NightPart::None;
    completeRecord(day);
    answer.dayCount = 1;
    if (ahead == 0 && leap) {
        answer.days[1] = dayRecordOf(CalendarId::Egyptian, first + calendar::wanderingYearDays);
        answer.dayCount = 2;
    }
}

}  // namespace

EmperorsOfDay emperorsOfDay(DayNumber day) {
    EmperorsOfDay result;
    // The table's days, from the first day of a count to the last of the
    // last year: most days of a batch lie outside them.
    static constexpr auto span = [] {
        calendar::DaySpan days{calendar::romanEmperors[0].firstDay, calendar::romanEmperors[0].firstDay};
        for (const calendar::Emperor& e : calendar::romanEmperors) {
            if (!e.counted()) continue;
            days.first = std::min(days.first, e.firstDay);
            days.last = std::max(days.last, calendar::thothOfYear(e, e.lastYear + 1) - 1);
        }
        return days;
    }();
    if (day < span.first || day > span.last) return result;
    for (const calendar::EmperorYear& year : calendar::emperorYearsOn(day)) {
        if (result.count == kMostEmperorsOfDay) break;  // none on any day of the table, as the tests show
        result.counts[result.count++] = {static_cast<std::uint8_t>(year.emperor - calendar::romanEmperors.data()),
                                         static_cast<std::int16_t>(year.year)};
    }
    return result;
}

DayRecord dayRecordOf(CalendarId id, DayNumber dayNumber) {
    DayRecord d;
    d.calendar = id;
    d.egyptian = calendar::egyptianDateOf(dayNumber);
    d.date = id == CalendarId::Egyptian ? CalendarDate{d.egyptian.year, d.egyptian.month, d.egyptian.day}
                                        : calendar::dateInCalendar(id, dayNumber);
    d.julian = calendar::julianDateOf(dayNumber);
    d.gregorian = calendar::gregorianDateOf(dayNumber);
    d.dayNumber = dayNumber;
    d.weekday = calendar::weekdayOf(dayNumber);
    completeRecord(d);
    return d;
}

// The documents' date of a Roman emperor's Canon year: the Canon's reigns
// from Augustus on are the emperors', whose years the documents count in
// the Alexandrian year.
DocumentsDate documentsDateOf(const DateQuestion& q) {
    static constexpr std::size_t firstRoman = [] {
        for (std::size_t k = 0; k < std::size(calendar::canonOfKingsRows); ++k) {
            if (calendar::canonOfKingsRows[k].name == "Augustus") return k;
        }
        return std::size(calendar::canonOfKingsRows);
    }();
    static_assert(firstRoman < std::size(calendar::canonOfKingsRows), "the Canon names Augustus");
    DocumentsDate documents;
    if (q.canonReign < 0 || static_cast<std::size_t>(q.canonReign) < firstRoman ||
        static_cast<std::size_t>(q.canonReign) >= std::size(calendar::canonOfKingsRows)) {
        return documents;
    }
    const calendar::Reign& reign = calendar::canonOfKingsRows[static_cast<std::size_t>(q.canonReign)];
    const std::int64_t regnal = q.year.number - reign.firstYear + 1;
    if (q.year.era != Era::Nabonassar || regnal < 1 || regnal > reign.years) return documents;
    // The first row of that name in the table's order is the emperor himself
    // (Gaius is Caligula before Avidius Cassius, Claudius before Claudius II);
    // looked up once for every reign.
    static const auto emperorOfReign = [] {
        std::array<const calendar::Emperor*, std::size(calendar::canonOfKingsRows)> rows{};
        for (std::size_t k = firstRoman; k < rows.size(); ++k) {
            const std::vector<const calendar::Emperor*> named = calendar::emperorsNamed(calendar::canonOfKingsRows[k].name);
            if (!named.empty()) rows[k] = named.front();
        }
        return rows;
    }();
    documents.emperor = emperorOfReign[static_cast<std::size_t>(q.canonReign)];
    if (documents.emperor == nullptr) return documents;
    documents.year = static_cast<int>(regnal);
    const calendar::RegnalDay day = calendar::dayOfRegnalDate(*documents.emperor, documents.year, q.month, q.day);
    documents.found = day.error == calendar::RegnalDateError::none;
    if (documents.found) documents.day = dayRecordOf(CalendarId::Alexandrian, day.day);
    return documents;
}

ConvertAnswer answerDate(const DateQuestion& question) {
    ConvertAnswer answer{question, {}, 0, {}};
    // The civil calendar's dates in a Julian year are the dialogue's.
    if (inJulianYear(question) && question.calendar == CalendarId::Egyptian) {
        egyptianDateInJulianYear(answer);
    } else {
        datesOfQuestion(answer);
    }
    if (question.night) nightOf(answer);
    if (question.canonReign >= 0) answer.documents = documentsDateOf(question);
    return answer;
}

void answerDateByDayNumbers(const DateQuestion& question, ConvertAnswer& answer) {
    answer.question = question;
    answer.dayCount = 0;
    // Written once: a record of the documents' date is large.
    if (question.canonReign >= 0) {
        answer.documents = documentsDateOf(question);
    } else {
        answer.documents = {};
    }
    if (inJulianYear(question) && question.calendar == CalendarId::Egyptian) {
        if (calendar::isValid(calendar::EgyptianDate{1, question.month, question.day})) {
            egyptianDateInJulianYearByDayNumbers(answer);
        } else {
            egyptianDateInJulianYear(answer);
        }
    } else {
        datesOfQuestion(answer);
    }
    if (question.night) nightOf(answer);
}

DayRecord answerDay(const DayQuestion& question) { return dayRecordOf(question.calendar, question.dayNumber); }

}  // namespace kovra::command
