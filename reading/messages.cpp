// The English sentences of the readers' faults, all in one place; each names
// the text it concerns as the user gave it (reading/display_text.hpp).
#include <span>
#include <string>

#include "calendar/gregorian.hpp"
#include "calendar/month_names.hpp"
#include "reading/question_reader.hpp"
#include "reading/display_text.hpp"
#include "reading/faults.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_days.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {

namespace {

std::string wordCount(std::int64_t count) { return std::to_string(count) + (count == 1 ? " word" : " words"); }

std::string monthTitleOf(calendar::CalendarId calendar, int month) {
    return std::string(calendar::calendarInfo(calendar).nameColumns[0].names[static_cast<std::size_t>(month - 1)]);
}

// "the days from -4299-11-28 to 2200-01-14"
std::string isoRange() {
    const calendar::GregorianDate earliest = calendar::gregorianDateOf(calendar::firstAcceptedDay);
    const calendar::GregorianDate latest = calendar::gregorianDateOf(calendar::lastAcceptedDay);
    return "the days from " + isoDateText(earliest.year, earliest.month, earliest.day) + " to " +
           isoDateText(latest.year, latest.month, latest.day);
}

// "; the nearest is Hadrian", "; the nearest are A, B": the rulers a name
// comes near, or nothing where it comes near none.
template <class Ruler>
std::string nearestOnes(std::span<const Ruler* const> rulers) {
    std::string text;
    for (std::size_t i = 0; i < rulers.size(); ++i) {
        text += i == 0 ? (rulers.size() == 1 ? "; the nearest is " : "; the nearest are ") : ", ";
        text += rulers[i]->name;
    }
    return text;
}

// "9999999999 A.D.", "-9999999999": a year of more than 9 digits as its
// messages show it, its sign shortened with its digits.
std::string longYearText(const Fault& f) {
    if (!f.other.empty()) return shortenedText(std::string(f.other) + std::string(f.text));
    return shortenedText(f.text) + " " + std::string(calendar::eraInfo(f.era).era->title);
}

std::string throughLast(std::int64_t last) { return "(1 to " + std::to_string(last) + ")"; }

}  // namespace

