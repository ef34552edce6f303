// The library's one way into the program's rooms: every call the public
// headers (include/kovra/) make into calendar, reading, answers and writing
// is in this file. Records are what the JSON writer writes, read back
// (library/json_tree.hpp), so that they carry every field it writes.
#include <algorithm>
#include <string>
#include <vector>

#include "calendar/calendars.hpp"
#include "calendar/emperors.hpp"
#include "calendar/years.hpp"
#include "answers/conversions.hpp"
#include "kovra/kovra.hpp"
#include "library/batch_lines.hpp"
#include "library/json_tree.hpp"
#include "reading/line_questions.hpp"
#include "reading/line_rules.hpp"
#include "reading/day_reader.hpp"
#include "reading/display_text.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_reader.hpp"
#include "reading/usual_line.hpp"
#include "reading/word_groups.hpp"
#include "reading/year_reader.hpp"
#include "writing/json_writer.hpp"
#include "writing/listings.hpp"
#include "writing/writers.hpp"

namespace kovra {

namespace {

using calendar::CalendarId;
using command::DateQuestion;
using command::OutputBuffer;
using command::Reading;
using library::noSuchDayError;
using library::readLineQuestion;

// The two enumerations name the same rows in the same order.
static_assert(calendarCount == calendar::calendarCount);
static_assert(static_cast<int>(Calendar::gregorian) == static_cast<int>(CalendarId::Gregorian));
static_assert(static_cast<int>(Calendar::ethiopian) == static_cast<int>(CalendarId::Ethiopian));

CalendarId idOf(Calendar calendar) { return static_cast<CalendarId>(calendar); }

// Years far enough outside the accepted ones that none of them holds an
// accepted day, and near enough that no calendar's arithmetic overflows.
constexpr std::int64_t kFarthestYear = 100000;

bool accepted(std::int64_t dayNumber) {
    return dayNumber >= calendar::firstAcceptedDay && dayNumber <= calendar::lastAcceptedDay;
}

// A date calendar for the readers; the others read no dates of their own.
CalendarId dateCalendarOf(const ReadOptions& options) {
    return isDateCalendar(options.calendar) ? idOf(options.calendar) : CalendarId::Egyptian;
}

// The part of a question a fault concerns, and its kind, by the fault's own
// kind: one case a kind, so that a new kind is classed before it compiles,
// whatever the build's warnings.
enum class Part : std::uint8_t { line, month, day, year, era, dayNumber, date };
struct FaultClass {
    ErrorKind kind;
    Part part;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr FaultClass classOf(command::FaultKind kind) {
    using enum command::FaultKind;
    constexpr ErrorKind unreadable = ErrorKind::unreadable, outOfRange = ErrorKind::outOfRange,
                        noSuchDay = ErrorKind::noSuchDay;
    switch (kind) {
    case none:
    case noDate:
    case convertWordCount:
    case convertWordsTooMany:
    case egyptianWordCount:
    case dayNumberWordCount:
    case isoDateWordCount: return {unreadable, Part::line};
    case notAMonthOf:
    case notAWesternMonth: return {unreadable, Part::month};
    case notADayOf:
    case notANightOf:
    case notAWesternDay: return {unreadable, Part::day};
    case sixthDayNotInYear: return {noSuchDay, Part::day};
    case notAWholeDay: return {unreadable, Part::date};
    // A name in the year's words that is no emperor's or reign, or several.
    case emperorsShared:
    case notAnEmperor:
    case notAnEmperorNorYear:
    case emperorUncounted:
    case canonInAnotherCalendar:
    case reignsShared:
    case notAReign:
    case notAReignNorYear:
    case notAYear:
    case yearZero:
    case signAndEra:
    case signAndWords:
    case secondEra: return {unreadable, Part::year};
    case emperorYearOutside:
    case beforeAccession:
    case gregorianYearOutside:
    case yearOutside:
    case yearTextOutside:
    case reignYearOutside:
    case eraYearZero:
    case eraYearOutside:
    case dateOutsideAcceptedDays:
    case westernYearTextOutside:
    case westernYearOutside: return {outOfRange, Part::year};
    case noSixthInWanderingRegnalYear:
    case noSixthInRegnalYear:
    case noSixthInEraYear: return {noSuchDay, Part::year};
    case notAJulianEra:
    case eraOfAnotherCalendar:
    case notAnEraOf:
    case notAnEraOfNorYear: return {unreadable, Part::era};
    case dateBeforeJanuaryFirst:
    case noSixthInJulianYear: return {noSuchDay, Part::date};
    case westernDateOutside: return {outOfRange, Part::date};
    case notADayNumber: return {unreadable, Part::dayNumber};
    case dayNumberOutside: return {outOfRange, Part::dayNumber};
    case notAnIsoDate: return {unreadable, Part::date};
    case isoDateOutside: return {outOfRange, Part::date};
    case isoNoDay: return {noSuchDay, Part::date};
    }
    return {unreadable, Part::date};
}
#pragma GCC diagnostic pop

// The error of a reading that failed, with the words of the part at fault
// as given.
template <typename T>
Error errorOf(Reading<T>&& reading, std::string_view month, std::string_view day, std::string_view year) {
    const FaultClass fault = classOf(reading.fault);
    Error error;
    error.kind = fault.kind;
    switch (fault.part) {
    case Part::line: error.field = "line"; break;
    case Part::month: error.field = "month", error.words = month; break;
    case Part::day: error.field = "day", error.words = day.empty() ? month : day; break;
    case Part::year: error.field = "year", error.words = year; break;
    case Part::era: error.field = "era", error.words = year; break;
    case Part::dayNumber: error.field = "day number", error.words = year; break;
    case Part::date: error.field = "date"; break;
    }
    // A number beyond the month's days or the year's months lies outside them.
    if (error.kind == ErrorKind::unreadable && (fault.part == Part::day || fault.part == Part::month) &&
        !error.words.empty() && std::all_of(error.words.begin(), error.words.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error.kind = ErrorKind::outOfRange;
    }
    error.message = command::displayText(reading.error, true);
    return error;
}

Question questionOf(const DateQuestion& q) {
    const calendar::EraOfCalendar era = calendar::eraInfo(q.year.era);
    return {static_cast<Calendar>(q.calendar), q.month, q.day, q.year.number,
            era.era != nullptr ? std::string(era.era->label) : std::string()};
}

std::optional<DateQuestion> dateQuestionOf(const Question& question) {
    if (!isDateCalendar(question.calendar)) return std::nullopt;
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        for (const calendar::EraInfo& era : info.eras) {
            if (era.label != question.era) continue;
            // An era of another calendar than the Julian one counts only its own calendar's years.
            if (info.id != CalendarId::Julian && info.id != idOf(question.calendar)) return std::nullopt;
            return DateQuestion{idOf(question.calendar), question.month, question.day, {question.year, era.era}};
        }
    }
    return std::nullopt;
}

Result<Question> resultOf(Reading<DateQuestion> reading, std::string_view month, std::string_view day,
                          std::string_view year) {
    if (!reading.value) return errorOf(std::move(reading), month, day, year);
    return questionOf(*reading.value);
}

// The records of an answer: the answer's own members but its days, then a day's.
std::vector<Record> recordsOf(const command::ConvertAnswer& answer) {
    OutputBuffer out;
    command::json::writeConvert(out, answer);
    std::optional<Value> tree = library::parseJson(out.view());
    std::vector<Record> records;
    if (!tree || tree->object() == nullptr) return records;
    Value::Object shared;
    const Value::List* days = nullptr;
    for (const Member& member : *tree->object()) {
        if (member.key == "dates") {
            days = member.value.list();
        } else {
            shared.push_back(member);
        }
    }
    if (days == nullptr) return records;
    for (const Value& day : *days) {
        Value::Object members = shared;
        if (const Value::Object* own = day.object()) members.insert(members.end(), own->begin(), own->end());
        records.emplace_back(std::move(members));
    }
    return records;
}

Record recordOf(const command::DayRecord& day) {
    OutputBuffer out;
    command::json::writeEgyptian(out, day);
    return library::parseJson(out.view()).value_or(Value());
}

Result<Record> dayResult(Reading<command::DayQuestion> reading, std::string_view year, std::string_view month,
                         std::string_view day) {
    if (!reading.value) return errorOf(std::move(reading), month, day, year);
    return recordOf(command::answerDay(*reading.value));
}

std::vector<std::string> namesOf(std::string_view list) {
    std::vector<std::string> names;
    for (const std::string_view name : calendar::namesIn(list)) names.emplace_back(name);
    return names;
}

}  // namespace

// --- calendars ---------------------------------------------------------------------

std::string_view calendarName(Calendar calendar) noexcept { return calendar::calendarInfo(idOf(calendar)).name; }

std::optional<Calendar> calendarNamed(std::string_view name) noexcept {
    if (name == "coptic") return Calendar::alexandrian;
    const std::optional<CalendarId> id = calendar::calendarNamed(name);
    if (!id) return std::nullopt;
    return static_cast<Calendar>(*id);
}

bool isDateCalendar(Calendar calendar) noexcept { return calendar::isDateCalendar(idOf(calendar)); }

std::int64_t firstDay() noexcept { return calendar::firstAcceptedDay; }
std::int64_t lastDay() noexcept { return calendar::lastAcceptedDay; }

std::optional<std::int64_t> toDayNumber(Calendar calendar, std::int64_t year, int month, int day) noexcept {
    if (year < -kFarthestYear || year > kFarthestYear) return std::nullopt;
    const std::optional<calendar::DayNumber> found = calendar::dayNumberInCalendar(idOf(calendar), year, month, day);
    if (!found || !accepted(*found)) return std::nullopt;
    return *found;
}

std::optional<Date> fromDayNumber(Calendar calendar, std::int64_t dayNumber) noexcept {
    if (!accepted(dayNumber)) return std::nullopt;
    const calendar::CalendarDate date = calendar::dateInCalendar(idOf(calendar), dayNumber);
    return Date{date.year, date.month, date.day};
}

// The loops over a calendar's row as a constant, so that its arithmetic is
// put in place in the loop.
std::size_t toDayNumbers(Calendar calendar, std::span<const std::int64_t> years, std::span<const std::int64_t> months,
                         std::span<const std::int64_t> days, std::span<std::int64_t> out) noexcept {
    const std::size_t n = std::min({years.size(), months.size(), days.size(), out.size()});
    return calendar::withCalendar(idOf(calendar), [&](auto id) -> std::size_t {
        constexpr auto dayNumberOf = calendar::calendarInfo(id.value).dayNumberOf;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t year = years[i];
            const std::int64_t month = months[i];
            const std::int64_t day = days[i];
            if (year < -kFarthestYear || year > kFarthestYear || month < 1 || month > 13 || day < 1 || day > 31) {
                return i;
            }
            const std::optional<calendar::DayNumber> found =
                dayNumberOf(year, static_cast<int>(month), static_cast<int>(day));
            if (!found || !accepted(*found)) return i;
            out[i] = *found;
        }
        return n;
    });
}

// The wandering year's days (Egyptian, Armenian) a block at a time: the
// block's days checked first, then dated knowing that they are accepted
// days, so that the year's 32-bit arithmetic for the days near its epoch is
// the only one left (see wanderingDateOf) and the loop, with no way out,
// dates several days at a time. A block holding a day outside them is dated
// day by day up to that day. The other calendars' 64-bit arithmetic is
// faster day by day, each day checked as it comes.
constexpr std::size_t kBlockDays = 512;

// The wandering years: thirteen months, and no year with a sixth added day.
constexpr bool datedByBlocks(CalendarId id) {
    return calendar::calendarInfo(id).monthCount == 13 && calendar::calendarInfo(id).hasSixthAddedDay == nullptr;
}

std::size_t fromDayNumbers(Calendar calendar, std::span<const std::int64_t> dayNumbers, std::span<std::int64_t> years,
                           std::span<std::int64_t> months, std::span<std::int64_t> days) noexcept {
    const std::size_t n = std::min({dayNumbers.size(), years.size(), months.size(), days.size()});
    return calendar::withCalendar(idOf(calendar), [&](auto id) -> std::size_t {
        constexpr auto dateOf = calendar::calendarInfo(id.value).dateOf;
        if constexpr (!datedByBlocks(id.value)) {
            for (std::size_t i = 0; i < n; ++i) {
                if (!accepted(dayNumbers[i])) return i;
                const calendar::CalendarDate date = dateOf(dayNumbers[i]);
                years[i] = date.year;
                months[i] = date.month;
                days[i] = date.day;
            }
            return n;
        }
        for (std::size_t start = 0; start < n; start += kBlockDays) {
            const std::size_t end = std::min(n, start + kBlockDays);
            bool all = true;
            for (std::size_t i = start; i < end; ++i) all &= accepted(dayNumbers[i]);
            if (!all) {
                for (std::size_t i = start;; ++i) {
                    if (!accepted(dayNumbers[i])) return i;
                    const calendar::CalendarDate date = dateOf(dayNumbers[i]);
                    years[i] = date.year;
                    months[i] = date.month;
                    days[i] = date.day;
                }
            }
            for (std::size_t i = start; i < end; ++i) {
                const std::int64_t dayNumber = dayNumbers[i];
                if (!accepted(dayNumber)) __builtin_unreachable();  // checked above
                const calendar::CalendarDate date = dateOf(dayNumber);
                years[i] = date.year;
                months[i] = date.month;
                days[i] = date.day;
            }
        }
        return n;
    });
}

// --- dates -------------------------------------------------------------------------

Result<Question> read(std::string_view month, std::string_view day, std::string_view year,
                      const ReadOptions& options) {
    const CalendarId calendar = dateCalendarOf(options);
    if (day.empty()) return resultOf(command::readWholeDayQuestion(calendar, month, year), month, day, year);
    return resultOf(command::readDateQuestion(calendar, month, day, year), month, day, year);
}

Result<Question> readLine(std::string_view line, const ReadOptions& options) {
    unsigned char control = 0;
    const command::LineFault fault = command::lineFaultOf(line, control);
    if (fault != command::LineFault::None) {
        return Error{ErrorKind::unreadable, "line", std::string(line), command::lineFaultText(fault, control)};
    }
    return resultOf(readLineQuestion(dateCalendarOf(options), line), {}, {}, {});
}

Result<std::vector<Record>> answer(const Question& question) {
    const std::optional<DateQuestion> asked = dateQuestionOf(question);
    if (!asked) {
        return Error{ErrorKind::unreadable, "era", question.era,
                     "era '" + question.era + "' is not an era of the " + std::string(calendarName(question.calendar)) +
                         " calendar or of the Julian one"};
    }
    // The reader's bounds, checked again for a question made by hand.
    const int month = asked->month;
    const int day = asked->day;
    if (month < 1 || month > calendar::addedMonth || day < 1 || day > calendar::mostDaysIn(asked->calendar, month)) {
        return noSuchDayError();
    }
    const calendar::EraYear year = asked->year;
    const bool julianYear = year.era == calendar::Era::AD || year.era == calendar::Era::BC;
    if (year.number < 1 || year.number > kFarthestYear ||
        (julianYear && !calendar::isAcceptedJulianYear(calendar::astronomicalYearOf(year)))) {
        return Error{ErrorKind::outOfRange, "year", std::to_string(year.number), "the year lies outside the accepted years"};
    }
    const command::ConvertAnswer answered = command::answerDate(*asked);
    if (answered.dayCount == 0) return noSuchDayError();
    for (const command::DayRecord& d : answered.dates()) {
        if (!accepted(d.dayNumber)) return Error{ErrorKind::outOfRange, "year", std::to_string(question.year),
                                                 "the date lies outside the accepted days"};
    }
    return recordsOf(answered);
}

Result<std::vector<Record>> convert(std::string_view month, std::string_view day, std::string_view year,
                                    const ReadOptions& options) {
    const Result<Question> question = read(month, day, year, options);
    if (!question) return question.error();
    return answer(*question);
}

Result<Record> egyptianDate(Calendar given, std::string_view year, std::string_view month, std::string_view day,
                            const ReadOptions& options) {
    if (given != Calendar::julian && given != Calendar::gregorian) {
        return Error{ErrorKind::unreadable, "calendar", std::string(calendarName(given)),
                     "the date given is a Julian or a Gregorian one"};
    }
    return dayResult(command::readCalendarDayQuestion(dateCalendarOf(options), idOf(given), year, month, day), year,
                     month, day);
}

Result<Record> egyptianDateOfDayNumber(std::int64_t dayNumber, const ReadOptions& options) {
    const std::string text = std::to_string(dayNumber);
    return dayResult(command::readDayNumberQuestion(dateCalendarOf(options), text), text, {}, {});
}

Result<Record> egyptianDateOfIso(std::string_view iso, const ReadOptions& options) {
    Reading<command::DayQuestion> reading = command::readIsoDayQuestion(dateCalendarOf(options), iso);
    if (!reading.value) {
        Error error = errorOf(std::move(reading), {}, {}, iso);
        error.field = "date";
        error.words = iso;
        return error;
    }
    return recordOf(command::answerDay(*reading.value));
}

std::string convertManyCsv(const std::vector<std::string_view>& lines, const ReadOptions& options) {
    const command::Writer writer{.format = command::Format::Csv, .calendar = dateCalendarOf(options), .batch = true,
                                 .documents = true};
    OutputBuffer out;
    writer.header(out);
    library::answerLines(
        lines, writer.calendar,
        [&](std::uint64_t number, const command::ConvertAnswer& answer) { writer.convert(out, number, answer); },
        [&](std::uint64_t number, const std::string& error) { writer.error(out, number, error); });
    return std::string(out.view());
}

// --- tables ------------------------------------------------------------------------

std::vector<Record> reigns() {
    OutputBuffer out;
    command::writeReigns(out, command::Format::Json);
    return library::parseJsonLines(out.view());
}

Result<std::vector<Record>> thoth(std::int64_t fromYear, std::int64_t toYear) {
    if (!calendar::isAcceptedJulianYear(fromYear) || !calendar::isAcceptedJulianYear(toYear) || fromYear > toYear) {
        const std::int64_t wrong = calendar::isAcceptedJulianYear(fromYear) ? toYear : fromYear;
        return Error{ErrorKind::outOfRange, "year", std::to_string(wrong),
                     fromYear > toYear && calendar::isAcceptedJulianYear(wrong)
                         ? "the year --from comes after the year --to"
                         : "year " + std::to_string(wrong) + " lies outside the accepted years, -4298 to 2199"};
    }
    OutputBuffer out;
    command::writeFirstDaysOfThoth(out, command::Format::Json, CalendarId::Egyptian, fromYear, toYear);
    return library::parseJsonLines(out.view());
}

std::vector<Record> months(Calendar calendar) {
    OutputBuffer out;
    command::writeMonthNames(out, command::Format::Json, isDateCalendar(calendar) ? idOf(calendar) : CalendarId::Egyptian);
    return library::parseJsonLines(out.view());
}

std::vector<Emperor> emperors() {
    std::vector<Emperor> rows;
    for (const calendar::Emperor& e : calendar::romanEmperors) {
        rows.push_back({e.order, std::string(e.name), namesOf(e.aliases), namesOf(e.ambiguousNames), e.firstYear,
                        e.firstDay, e.lastYear, e.wanderingYears, std::string(e.countOf), std::string(e.parallelWith),
                        std::string(e.uncertain)});
    }
    return rows;
}

std::string_view version() noexcept { return KOVRA_VERSION; }

}  // namespace kovra
