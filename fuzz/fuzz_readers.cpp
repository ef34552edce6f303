// The readers of every date form on arbitrary fields: convert's MONTH DAY
// YEAR and a day named whole with its YEAR, egyptian's Julian or Gregorian
// YEAR MONTH DAY, a day number, an ISO date, and the years of thoth's
// --from and --to.
//
// The first byte chooses: its low three bits the reader, the next two the
// calendar of the dates (Egyptian, Alexandrian, Armenian). The rest are the
// fields, split at NUL bytes (missing ones are empty).
//
// - Every reading gives a value and no error, or an error and no value, which
//   shows as one line of printable ASCII.
// - A date question names days of the accepted range, and on each of them
//   the calendar's date is the question's month and day in the question's
//   year (its own era's, or the Julian year the day falls in); the dialogue's
//   engine and the day-number arithmetic find the same days. Written again
//   as "MONTH DAY YEAR" it reads as the same question.
// - A day question names an accepted day; its Julian, Gregorian or ISO date
//   written again reads as the same day, a day number is the digits' value,
//   and an ISO date's month and day are those the text wrote.
// - A year of thoth lies within the accepted years and reads again as itself.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/years.hpp"
#include "answers/conversions.hpp"
#include "reading/display_text.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_days.hpp"
#include "reading/question_reader.hpp"
#include "reading/year_reader.hpp"
#include "fuzz_check.hpp"

