// The English sentences of the readers' faults, all in one place; each names
// the text it concerns as the user gave it (reading/display_text.hpp).
#include <string>

#include "calendar/month_names.hpp"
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
    case FaultKind::gregorianYearNone: return "year " + quoted + " is no year: 1 B.C. is followed by 1 A.D.";
    case FaultKind::gregorianYearOutside:
        return "year " + shortenedText(f.text) + " Gregorian lies outside the days from " +
               acceptedDaysText(calendar::CalendarId::Gregorian);
    }
    return {};
}

}  // namespace kovra::command
