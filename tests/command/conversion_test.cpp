// Both questions over their whole domain: every Egyptian date in every
// accepted year through the dialogue's engine, checked against the day-number
// arithmetic and the oracle, and turned back from its Julian and from its
// Gregorian date; the Alexandrian and Armenian dates of every year, and the
// era years, against first principles.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calendar/emperors.hpp"
#include "calendar/reigns.hpp"
#include "answers/conversions.hpp"
#include "reading/question_reader.hpp"
#include "writing/writers.hpp"
#include "support/egyptian_oracle.hpp"
#include "support/emulation.hpp"
#include "support/every_egyptian_date.hpp"

namespace kovra::command {
namespace {

using calendar::CalendarId;
using calendar::Era;
using calendar::EraYear;

bool sameDay(const calendar::GregorianDate& date, const oracle::CalendarDate& expected) {
    return date.year == expected.year && date.month == expected.month && date.day == expected.day;
}

TEST(Conversions, EveryDateOfEveryYearBothWaysInBothCalendars) {
    long conversions = 0;
    long twoDays = 0;
    long leapYears = 0;
    // A stride of 7 still meets every year of the four-year leap cycle.
    const int stride = kovra::test::emulatorStride(7, "years converted both ways");
    long years = 0;
    for (std::int64_t year = calendar::firstAcceptedAstronomicalYear; year <= calendar::lastAcceptedAstronomicalYear;
         year += stride) {
        ++years;
        if (calendar::isJulianLeapYear(year)) ++leapYears;
        kovra::test::forEveryEgyptianDate([&](int month, int day) {
            const ConvertAnswer answer =
                answerDate({CalendarId::Egyptian, month, day, calendar::eraYearOfAstronomical(year)});
            const DayRecord& first = answer.days[0];
            ++conversions;

            // The engine's Julian date, read by the day-number arithmetic,
            // is the day the engine numbered; that day bears the Egyptian
            // date, and the oracle finds the same first day in the year.
            ASSERT_EQ(first.julian.year, year);
            ASSERT_EQ(calendar::dayNumberOf(first.julian), first.dayNumber) << month << " " << day << " " << year;
            ASSERT_EQ(first.gregorian, calendar::gregorianDateOf(first.dayNumber));
            const oracle::EgyptianDate expected = oracle::egyptianDateIn(month, day, year);
            ASSERT_EQ(first.dayNumber, expected.dayNumber);
            ASSERT_TRUE(sameDay(first.gregorian, expected.gregorian));
            ASSERT_EQ(first.weekday, calendar::weekdayOf(first.dayNumber));

            // A second day exactly for January 1 of a leap year: December 31.
            const bool januaryFirstOfLeapYear =
                first.julian.month == 1 && first.julian.day == 1 && calendar::isJulianLeapYear(year);
            ASSERT_EQ(answer.dayCount, januaryFirstOfLeapYear ? 2u : 1u);
            if (januaryFirstOfLeapYear) {
                ++twoDays;
                ASSERT_EQ(answer.days[1].julian, (calendar::JulianDate{year, 12, 31}));
                ASSERT_EQ(answer.days[1].egyptian.year, first.egyptian.year + 1);
            }

            for (const DayRecord& found : answer.dates()) {
                ASSERT_EQ(found.egyptian.month, month);
                ASSERT_EQ(found.egyptian.day, day);
                ASSERT_EQ(found.date.year, found.egyptian.year);
                // And back: egyptian(convert(M, D, Y)) gives M and D, from
                // either calendar's date of that day as its words are read.
                for (const calendar::CalendarId kind : {calendar::CalendarId::Julian, calendar::CalendarId::Gregorian}) {
                    const std::int64_t year = kind == calendar::CalendarId::Julian ? found.julian.year : found.gregorian.year;
                    const int dateMonth = kind == calendar::CalendarId::Julian ? found.julian.month : found.gregorian.month;
                    const int dateDay = kind == calendar::CalendarId::Julian ? found.julian.day : found.gregorian.day;
                    const Reading<DayQuestion> question = readCalendarDayQuestion(
                        CalendarId::Egyptian, kind,
                        std::to_string(calendar::yearNumberOfAstronomical(year)) + (year > 0 ? "AD" : "BC"),
                        std::to_string(dateMonth), std::to_string(dateDay));
                    ASSERT_TRUE(question.value) << question.error;
                    const DayRecord again = answerDay(*question.value);
                    ASSERT_EQ(again.egyptian, found.egyptian);
                    ASSERT_EQ(again.dayNumber, found.dayNumber);
                    ASSERT_EQ(again.julian, found.julian);
                    ASSERT_EQ(again.gregorian, found.gregorian);
                }
            }
        });
    }
    EXPECT_EQ(conversions, years * 365);
    // One date of the 365 falls on January 1 in each leap year.
    EXPECT_EQ(twoDays, leapYears);
    if (stride == 1) {
        EXPECT_EQ(years, 6498);
        EXPECT_EQ(leapYears, 1624);
    }
}

// The batch's day-number route writes, in every format, the very bytes of
// the dialogue's engine, on every Egyptian date of every accepted Julian year.
TEST(Conversions, TheBatchRouteWritesTheEnginesAnswers) {
    const int stride = kovra::test::emulatorStride(7, "years of the batch route");
    const Writer writers[] = {{Format::Text, CalendarId::Egyptian, true},
                              {Format::Csv, CalendarId::Egyptian, true},
                              {Format::Json, CalendarId::Egyptian, true}};
    OutputBuffer engine;
    OutputBuffer batch;
    long compared = 0;
    for (std::int64_t year = calendar::firstAcceptedAstronomicalYear; year <= calendar::lastAcceptedAstronomicalYear;
         year += stride) {
        kovra::test::forEveryEgyptianDate([&](int month, int day) {
            // The date, and the night that it is the evening of ("29/30").
            for (const bool night : {false, true}) {
                if (night && day == calendar::mostDaysIn(CalendarId::Egyptian, month)) continue;
                DateQuestion question{CalendarId::Egyptian, month, day, calendar::eraYearOfAstronomical(year)};
                question.night = night;
                const ConvertAnswer expected = answerDate(question);
                ConvertAnswer found;
                answerDateByDayNumbers(question, found);
                ASSERT_EQ(found.dayCount, expected.dayCount) << month << " " << day << " " << year << " " << night;
                engine.clear();
                batch.clear();
                for (const Writer& writer : writers) {
                    writer.convert(engine, 1, expected);
                    writer.convert(batch, 1, found);
                }
                ASSERT_EQ(batch.view(), engine.view()) << month << " " << day << " " << year << " " << night;
                if (!night) ++compared;
            }
        });
    }
    if (stride == 1) {
        EXPECT_EQ(compared, 6498L * 365);
    }
}

TEST(Conversions, TheFixedCorrespondences) {
    // 1 Thoth of Egyptian year 887 in 139 A.D.
    const ConvertAnswer thoth = answerDate({CalendarId::Egyptian, 1, 1, {139, Era::AD}});
    ASSERT_EQ(thoth.dayCount, 1u);
    EXPECT_EQ(thoth.days[0].julian, (calendar::JulianDate{139, 7, 20}));
    EXPECT_EQ(thoth.days[0].gregorian, (calendar::GregorianDate{139, 7, 19}));
    EXPECT_EQ(thoth.days[0].dayNumber, 1772028);
    EXPECT_EQ(thoth.days[0].egyptian.year, 887);
    // 1 Thoth of year 1 of the era, and the engine's base correspondence in 4299 B.C.
    const ConvertAnswer epoch = answerDate({CalendarId::Egyptian, 1, 1, {747, Era::BC}});
    EXPECT_EQ(epoch.days[0].dayNumber, calendar::firstThothOfNabonassar);
    EXPECT_EQ(epoch.days[0].julian, (calendar::JulianDate{-746, 2, 26}));
    const ConvertAnswer anchor = answerDate({CalendarId::Egyptian, 6, 2, {4299, Era::BC}});
    EXPECT_EQ(anchor.days[0].julian, (calendar::JulianDate{-4298, 1, 1}));
    EXPECT_EQ(anchor.dayCount, 1u);  // 4299 B.C. is a common year
}

// The dates the sources print, each given in a regnal year (as its
// Nabonassar year) and, where the era's own year differs, in Philip's era.
TEST(Conversions, ThePublishedDatesOfTheReigns) {
    struct Case {
        std::string_view reign;
        std::int64_t regnalYear;
        int month, day;
        calendar::JulianDate julian;
    };
    const Case cases[] = {
        {"Ptolemy III", 9, 5, 17, {-237, 3, 7}},   // the Canopus decree, 17 Tybi: 7 March 238 B.C.
        {"Ptolemy I", 1, 1, 1, {-304, 11, 7}},     // 7 November 305 B.C.
        {"Ptolemy II", 1, 1, 1, {-284, 11, 2}},    // 2 November 285 B.C.
        {"Ptolemy III", 1, 1, 1, {-246, 10, 24}},  // 24 October 247 B.C.
    };
    for (const Case& c : cases) {
        const std::vector<const calendar::Reign*> reigns = calendar::reignsNamed(c.reign);
        ASSERT_EQ(reigns.size(), 1u) << c.reign;
        const std::optional<std::int64_t> nabonassar = calendar::nabonassarYearOf(*reigns[0], c.regnalYear);
        ASSERT_TRUE(nabonassar);
        const ConvertAnswer byNabonassar = answerDate({CalendarId::Egyptian, c.month, c.day, {*nabonassar, Era::Nabonassar}});
        ASSERT_EQ(byNabonassar.dayCount, 1u);
        EXPECT_EQ(byNabonassar.days[0].julian, c.julian) << c.reign;
        const ConvertAnswer byPhilip = answerDate(
            {CalendarId::Egyptian, c.month, c.day, {calendar::philipYearOfNabonassar(*nabonassar), Era::Philip}});
        EXPECT_EQ(byPhilip.days[0].dayNumber, byNabonassar.days[0].dayNumber);
        // And the Julian year gives the same day.
        const ConvertAnswer byJulian =
            answerDate({CalendarId::Egyptian, c.month, c.day, calendar::eraYearOfAstronomical(c.julian.year)});
        EXPECT_EQ(byJulian.days[0].dayNumber, byNabonassar.days[0].dayNumber);
    }
}

// Every date of every Nabonassar year whose days lie in the accepted range:
// 365 days a year from the era's first day, by counting alone.
// Every day from a year before Augustus's first to a year after the table's
// last: the record carries every count the day has, none left out for want
// of room, in the table's order, and none outside the table's days.
TEST(Conversions, EveryDayCarriesItsEmperorsYears) {
    const calendar::DayNumber first = calendar::dayNumberOf(calendar::JulianDate{-30, 1, 1});
    const calendar::DayNumber last = calendar::dayNumberOf(calendar::JulianDate{306, 12, 31});
    std::size_t most = 0;
    long counted = 0;
    for (calendar::DayNumber day = first; day <= last; ++day) {
        const calendar::EmperorYears expected = calendar::emperorYearsOn(day);
        const DayRecord record = dayRecordOf(CalendarId::Alexandrian, day);
        most = std::max(most, expected.size());
        ASSERT_EQ(record.emperors.count, expected.size()) << "day " << day;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(&record.emperors.emperor(k), expected[k].emperor) << "day " << day;
            ASSERT_EQ(record.emperors.counts[k].year, expected[k].year) << "day " << day;
        }
        counted += record.emperors.empty() ? 0 : 1;
        ASSERT_EQ(dayRecordOf(CalendarId::Egyptian, day).emperors.count, record.emperors.count);
    }
    EXPECT_EQ(most, kMostEmperorsOfDay) << "the CSV's pairs of columns are as many as a day's counts";
    EXPECT_GT(counted, 120000);  // 30 B.C. to A.D. 305: about 334 years of days
}

// A Roman emperor's year read in the Canon's count: the answer is the
// wandering year's, and says, in text (one-shot and batch) and JSON, that
// the documents count in the Alexandrian year, with their date. Phaophi 12
// of Hadrian's year 3: Canon September 4, documents October 9, A.D. 118.
std::int16_t canonReignNamed(std::string_view name) {
    for (std::size_t k = 0; k < std::size(calendar::canonOfKingsRows); ++k) {
        if (calendar::canonOfKingsRows[k].name == name) return static_cast<std::int16_t>(k);
    }
    return -1;
}
std::string writtenConvert(const Writer& writer, const ConvertAnswer& answer) {
    OutputBuffer out;
    writer.header(out);
    writer.convert(out, 1, answer);
    return std::string(out.view());
}
// The fields of each line of a CSV text, quotes taken off.
std::vector<std::vector<std::string>> csvRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quoted) {
            if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                rows.back().back() += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            ++k;
            if (k + 1 < text.size()) rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    return rows;
}
// The field of a CSV row under the header's column `name`; empty where none.
std::string csvField(const std::vector<std::vector<std::string>>& rows, std::size_t row, std::string_view name) {
    const auto& header = rows.front();
    const auto at = std::find(header.begin(), header.end(), name);
    if (at == header.end() || row >= rows.size()) return "(no column " + std::string(name) + ")";
    const auto k = static_cast<std::size_t>(at - header.begin());
    return k < rows[row].size() ? rows[row][k] : "(short row)";
}