namespace {

using kovra::fuzz::require;
using namespace kovra::command;
using kovra::calendar::CalendarId;
using kovra::calendar::DayNumber;
using kovra::calendar::Era;

std::string_view input;  // the whole input, for the messages

template <class T>
void checkReading(const Reading<T>& reading) {
    require(reading.value.has_value() == reading.error.empty(), "a value or an error, never both or neither", input);
    // The user's bytes stand in it as typed; what reaches the reader is made safe.
    for (const char c : displayText(reading.error, false)) {
        const auto byte = static_cast<unsigned char>(c);
        require(byte >= 0x20 && byte < 0x7F, "an error shows as one line of printable ASCII", input);
    }
}

bool isAccepted(DayNumber day) { return kovra::calendar::isAcceptedDay(day); }

void checkDateQuestion(const DateQuestion& q, CalendarId calendar) {
    require(q.calendar == calendar, "the question keeps its calendar", input);
    const ConvertAnswer answer = answerDate(q);
    require(answer.dayCount >= 1, "a date question names a day", input);
    ConvertAnswer byDayNumbers;
    answerDateByDayNumbers(q, byDayNumbers);
    require(byDayNumbers.dayCount == answer.dayCount, "both routes find as many days", input);
    const bool julianYear = q.year.era == Era::BC || q.year.era == Era::AD;
    for (std::size_t i = 0; i < answer.dayCount; ++i) {
        const DayRecord& day = answer.days[i];
        require(byDayNumbers.days[i].dayNumber == day.dayNumber, "both routes find the same days", input);
        require(isAccepted(day.dayNumber), "every day of a question is an accepted one", input);
        // A night's days are its evening and its morning, the day after.
        const bool morning = q.night && i % 2 == 1;
        // Augustus's first years are wandering ones: the date asked is the civil year's.
        const bool wandering = q.emperor != nullptr && q.emperorYear <= q.emperor->wanderingYears;
        const int month = wandering ? day.egyptian.month : day.date.month;
        const int dayOfMonth = wandering ? day.egyptian.day : day.date.day;
        require(month == q.month && dayOfMonth == q.day + (morning ? 1 : 0), "the day bears the date asked", input);
        if (q.gregorianYear) {
            require(day.gregorian.year == kovra::calendar::astronomicalYearOf(q.year),
                    "the day lies in its Gregorian year", input);
        } else if (julianYear) {
            const std::int64_t year = kovra::calendar::astronomicalYearOf(q.year);
            // The morning after the last evening of a year lies in the next.
            require(day.julian.year == year || (morning && day.julian.year == year + 1),
                    "the day lies in its Julian year", input);
        } else if (morning || wandering) {
            // The morning of a year's last evening lies in the next year; a
            // wandering year's days may reach into the next fixed one.
            continue;
        } else {
            const std::int64_t year =
                q.year.era == Era::Philip ? kovra::calendar::nabonassarYearOfPhilip(q.year.number) : q.year.number;
            require(day.date.year == year, "the day lies in its year of the era", input);
        }
    }
    // An emperor's year begins in an Alexandrian year that may lie before
    // year 1 of the era, which no year of the era writes: its days were
    // checked above.
    if (q.emperor != nullptr) return;
    // Written again with plain numbers: a Canon year as the year of its era,
    // a Gregorian year with its word, a night as its two days.
    const std::string yearWritten =
        q.gregorianYear ? std::to_string(q.year.number) + " Gregorian" : yearText(q.year);
    const std::string dayWritten =
        q.night ? std::to_string(q.day) + "/" + std::to_string(q.day + 1) : std::to_string(q.day);
    const Reading<DateQuestion> again = readDateQuestion(calendar, std::to_string(q.month), dayWritten, yearWritten);
    DateQuestion plain = q;
    plain.canonReign = -1;
    require(again.value == plain, "a date question written again reads as itself", input);
}

void checkDayQuestion(const DayQuestion& q, CalendarId calendar) {
    require(q.calendar == calendar, "the question keeps its calendar", input);
    require(isAccepted(q.dayNumber), "a day question names an accepted day", input);
    const DayRecord day = answerDay(q);
    require(day.dayNumber == q.dayNumber, "the answer is of the day asked", input);
    // The Julian year with its sign, astronomical: "+0" is 1 B.C.
    const std::string julianYear = (day.julian.year < 0 ? "-" : "+") + std::to_string(std::abs(day.julian.year));
    const Reading<DayQuestion> julian = readCalendarDayQuestion(calendar, CalendarId::Julian, julianYear,
                                                                std::to_string(day.julian.month),
                                                                std::to_string(day.julian.day));
    require(julian.value == q, "the day's Julian date reads as that day", input);
    const std::string iso = isoDateText(day.gregorian.year, day.gregorian.month, day.gregorian.day);
    require(readIsoDayQuestion(calendar, iso).value == q, "the day's ISO date reads as that day", input);
    require(readDayNumberQuestion(calendar, std::to_string(q.dayNumber)).value == q,
            "the day's number reads as that day", input);
}

void checkIso(std::string_view text, const Reading<DayQuestion>& reading) {
    if (!reading.value) return;
    const std::string_view iso = trimmed(text);
    const DayRecord day = answerDay(*reading.value);
    const int month = (iso[iso.size() - 5] - '0') * 10 + (iso[iso.size() - 4] - '0');
    const int dayOfMonth = (iso[iso.size() - 2] - '0') * 10 + (iso[iso.size() - 1] - '0');
    require(day.gregorian.month == month && day.gregorian.day == dayOfMonth, "an ISO date is the day it writes",
            input);
}

void checkDayNumber(std::string_view text, const Reading<DayQuestion>& reading) {
    if (!reading.value) return;
    std::int64_t value = 0;
    std::string_view digits = trimmed(text);
    if (digits.starts_with('+')) digits.remove_prefix(1);  // a sign is allowed, and a minus is below every day
    for (const char c : digits) value = value * 10 + (c - '0');  // digits, and few: the day is accepted
    require(reading.value->dayNumber == value, "a day number is the digits' value", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    input = {reinterpret_cast<const char*>(data), size};
    std::vector<std::string_view> fields;
    const std::string_view rest = input.substr(1);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '\0') {
            fields.push_back(rest.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.resize(std::max<std::size_t>(fields.size(), 3));
    const CalendarId calendars[] = {CalendarId::Egyptian, CalendarId::Alexandrian, CalendarId::Armenian};
    const CalendarId calendar = calendars[((data[0] >> 3) & 3) % 3];
    switch ((data[0] & 7) % 6) {
    case 0: {
        const Reading<DateQuestion> r = readDateQuestion(calendar, fields[0], fields[1], fields[2]);
        checkReading(r);
        if (r.value) checkDateQuestion(*r.value, calendar);
        break;
    }
    case 1: {
        const Reading<DateQuestion> r = readWholeDayQuestion(calendar, fields[0], fields[1]);
        checkReading(r);
        if (r.value) checkDateQuestion(*r.value, calendar);
        break;
    }
    case 2: {
        const CalendarId kind = data[0] & 0x20 ? CalendarId::Gregorian : CalendarId::Julian;
        const Reading<DayQuestion> r = readCalendarDayQuestion(calendar, kind, fields[0], fields[1], fields[2]);
        checkReading(r);
        if (r.value) checkDayQuestion(*r.value, calendar);
        break;
    }
    case 3: {
        const Reading<DayQuestion> r = readDayNumberQuestion(calendar, fields[0]);
        checkReading(r);
        checkDayNumber(fields[0], r);
        if (r.value) checkDayQuestion(*r.value, calendar);
        break;
    }
    case 4: {
        const Reading<DayQuestion> r = readIsoDayQuestion(calendar, fields[0]);
        checkReading(r);
        checkIso(fields[0], r);
        if (r.value) checkDayQuestion(*r.value, calendar);
        break;
    }
    default: {
        const Reading<kovra::calendar::EraYear> r = readYearInRange(fields[0]);
        checkReading(r);
        if (r.value) {
            require(kovra::calendar::isAcceptedJulianYear(kovra::calendar::astronomicalYearOf(*r.value)),
                    "a year of thoth is an accepted one", input);
            require(readYearInRange(yearText(*r.value)).value == r.value, "a year written again reads as itself",
                    input);
        }
        break;
    }
    }
    return 0;
}