std::string messageOf(const Fault& f) {
    const std::string quoted = quotedText(f.text);
    switch (f.kind) {
    case FaultKind::none: return {};
    case FaultKind::noDate: return "the line holds no date";
    case FaultKind::convertWordCount: return "expected MONTH DAY YEAR, found " + wordCount(f.count);
    case FaultKind::convertWordsTooMany:
        return "expected MONTH DAY YEAR, found " + wordCount(f.count) + ": " +
               (f.extra == 1 ? std::string("one word") : wordCount(f.extra)) + " too many";
    case FaultKind::egyptianWordCount: return "expected YEAR MONTH DAY, found " + wordCount(f.count);
    case FaultKind::dayNumberWordCount: return "expected one day number, found " + wordCount(f.count);
    case FaultKind::isoDateWordCount: return "expected one ISO date, found " + wordCount(f.count);
    case FaultKind::notAMonthOf:
        return "month " + quoted + " is not 1 to 13" + std::string(calendar::calendarInfo(f.calendar).monthExamples);
    case FaultKind::notAWesternMonth: return "month " + quoted + " is not 1 to 12 or a month name such as July";
    case FaultKind::notADayOf:
        return "day " + quoted + " is not a day of " + monthTitleOf(f.calendar, f.month) + " " + throughLast(f.count);
    case FaultKind::notANightOf:
        return "night " + quoted + " is not a night between two days of " + monthTitleOf(f.calendar, f.month) +
               ", such as 1/2 " + throughLast(f.count);
    case FaultKind::notAWesternDay:
        return "day " + quoted + " is not a day of " + std::string(calendar::calendarInfo(f.calendar).title) + " " +
               std::string(julianMonthName[static_cast<std::size_t>(f.month - 1)]) + " " + yearText(f.year) + " " +
               throughLast(f.count);
    case FaultKind::sixthDayNotInYear:
        return "day " + quoted + " is no day of the " + std::string(calendarTitle(f.calendar)) +
               " year: the wandering year has five added days, and the Alexandrian year a sixth "
               "(--calendar=alexandrian)";
    case FaultKind::notAWholeDay:
        return "date " + quoted + " is not a day such as " + std::string(calendar::calendarInfo(f.calendar).dayExamples);
    case FaultKind::emperorsShared: {
        std::string message = quotedText(trimmed(f.text)) + " names " + std::to_string(f.emperors.size()) +
                              " emperors of Roman Egypt: ";
        for (std::size_t i = 0; i < f.emperors.size(); ++i) {
            if (i > 0) message += ", ";
            message += f.emperors[i]->name;
            message += " (years " + std::to_string(f.emperors[i]->firstYear) + " to " +
                       std::to_string(f.emperors[i]->lastYear) + ")";
        }
        return message;
    }
    case FaultKind::notAnEmperor:
    case FaultKind::notAnEmperorNorYear:
        return quotedText(trimmed(f.text)) + " is not an emperor of Roman Egypt" + nearestOnes(f.emperors) +
               "; 'kovra reigns --calendar=alexandrian' lists them all";
    case FaultKind::emperorYearOutside: {
        const std::string name(f.emperor->name);
        return "year " + quoted + " of " + name + " lies outside " + name + "'s years " +
               std::to_string(f.emperor->firstYear) + " to " + std::to_string(f.emperor->lastYear) +
               " in the documents of Roman Egypt";
    }
    case FaultKind::emperorUncounted:
        return std::string(f.emperor->name) + " has no count of regnal years in the documents of Roman Egypt";
    case FaultKind::beforeAccession:
        return std::to_string(f.extra) + " " + monthTitleOf(f.calendar, f.month) + " of " + quoted + " falls before " +
               dateText(calendar::CalendarId::Julian, f.emperor->firstDay) + ", the first day of " +
               std::string(f.emperor->name) + "'s count";
    case FaultKind::noSixthInWanderingRegnalYear:
        return "year " + quoted + " has no sixth added day: it is a wandering year of five added days";
    case FaultKind::noSixthInRegnalYear:
        return "year " + quoted +
               " has no sixth added day: only an Alexandrian year that ends before a Julian leap year has one";
    case FaultKind::gregorianYearOutside:
        return "year " + shortenedText(f.text) + " Gregorian lies outside the days from " +
               acceptedDaysText(calendar::CalendarId::Gregorian);
    case FaultKind::notAYear: return "year " + quoted + " is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC";
    case FaultKind::yearZero: return "year " + quoted + " is no year: 1 B.C. is followed by 1 A.D.";
    case FaultKind::signAndEra:
    case FaultKind::signAndWords:
        return "year " + quoted +
               " has a sign and an era: a year with a sign is astronomical, as ISO 8601 counts (-746 is 747 B.C.), "
               "and takes no era";
    case FaultKind::secondEra: return "year " + quoted + " has a second era, " + quotedText(f.other);
    case FaultKind::notAJulianEra: return "era " + quoted + " is not AD, A.D., CE, C.E., BC, B.C., BCE or B.C.E.";
    case FaultKind::yearOutside:
        return "year " + yearText(f.year) + " lies outside " + yearText(calendar::firstAcceptedYear) + " to " +
               yearText(calendar::lastAcceptedYear);
    case FaultKind::yearTextOutside:
        return "year " + longYearText(f) + " lies outside " + yearText(calendar::firstAcceptedYear) + " to " +
               yearText(calendar::lastAcceptedYear);
    case FaultKind::canonInAnotherCalendar:
        return "the Canon of Kings counts Egyptian years, not years of the " + std::string(calendarTitle(f.calendar)) +
               " calendar";
    case FaultKind::reignsShared: {
        std::string message = quotedText(trimmed(f.text)) + " names " + std::to_string(f.reigns.size()) +
                              " reigns of the Canon: ";
        for (std::size_t i = 0; i < f.reigns.size(); ++i) {
            if (i > 0) message += ", ";
            message += f.reigns[i]->name;
            message += " (Nabonassar " + std::to_string(f.reigns[i]->firstYear) + " to " +
                       std::to_string(f.reigns[i]->lastYear()) + ")";
        }
        return message;
    }
    case FaultKind::reignYearOutside:
        return "year " + quoted + " of " + std::string(f.reign->name) + " lies outside its " +
               std::to_string(f.reign->years) + (f.reign->years == 1 ? " year" : " years") + " in the Canon";
    case FaultKind::eraOfAnotherCalendar:
        return "era " + quoted + " counts years of the " + std::string(calendarTitle(calendar::calendarOfEra(f.era))) +
               " calendar, not of the " + std::string(calendarTitle(f.calendar)) + " one";
    case FaultKind::eraYearZero: return "year " + quoted + " is none of its era, which begins with year 1";
    case FaultKind::eraYearOutside:
        return "year " + shortenedText(f.text) + " " + std::string(calendar::eraInfo(f.era).era->title) +
               " lies outside the days from " + acceptedDaysText(calendar::CalendarId::Julian);
    case FaultKind::notAnEraOf:
    case FaultKind::notAnEraOfNorYear:
        return quotedText(trimmed(f.text)) + " is not an era of the " + std::string(calendarTitle(f.calendar)) +
               " calendar, such as " + std::string(calendar::calendarInfo(f.calendar).eraYearExample);
    case FaultKind::notAReign:
    case FaultKind::notAReignNorYear:
        return quotedText(trimmed(f.text)) + " is not a reign of the Canon of Kings" + nearestOnes(f.reigns) +
               "; 'kovra reigns' lists them all";
    case FaultKind::dateBeforeJanuaryFirst:
        return std::to_string(f.extra) + " " + monthTitleOf(f.calendar, f.month) + " falls in no day of " +
               yearText(f.year) + ", the Julian year before a leap year: it falls on January 1 of the next year";
    case FaultKind::noSixthInEraYear:
        return "year " + quoted + " has no sixth added day: only a year that leaves 3 when divided by 4 has one";
    case FaultKind::noSixthInJulianYear:
        return "the sixth added day falls in no day of " + yearText(f.year) +
               ": it falls on Julian August 29 of a year before a Julian leap year";
    case FaultKind::dateOutsideAcceptedDays:
        return "the date in year " + quoted + " lies outside the days from " +
               acceptedDaysText(calendar::CalendarId::Julian);
    case FaultKind::westernYearTextOutside:
        return "year " + longYearText(f) + " lies outside " + acceptedDaysText(f.calendar);
    case FaultKind::westernYearOutside: return "year " + yearText(f.year) + " lies outside " + acceptedDaysText(f.calendar);
    case FaultKind::westernDateOutside:
        return dateText(f.calendar, static_cast<calendar::DayNumber>(f.extra)) + " lies outside the days from " +
               acceptedDaysText(f.calendar);
    case FaultKind::notADayNumber: return "day number " + quoted + " is not a whole number such as 1772028";
    case FaultKind::dayNumberOutside:
        return "day number " + shortenedText(std::string(f.other) + std::string(f.text)) + " lies outside " + std::to_string(calendar::firstAcceptedDay) +
               " to " + std::to_string(calendar::lastAcceptedDay) + ", the days from " +
               acceptedDaysText(calendar::CalendarId::Julian);
    case FaultKind::notAnIsoDate: return "ISO date " + quoted + " is not a date such as 2000-01-01 or -0746-02-18";
    case FaultKind::isoDateOutside: return "ISO date " + quoted + " lies outside " + isoRange();
    case FaultKind::isoNoDay:
        return "ISO date " + quoted + " is no day: " + std::string(julianMonthName[static_cast<std::size_t>(f.month - 1)]) +
               " has " + std::to_string(f.count) + " days in that year";
    }
    return {};
}

}  // namespace kovra::command