TEST(Conversions, ACanonYearOfAnEmperorSaysTheDocumentsCountOtherwise) {
    struct Case {
        std::string_view reign;
        int year, month, day;
        std::optional<calendar::JulianDate> documents;  // none: that year of the documents lacks the date
        std::string_view said;
    };
    const Case cases[] = {
        {"Hadrian", 3, 2, 12, calendar::JulianDate{118, 10, 9},
         "note: Hadrian year 3 is the Canon of Kings' count, in the wandering year; documents of Roman Egypt count "
         "in the Alexandrian year (--calendar=alexandrian): there Phaophi 12 of Hadrian year 3 = Julian October 9, "
         "118 A.D.\n"},
        // Hadrian's year 1 begins on 11 August 117, after the documents' Thoth 1 of that year.
        {"Hadrian", 1, 1, 1, std::nullopt, "there Hadrian year 1 has no Thoth 1\n"},
        {"Antoninus Pius", 2, 1, 1, calendar::JulianDate{138, 8, 29}, "Thoth 1 of Antoninus Pius year 2 = Julian"},
    };
    for (const Case& c : cases) {
        const std::int16_t reign = canonReignNamed(c.reign);
        ASSERT_GE(reign, 0) << c.reign;
        const std::int64_t nabonassar = calendar::canonOfKingsRows[static_cast<std::size_t>(reign)].firstYear + c.year - 1;
        DateQuestion question{CalendarId::Egyptian, c.month, c.day, {nabonassar, Era::Nabonassar}};
        question.canonReign = reign;
        const ConvertAnswer answer = answerDate(question);
        ASSERT_TRUE(answer.documents.present()) << c.reign;
        EXPECT_EQ(answer.documents.found, c.documents.has_value()) << c.reign << " " << c.year;
        if (c.documents) {
            EXPECT_EQ(answer.documents.day.julian, *c.documents) << c.reign << " " << c.year;
        }
        const std::string text = writtenConvert({Format::Text, CalendarId::Egyptian, false}, answer);
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        const std::string batch = writtenConvert({Format::Text, CalendarId::Egyptian, true}, answer);
        EXPECT_EQ(std::count(batch.begin(), batch.end(), '\n'), 1) << batch;
        EXPECT_NE(batch.find("; note: " + std::string(c.reign)), std::string::npos) << batch;
        const std::string json = writtenConvert({Format::Json, CalendarId::Egyptian, true}, answer);
        EXPECT_NE(json.find(",\"documents\":{\"note\":\"" + std::string(c.reign)), std::string::npos) << json;
        EXPECT_EQ(json.find("\"date\":null") != std::string::npos, !c.documents) << json;
        EXPECT_EQ(json.substr(json.size() - 3), "}}\n") << json;
        // CSV, one-shot and batch: the note and the documents' day in columns of
        // their own, every row as wide as the header.
        for (const bool inBatch : {false, true}) {
            const std::string csv = writtenConvert({Format::Csv, CalendarId::Egyptian, inBatch, false, true}, answer);
            const auto rows = csvRows(csv);
            ASSERT_EQ(rows.size(), 2u) << csv;
            EXPECT_EQ(rows[1].size(), rows[0].size()) << csv;
            const std::string note = csvField(rows, 1, "documentsNote");
            EXPECT_EQ(note.rfind(std::string(c.reign) + " year ", 0), 0u) << csv;
            EXPECT_NE(("note: " + note + "\n").find(c.said), std::string::npos) << csv;
            EXPECT_EQ(csvField(rows, 1, "documentsJulianDayNumber"),
                      c.documents ? std::to_string(calendar::dayNumberOf(*c.documents)) : "")
                << csv;
            if (inBatch) {
                EXPECT_EQ(csvField(rows, 1, "error"), "") << csv;
            }
        }
        // The same year written as its Nabonassar year is no Canon year: no note.
        question.canonReign = -1;
        EXPECT_FALSE(answerDate(question).documents.present());
        EXPECT_EQ(writtenConvert({Format::Text, CalendarId::Egyptian, false}, answerDate(question)).find("note"),
                  std::string::npos);
        const auto plain = csvRows(writtenConvert({Format::Csv, CalendarId::Egyptian, true, false, true},
                                                  answerDate(question)));
        EXPECT_EQ(plain[1].size(), plain[0].size());
        EXPECT_EQ(csvField(plain, 1, "documentsNote"), "");
    }
    // A reign before the Romans' carries no note.
    DateQuestion ptolemy{CalendarId::Egyptian, 1, 1, {calendar::canonOfKingsRows[30].firstYear, Era::Nabonassar}};
    ptolemy.canonReign = 30;
    EXPECT_FALSE(answerDate(ptolemy).documents.present());
}

