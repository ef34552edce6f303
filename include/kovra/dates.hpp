// Reading a date in the forms the command reads, and answering it with the
// records the command writes.
//
//   const auto question = kovra::read("Tybi", "17", "year 9 of Ptolemy III");
//   if (!question) std::cerr << question.error().message << '\n';
//   for (const kovra::Record& day : kovra::answer(*question).value())
//       std::cout << day.at({"julian", "year"}).number() << '\n';
//
// The forms are the command's (kovra --help, README "Date forms"): a month
// by name, number or season ("II Peret"); a day, or a day named whole in the
// month's place ("17 Tybi", "Epag. 3"); a year of the Julian calendar
// ("238 BC", "-237"), of an era ("510 NE", "1740 A.M."), or of a reign of
// the Canon of Kings ("year 9 of Ptolemy III").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/calendars.hpp"
#include "kovra/export.hpp"
#include "kovra/record.hpp"
#include "kovra/result.hpp"

namespace kovra {

struct ReadOptions {
    // The calendar of the date read (convert) or given (egyptianDate):
    // egyptian, alexandrian, armenian or ethiopian.
    Calendar calendar = Calendar::egyptian;
};

// A date of a calendar in a year of an era: what a reading gives and an
// answer takes. A Julian year asks for every day of that Julian year that
// bears the date; a year of the calendar's own era (or a regnal year, read
// as its Nabonassar year) for one day.
struct Question {
    Calendar calendar = Calendar::egyptian;
    int month = 0;  // [1, 13]
    int day = 0;    // [1, 30]; [1, 6] in month 13
    std::int64_t year = 0;  // the year's number in its era, [1, ...)
    std::string era;        // "A.D.", "B.C.", "Nabonassar", "Philip", "Diocletian", "Armenian", "Amete Mihret", "Amete Alem"
    friend bool operator==(const Question&, const Question&) = default;
};

// convert's MONTH DAY YEAR. An empty `day` takes `month` as a day named
// whole: read("17 Tybi", "", "139 AD"). Errors: the first faulty field, in
// the order month, day, year.
KOVRA_API Result<Question> read(std::string_view month, std::string_view day, std::string_view year,
                                const ReadOptions& options = {});
// A whole line, as convert --batch reads one: "17 Tybi year 9 of Ptolemy III".
KOVRA_API Result<Question> readLine(std::string_view line, const ReadOptions& options = {});

// The days that bear a question's date, each as its record: one, or two for
// a date of the wandering year on 1 January of a Julian leap year (it comes
// again on 31 December). An error of kind noSuchDay where none does.
KOVRA_API Result<std::vector<Record>> answer(const Question& question);
// read, then answer.
KOVRA_API Result<std::vector<Record>> convert(std::string_view month, std::string_view day, std::string_view year,
                                              const ReadOptions& options = {});

// egyptian's question: the date, in options.calendar, of a Julian or
// Gregorian date (`given`), its YEAR as the command reads it ("139 AD", "-746").
KOVRA_API Result<Record> egyptianDate(Calendar given, std::string_view year, std::string_view month,
                                      std::string_view day, const ReadOptions& options = {});
// Of a Julian Day Number, and of an ISO 8601 date ("0139-07-19").
KOVRA_API Result<Record> egyptianDateOfDayNumber(std::int64_t dayNumber, const ReadOptions& options = {});
KOVRA_API Result<Record> egyptianDateOfIso(std::string_view iso, const ReadOptions& options = {});

// convert --batch --format=csv over the lines: the CSV header, then a row for
// each day of each line (a bad line a row with its error in the last
// column), CR LF line ends. Blank lines and comments ("#...") give no row.
KOVRA_API std::string convertManyCsv(const std::vector<std::string_view>& lines, const ReadOptions& options = {});

}  // namespace kovra
