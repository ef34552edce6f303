#include "reading/question_reader.hpp"

#include "calendar/emperors.hpp"
#include "calendar/gregorian.hpp"
#include "calendar/julian.hpp"
#include "calendar/month_names.hpp"
#include "reading/day_reader.hpp"
#include "reading/month_reader.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_days.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {

namespace {

using calendar::CalendarId;
using calendar::DayNumber;
using calendar::Era;

bool isAccepted(calendar::DayNumber day) { return calendar::isAcceptedDay(day); }

// Why an emperor's count has no day of the date: his first year begins
// after it, or the year lacks a sixth added day.
Reading<DateQuestion> noRegnalDay(const DateQuestion& question, std::string_view yearTextGiven) {
    const calendar::Emperor& e = *question.emperor;
    const calendar::RegnalDay found = calendar::dayOfRegnalDate(e, question.emperorYear, question.month, question.day);
    if (found.error == calendar::RegnalDateError::beforeFirstDay) {
        return Reading<DateQuestion>::failed(Fault{.kind = FaultKind::beforeAccession, .text = yearTextGiven,
                                                   .calendar = question.calendar, .month = question.month,
                                                   .extra = question.day, .emperor = &e});
    }
    const FaultKind kind = question.emperorYear <= e.wanderingYears ? FaultKind::noSixthInWanderingRegnalYear
                                                                    : FaultKind::noSixthInRegnalYear;
    return Reading<DateQuestion>::failed(Fault{.kind = kind, .text = yearTextGiven});
}

// The question, once it names a day and all its days are accepted ones.
Reading<DateQuestion> checkedDays(const DateQuestion& question, std::string_view yearTextGiven) {
    const QuestionDays days = daysOf(question);
    const bool eraYear = question.year.era != Era::BC && question.year.era != Era::AD;
    if (days.count == 0 && question.emperor != nullptr) return noRegnalDay(question, yearTextGiven);
    if (days.count == 0) {
        // Only the Alexandrian calendar has dates missing from a year: the
        // sixth added day from a year of its era or from a Julian year, and
        // 5 Tybi from the Julian year before a leap year, whose Alexandrian
        // years end on December 31 before it and begin on January 1 after.
        const calendar::EraYear julian = calendar::eraYearOfAstronomical(calendar::astronomicalYearOf(question.year));
        if (question.month != calendar::addedMonth) {
            return Reading<DateQuestion>::failed(Fault{.kind = FaultKind::dateBeforeJanuaryFirst,
                                                       .calendar = question.calendar, .month = question.month,
                                                       .extra = question.day, .year = julian});
        }
        if (eraYear) return Reading<DateQuestion>::failed(Fault{.kind = FaultKind::noSixthInEraYear, .text = yearTextGiven});
        return Reading<DateQuestion>::failed(Fault{.kind = FaultKind::noSixthInJulianYear, .year = julian});
    }
    for (const calendar::DayNumber day : days.all()) {
        if (!isAccepted(day)) {
            return Reading<DateQuestion>::failed(Fault{.kind = FaultKind::dateOutsideAcceptedDays, .text = yearTextGiven});
        }
    }
    return {question, {}};
}

// The question of a day and a year read.
Reading<DateQuestion> questionOf(CalendarId calendar, const MonthDay& day, bool night, std::string_view year) {
    const DateYearReading y = readDateYear(year, calendar);
    if (!y.year.value) return Reading<DateQuestion>::failedAs(y.year);
    DateQuestion question{calendar, day.month, day.day, *y.year.value};
    question.emperor = y.emperor;
    question.emperorYear = y.emperorYear;
    question.gregorianYear = y.gregorianYear;
    question.canonReign = y.canonReign;
    question.night = night;
    return checkedDays(question, trimmed(year));
}

}  // namespace

Reading<DateQuestion> readDateQuestion(CalendarId calendar, std::string_view month, std::string_view day,
                                       std::string_view year) {
    const Reading<int> m = readMonthOf(calendar, month);
    if (!m.value) return Reading<DateQuestion>::failedAs(m);
    const NightReading d = readNightOrDayOf(calendar, day, *m.value);
    if (!d.day.value) return Reading<DateQuestion>::failedAs(d.day);
    return questionOf(calendar, MonthDay{*m.value, *d.day.value}, d.night, year);
}

Reading<DateQuestion> readWholeDayQuestion(CalendarId calendar, std::string_view wholeDay, std::string_view year) {
    const WholeDayReading d = readWholeDay(calendar, wholeDay);
    if (!d.day.value) return Reading<DateQuestion>::failedAs(d.day);
    return questionOf(calendar, *d.day.value, d.night, year);
}