TEST(Conversions, EveryNabonassarYearByCounting) {
    for (std::int64_t year = -3550; year <= 2950; ++year) {
        const calendar::DayNumber thoth = calendar::firstThothOfNabonassar + 365 * (year - 1);
        kovra::test::forEveryEgyptianDate([&](int month, int day) {
            const ConvertAnswer answer = answerDate({CalendarId::Egyptian, month, day, {year, Era::Nabonassar}});
            ASSERT_EQ(answer.dayCount, 1u);
            ASSERT_EQ(answer.days[0].dayNumber, thoth + 30 * (month - 1) + day - 1);
            ASSERT_EQ(answer.days[0].egyptian, (calendar::EgyptianDate{year, month, day}));
        });
    }
}

// The Alexandrian and Armenian dates in every accepted Julian year: each
// day found is in that year and bears the date; a Julian year holds every
// Alexandrian date once (the sixth added day when its year has one), and
// every Armenian date once, or twice when it falls on January 1 of a leap
// year.
TEST(Conversions, SiblingCalendarsInEveryJulianYear) {
    const int stride = kovra::test::emulatorStride(3, "years of the sibling calendars");
    for (std::int64_t year = calendar::firstAcceptedAstronomicalYear; year <= calendar::lastAcceptedAstronomicalYear;
         year += stride) {
        const calendar::DayNumber first = calendar::dayNumberOf(calendar::JulianDate{year, 1, 1});
        const calendar::DayNumber end = calendar::dayNumberOf(calendar::JulianDate{year + 1, 1, 1});
        long alexandrianDays = 0;
        long armenianDays = 0;
        for (const CalendarId id : {CalendarId::Alexandrian, CalendarId::Armenian}) {
            for (int month = 1; month <= 13; ++month) {
                for (int day = 1; day <= (month == 13 ? 6 : 30); ++day) {
                    const ConvertAnswer answer = answerDate({id, month, day, calendar::eraYearOfAstronomical(year)});
                    if (id == CalendarId::Armenian && month == 13 && day == 6) {
                        ASSERT_EQ(answer.dayCount, 0u);
                        continue;
                    }
                    for (const DayRecord& found : answer.dates()) {
                        ASSERT_GE(found.dayNumber, first);
                        ASSERT_LT(found.dayNumber, end);
                        ASSERT_EQ(found.date.month, month);
                        ASSERT_EQ(found.date.day, day);
                        ASSERT_EQ(found.julian.year, year);
                    }
                    (id == CalendarId::Alexandrian ? alexandrianDays : armenianDays) +=
                        static_cast<long>(answer.dayCount);
                    // Every Alexandrian date once, but for the sixth added day
                    // and 5 Tybi: the New Year of a Julian leap year falls on
                    // 5 Tybi, and the next 5 Tybi on its December 31; the year
                    // before it has none.
                    if (id == CalendarId::Alexandrian && !(month == 13 && day == 6) && !(month == 5 && day == 5)) {
                        ASSERT_EQ(answer.dayCount, 1u) << year << " " << month << " " << day;
                    }
                    if (id == CalendarId::Alexandrian && month == 5 && day == 5) {
                        ASSERT_EQ(answer.dayCount, calendar::isJulianLeapYear(year)       ? 2u
                                                   : calendar::isJulianLeapYear(year + 1) ? 0u
                                                                                          : 1u)
                            << year;
                    }
                    if (id == CalendarId::Armenian && answer.dayCount == 2) {
                        ASSERT_EQ(answer.days[0].dayNumber, first);
                        ASSERT_EQ(answer.days[1].dayNumber, first + 365);
                    }
                }
            }
        }
        // Each day of the Julian year is one Alexandrian and one Armenian date.
        EXPECT_EQ(alexandrianDays, end - first) << year;
        EXPECT_EQ(armenianDays, end - first) << year;
    }
}

// The era years of the sibling calendars: 1 Thoth of 1 AM and 1 Navasard of
// year 1 (calendar/data/sources.md#the-epochs), the sixth added day only in
// the years that leave 3 when divided by 4, and before the reform a mark.
TEST(Conversions, SiblingEraYears) {
    const ConvertAnswer martyrs = answerDate({CalendarId::Alexandrian, 1, 1, {1, Era::Diocletian}});
    ASSERT_EQ(martyrs.dayCount, 1u);
    EXPECT_EQ(martyrs.days[0].julian, (calendar::JulianDate{284, 8, 29}));
    const ConvertAnswer navasard = answerDate({CalendarId::Armenian, 1, 1, {1, Era::Armenian}});
    ASSERT_EQ(navasard.dayCount, 1u);
    EXPECT_EQ(navasard.days[0].dayNumber, 1922868);
    EXPECT_EQ(navasard.days[0].julian, (calendar::JulianDate{552, 7, 11}));
    for (std::int64_t year = -10; year <= 10; ++year) {
        const ConvertAnswer sixth = answerDate({CalendarId::Alexandrian, 13, 6, {year, Era::Diocletian}});
        EXPECT_EQ(sixth.dayCount, calendar::floorMod(year, 4) == 3 ? 1u : 0u) << year;
    }
    // An Egyptian era does not name an Alexandrian year.
    EXPECT_EQ(answerDate({CalendarId::Alexandrian, 1, 1, {887, Era::Nabonassar}}).dayCount, 0u);
    // 1 Thoth 22 B.C. (the first sixth day is its eve) is the reform's first day.
    const DayRecord reform = answerDay({CalendarId::Alexandrian, calendar::firstSixthAddedDay});
    EXPECT_EQ(reform.date.month, 13);
    EXPECT_EQ(reform.date.day, 6);
    EXPECT_EQ(reform.julian, (calendar::JulianDate{-21, 8, 29}));
}

}  // namespace
}  // namespace kovra::command