Reading<DayQuestion> readCalendarDayQuestion(CalendarId calendar, CalendarId kind, std::string_view year,
                                             std::string_view month, std::string_view day) {
    // The years are read wide (a Gregorian date of 4300 B.C. can still be one
    // of the accepted days); the day itself decides.
    const Reading<calendar::EraYear> y = readYearOfCalendar(year, kind);
    if (!y.value) return Reading<DayQuestion>::failedAs(y);
    const std::int64_t astronomical = calendar::astronomicalYearOf(*y.value);
    const bool farOutside = astronomical < calendar::firstAcceptedAstronomicalYear - 1 ||
                            astronomical > calendar::lastAcceptedAstronomicalYear + 1;
    const Reading<int> m = readCalendarMonth(month);
    if (!m.value) return Reading<DayQuestion>::failedAs(m);
    if (farOutside) {
        return Reading<DayQuestion>::failed(Fault{.kind = FaultKind::westernYearOutside, .calendar = kind, .year = *y.value});
    }
    const Reading<int> d = readCalendarDay(day, kind, *y.value, *m.value);
    if (!d.value) return Reading<DayQuestion>::failedAs(d);
    const DayNumber dayNumber = *calendar::dayNumberInCalendar(kind, astronomical, *m.value, *d.value);  // a real date
    if (!isAccepted(dayNumber)) {
        return Reading<DayQuestion>::failed(Fault{.kind = FaultKind::westernDateOutside, .calendar = kind, .extra = dayNumber});
    }
    return {DayQuestion{calendar, dayNumber}, {}};
}

Reading<DayQuestion> readDayNumberQuestion(CalendarId calendar, std::string_view text) {
    const std::string_view whole = trimmed(text);
    // A number with a sign ("+1772028", "-5", or U+2212 for the minus) is a
    // whole number too; a negative one lies before every accepted day.
    const Sign sign = signAt(whole);
    const std::string_view digits = whole.substr(sign.length);
    if (!isDigits(digits)) {
        return Reading<DayQuestion>::failed(Fault{.kind = FaultKind::notADayNumber, .text = text});
    }
    const std::optional<int> number = sign.negative ? std::nullopt : wholeNumberOf(digits);
    if (!number || !isAccepted(*number)) {
        std::string_view shown = digits;
        while (shown.size() > 1 && shown.front() == '0') shown.remove_prefix(1);
        const std::string_view minus = sign.negative && shown != "0" ? "-" : "";
        return Reading<DayQuestion>::failed(Fault{.kind = FaultKind::dayNumberOutside, .text = shown, .other = minus});
    }
    return {DayQuestion{calendar, *number}, {}};
}

std::string isoDateText(std::int64_t year, int month, int day) {
    std::string digits = std::to_string(year < 0 ? -year : year);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::string(year < 0 ? "-" : year > 9999 ? "+" : "") + digits + "-" + two(month) + "-" + two(day);
}

Reading<DayQuestion> readIsoDayQuestion(CalendarId calendar, std::string_view text) {
    const std::string_view iso = trimmed(text);
    const auto notADate = [text] { return Reading<DayQuestion>::failed(Fault{.kind = FaultKind::notAnIsoDate, .text = text}); };
    const Sign sign = signAt(iso);
    const std::size_t yearEnd = iso.find('-', sign.length);
    if (yearEnd == std::string_view::npos) return notADate();
    const std::string_view yearDigits = iso.substr(sign.length, yearEnd - sign.length);
    const std::string_view rest = iso.substr(yearEnd);
    if (!isDigits(yearDigits) || yearDigits.size() < 4 || (sign.length == 0 && yearDigits.size() != 4) || rest.size() != 6 ||
        rest[3] != '-' || !isDigits(rest.substr(1, 2)) || !isDigits(rest.substr(4, 2))) {
        return notADate();
    }
    const int month = *wholeNumberOf(rest.substr(1, 2));
    const int day = *wholeNumberOf(rest.substr(4, 2));
    if (month < 1 || month > 12) return notADate();
    const std::optional<int> number = wholeNumberOf(yearDigits);
    const auto outside = [text] { return Reading<DayQuestion>::failed(Fault{.kind = FaultKind::isoDateOutside, .text = text}); };
    if (!number) return outside();
    const std::int64_t year = sign.negative ? -std::int64_t{*number} : *number;
    const int last = calendar::gregorianMonthLength(year, month);
    if (day < 1 || day > last) {
        return Reading<DayQuestion>::failed(Fault{.kind = FaultKind::isoNoDay, .text = text, .month = month, .count = last});
    }
    const DayNumber dayNumber = calendar::dayNumberOf(calendar::GregorianDate{year, month, day});
    if (!isAccepted(dayNumber)) {
        return outside();
    }
    return {DayQuestion{calendar, dayNumber}, {}};
}

}  // namespace kovra::command