namespace kovra::command {
namespace {

// A date in a Gregorian year ("2025 Gregorian"): every date of each date
// calendar against the days of that Gregorian year counted one by one, in
// common and leap years, B.C. and A.D.; the date on January 1 of a leap
// year falls again on December 31, and both routes give the same days.
TEST(Conversions, EveryDateInGregorianYearsByCountingTheirDays) {
    using calendar::GregorianDate;
    long twice = 0;
    for (const calendar::CalendarInfo& info : calendar::calendars) {
        if (!calendar::isDateCalendar(info)) continue;
        for (const std::int64_t year : {-746, 139, 1900, 2024, 2025, 2100}) {
            const calendar::DayNumber first = calendar::dayNumberOf(GregorianDate{year, 1, 1});
            const calendar::DayNumber end = calendar::dayNumberOf(GregorianDate{year + 1, 1, 1});
            for (int month = 1; month <= info.monthCount; ++month) {
                for (int day = 1; day <= calendar::mostDaysIn(info, month); ++day) {
                    std::vector<calendar::DayNumber> expected;
                    for (calendar::DayNumber d = first; d < end; ++d) {
                        const calendar::CalendarDate date = info.dateOf(d);
                        if (date.month == month && date.day == day) expected.push_back(d);
                    }
                    DateQuestion question{info.id, month, day, calendar::eraYearOfAstronomical(year)};
                    question.gregorianYear = true;
                    const ConvertAnswer answer = answerDate(question);
                    std::vector<calendar::DayNumber> found;
                    for (const DayRecord& d : answer.dates()) {
                        found.push_back(d.dayNumber);
                        ASSERT_EQ(d.gregorian.year, year);
                        ASSERT_EQ(d.date.month, month);
                        ASSERT_EQ(d.date.day, day);
                    }
                    ASSERT_EQ(found, expected) << info.name << " " << month << "/" << day << " in " << year;
                    ConvertAnswer batch;
                    answerDateByDayNumbers(question, batch);
                    ASSERT_EQ(batch.dayCount, answer.dayCount);
                    twice += answer.dayCount == 2 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(twice, 0);
    // The Coptic Christmas, 29 Koiak, in 2025: Gregorian January 7, 2025,
    // where the Julian year 2025 has it on Julian December 25 (Gregorian
    // January 7, 2026).
    DateQuestion christmas{CalendarId::Alexandrian, 4, 29, {2025, Era::AD}};
    EXPECT_EQ(answerDate(christmas).days[0].gregorian, (GregorianDate{2026, 1, 7}));
    christmas.gregorianYear = true;
    ASSERT_EQ(answerDate(christmas).dayCount, 1u);
    EXPECT_EQ(answerDate(christmas).days[0].gregorian, (GregorianDate{2025, 1, 7}));
    // The January-1 case: the Egyptian date of Gregorian January 1, 2024
    // falls again on December 31, 2024, in every format.
    const calendar::EgyptianDate newYear = calendar::egyptianDateOf(calendar::dayNumberOf(GregorianDate{2024, 1, 1}));
    DateQuestion both{CalendarId::Egyptian, newYear.month, newYear.day, {2024, Era::AD}};
    both.gregorianYear = true;
    const ConvertAnswer answer = answerDate(both);
    ASSERT_EQ(answer.dayCount, 2u);
    EXPECT_EQ(answer.days[1].gregorian, (GregorianDate{2024, 12, 31}));
    const std::string text = writtenConvert({Format::Text, CalendarId::Egyptian, false}, answer);
    EXPECT_NE(text.find("Gregorian January 1, 2024 A.D."), std::string::npos) << text;
    EXPECT_NE(text.find("Gregorian December 31, 2024 A.D."), std::string::npos) << text;
    const std::string json = writtenConvert({Format::Json, CalendarId::Egyptian, false}, answer);
    EXPECT_NE(json.find("\"iso\":\"2024-01-01\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"iso\":\"2024-12-31\""), std::string::npos) << json;
    EXPECT_EQ(csvRows(writtenConvert({Format::Csv, CalendarId::Egyptian, false, false, true}, answer)).size(), 3u);
}

// The night between two days ("Mecheir 16/17"): each day the evening's date
// falls on, then the next day as its morning, marked in every format; two
// nights where the date falls twice in the year, and a night across the
// year's end.
TEST(Conversions, ANightGivesTheEveningAndTheMorning) {
    struct Case {
        CalendarId calendar;
        int month, day;
        calendar::EraYear year;
        std::vector<calendar::JulianDate> days;  // evening, morning, ...
    };
    const Case cases[] = {
        // Mecheir 16 falls on January 1 and December 31 of 140.
        {CalendarId::Egyptian, 6, 16, {140, Era::AD},
         {{140, 1, 1}, {140, 1, 2}, {140, 12, 31}, {141, 1, 1}}},
        {CalendarId::Egyptian, 1, 29, {887, Era::Nabonassar}, {{139, 8, 17}, {139, 8, 18}}},
        // The last added day's evening, 1 Thoth's morning.
        {CalendarId::Egyptian, 13, 5, {886, Era::Nabonassar}, {{139, 7, 19}, {139, 7, 20}}},
        {CalendarId::Alexandrian, 1, 1, {1742, Era::Diocletian}, {{2025, 8, 29}, {2025, 8, 30}}},
    };
    for (const Case& c : cases) {
        DateQuestion question{c.calendar, c.month, c.day, c.year};
        question.night = true;
        for (const bool batchRoute : {false, true}) {
            ConvertAnswer answer;
            if (batchRoute) {
                answerDateByDayNumbers(question, answer);
            } else {
                answer = answerDate(question);
            }
            ASSERT_EQ(answer.dayCount, c.days.size()) << c.month << "/" << c.day;
            for (std::size_t k = 0; k < answer.dayCount; ++k) {
                EXPECT_EQ(answer.days[k].julian, c.days[k]) << c.month << "/" << c.day << " day " << k;
                EXPECT_EQ(answer.days[k].night, k % 2 == 0 ? NightPart::Evening : NightPart::Morning);
                if (k % 2 == 1) {
                    EXPECT_EQ(answer.days[k].dayNumber, answer.days[k - 1].dayNumber + 1);
                }
            }
            const std::string text = writtenConvert({Format::Text, c.calendar, false}, answer);
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(c.days.size())) << text;
            EXPECT_NE(text.find(", evening\n"), std::string::npos) << text;
            EXPECT_NE(text.find(", morning\n"), std::string::npos) << text;
            const std::string line = writtenConvert({Format::Text, c.calendar, true}, answer);
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
            EXPECT_NE(line.find(", evening; "), std::string::npos) << line;
            const std::string json = writtenConvert({Format::Json, c.calendar, false}, answer);
            EXPECT_NE(json.find(",\"night\":\"evening\"}"), std::string::npos) << json;
            EXPECT_NE(json.find(",\"night\":\"morning\"}"), std::string::npos) << json;
            for (const bool inBatch : {false, true}) {
                const auto rows = csvRows(writtenConvert({Format::Csv, c.calendar, inBatch, false, true}, answer));
                ASSERT_EQ(rows.size(), c.days.size() + 1);
                for (std::size_t k = 1; k < rows.size(); ++k) {
                    EXPECT_EQ(rows[k].size(), rows[0].size());
                    EXPECT_EQ(csvField(rows, k, "night"), k % 2 == 1 ? "evening" : "morning");
                }
            }
        }
        // The same date without the night: the evening's days alone, unmarked.
        question.night = false;
        const ConvertAnswer plain = answerDate(question);
        ASSERT_EQ(plain.dayCount, c.days.size() / 2);
        EXPECT_EQ(plain.days[0].night, NightPart::None);
        EXPECT_EQ(writtenConvert({Format::Text, c.calendar, false}, plain).find("evening"), std::string::npos);
    }
    // A batch keeps its answer from line to line: a plain date after a night is unmarked.
    DateQuestion night{CalendarId::Egyptian, 6, 16, {140, Era::AD}};
    night.night = true;
    ConvertAnswer kept;
    answerDateByDayNumbers(night, kept);
    answerDateByDayNumbers({CalendarId::Egyptian, 1, 1, {139, Era::AD}}, kept);
    ASSERT_EQ(kept.dayCount, 1u);
    EXPECT_EQ(kept.days[0].night, NightPart::None);
}

}  // namespace
}  // namespace kovra::command
