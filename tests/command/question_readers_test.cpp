// Lines and fields read into the two questions: words grouped into fields,
// every form of a date, the days they name and the messages of their faults.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "calendar/alexandrian.hpp"
#include "calendar/armenian.hpp"
#include "calendar/egyptian.hpp"
#include "calendar/gregorian.hpp"
#include "calendar/julian.hpp"
#include "calendar/names.hpp"
#include "calendar/reigns.hpp"

#include "reading/question_days.hpp"
#include "reading/question_reader.hpp"
#include "reading/word_groups.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {
namespace {

TEST(QuestionReaders, EgyptianTakesTheDaysOfTheAcceptedJulianYears) {
    using K = calendar::CalendarId;
    EXPECT_TRUE(readCalendarDayQuestion(calendar::CalendarId::Egyptian, K::Julian, "4299BC", "1", "1").value);
    EXPECT_TRUE(readCalendarDayQuestion(calendar::CalendarId::Egyptian, K::Julian, "2199", "12", "31").value);
    EXPECT_FALSE(readCalendarDayQuestion(calendar::CalendarId::Egyptian, K::Julian, "4300BC", "12", "31").value);
    EXPECT_FALSE(readCalendarDayQuestion(calendar::CalendarId::Egyptian, K::Julian, "2200", "1", "1").value);
    EXPECT_TRUE(readCalendarDayQuestion(calendar::CalendarId::Egyptian, K::Gregorian, "4300BC", "11", "28").value);
    EXPECT_TRUE(readCalendarDayQuestion(calendar::CalendarId::Egyptian, K::Gregorian, "2200", "1", "14").value);
    EXPECT_EQ(readCalendarDayQuestion(calendar::CalendarId::Egyptian, K::Gregorian, "4300BC", "11", "27").error,
              "Gregorian November 27, 4300 B.C. lies outside the days from Gregorian November 28, 4300 B.C. "
              "to Gregorian January 14, 2200 A.D.");
    EXPECT_FALSE(readCalendarDayQuestion(calendar::CalendarId::Egyptian, K::Gregorian, "2200", "1", "15").value);
    EXPECT_FALSE(readCalendarDayQuestion(calendar::CalendarId::Egyptian, K::Gregorian, "999999999", "1", "1").value);
}

TEST(QuestionReaders, WordsGroupedIntoFields) {
    struct Case {
        std::string_view line;
        bool convert;
        std::string_view first, second, third;  // empty first: no grouping
    };
    const Case cases[] = {
        {"1 1 139", true, "1", "1", "139"},
        {"  I Akhet\t(Thoth)   1  139 A.D. ", true, "I Akhet (Thoth)", "1", "139 A.D."},
        {"Thoth 1 139AD", true, "Thoth", "1", "139AD"},
        {"1 1 AD", true, "1", "1", "AD"},
        {"1 139", true, "", "", ""},
        {"", true, "", "", ""},
        {"139 7 20", false, "139", "7", "20"},
        {"747 BC Feb 26", false, "747 BC", "Feb", "26"},
        {"747BC Feb 26", false, "747BC", "Feb", "26"},
        {"747 BC Feb", false, "747", "BC", "Feb"},  // and then "BC" is no month
        {"1 2 3 4", false, "", "", ""},
        {"thoth 1 139 bc.", true, "thoth", "1", "139 bc."},
        {"The 5 Epagomenal Days 1 139BC", true, "The 5 Epagomenal Days", "1", "139BC"},
        {"1 1 139BC AD", true, "1", "1", "139BC AD"},
        {"1 1 139 extra", true, "", "", ""},
        {"139 b.c 7 20", false, "139 b.c", "7", "20"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> words = wordsOf(c.line);
        const Reading<Fields> fields = c.convert ? groupConvertWords(words) : groupEgyptianWords(words);
        if (c.first.empty()) {
            EXPECT_FALSE(fields.value) << c.line;
            continue;
        }
        ASSERT_TRUE(fields.value) << c.line << ": " << fields.error;
        EXPECT_EQ(fields.value->first, c.first) << c.line;
        EXPECT_EQ(fields.value->second, c.second) << c.line;
        EXPECT_EQ(fields.value->third, c.third) << c.line;
    }
}

TEST(QuestionReaders, MessagesNameTheRealFault) {
    struct Case {
        std::string_view line;
        bool convert;
        std::string_view error;
    };
    const Case cases[] = {
        {"thoth 1 139 bc.", true, "era 'bc.' is not AD, A.D., CE, C.E., BC, B.C., BCE or B.C.E."},
        {"1 1 139 extra", true, "expected MONTH DAY YEAR, found 4 words: one word too many"},
        // A mistyped reign is the year, whose reader names the fault.
        {"1 1 9 Ptolemy", true,
         "'Ptolemy' is not a reign of the Canon of Kings; the nearest are Ptolemy I Soter, Ptolemy II "
         "Philadelphus, Ptolemy III Euergetes, Ptolemy IV Philopator, Ptolemy V Epiphanes, Ptolemy VI "
         "Philometor, Ptolemy VIII Euergetes II (Physcon), Ptolemy IX Soter II (Lathyros), Ptolemy XII Neos "
         "Dionysos (Auletes); 'kovra reigns' lists them all"},
        {"1 1 year 9 of Foo", true, "'Foo' is not a reign of the Canon of Kings; 'kovra reigns' lists them all"},
        {"Pakhon 9 +184 BC", true,
         "year '+184 BC' has a sign and an era: a year with a sign is astronomical, as ISO 8601 counts "
         "(-746 is 747 B.C.), and takes no era"},
        {"Sixth Epagomenal Day 139", true,
         "day 'Sixth Epagomenal Day' is no day of the Egyptian year: the wandering year has five added days, "
         "and the Alexandrian year a sixth (--calendar=alexandrian)"},
        {"I Akhet (Thoth) 1 2 3 139", true, "expected MONTH DAY YEAR, found 7 words: 2 words too many"},
        {"1 1 139BC AD", true, "year '139BC AD' has a second era, 'AD'"},
        {"1 1 139 BC AD", true, "year '139 BC AD' has a second era, 'AD'"},
        {"1 1 999999999", true, "year 999999999 A.D. lies outside 4299 B.C. to 2199 A.D."},
        {"1 1 9999999999", true, "year 9999999999 A.D. lies outside 4299 B.C. to 2199 A.D."},
        {"1 1 0000000000000000000000000000099999999999 BC", true,
         "year 99999999999 B.C. lies outside 4299 B.C. to 2199 A.D."},
        {"139 bc. 7 20", false, "era 'bc.' is not AD, A.D., CE, C.E., BC, B.C., BCE or B.C.E."},
        {"9999999999 7 20", false,
         "year 9999999999 A.D. lies outside Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D."},
        {"139 B.C. A.D. 7 20", false, "year '139 B.C. A.D.' has a second era, 'A.D.'"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> words = wordsOf(c.line);
        std::string error;
        if (c.convert) {
            const Reading<Fields> fields = groupConvertWords(words);
            const calendar::CalendarId egyptian = calendar::CalendarId::Egyptian;
            error = !fields.value          ? fields.error
                    : fields.value->wholeDay ? readWholeDayQuestion(egyptian, fields.value->first, fields.value->third).error
                                             : readDateQuestion(egyptian, fields.value->first, fields.value->second,
                                                                fields.value->third)
                                                   .error;
        } else {
            const Reading<Fields> fields = groupEgyptianWords(words);
            error = fields.value ? readCalendarDayQuestion(calendar::CalendarId::Egyptian, calendar::CalendarId::Julian, fields.value->first,
                                                        fields.value->second, fields.value->third)
                                       .error
                                 : fields.error;
        }
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(QuestionReaders, LinesOfEveryWordCount) {
    struct Case {
        std::string_view line;
        std::string_view first, second, third;
        bool wholeDay;
    };
    const Case cases[] = {
        {"II Peret 15 139 A.D.", "II Peret", "15", "139 A.D.", false},
        {"17 Tybi year 9 of Ptolemy III", "17 Tybi", "", "year 9 of Ptolemy III", true},
        {"Tybi 17 Ptolemy III 9", "Tybi", "17", "Ptolemy III 9", false},
        {"Tybi 17 9 Euergetes", "Tybi", "17", "9 Euergetes", false},
        {"1 1 887 N.E.", "1", "1", "887 N.E.", false},
        {"Birth of Seth 139AD", "Birth of Seth", "", "139AD", true},
        {"Epag. 3 424 Philip", "Epag.", "3", "424 Philip", false},
        {"1 31 -746", "1", "31", "-746", false},
        {"Thoth 1 Philip 10", "Thoth", "1", "Philip 10", false},
        {"17 Tybi 463 after the death of Alexander", "17 Tybi", "", "463 after the death of Alexander", true},
        {"Thoth 1 \u2212746", "Thoth", "1", "\u2212746", false},
    };
    for (const Case& c : cases) {
        const Reading<Fields> fields = groupConvertWords(wordsOf(c.line));
        ASSERT_TRUE(fields.value) << c.line << ": " << fields.error;
        EXPECT_EQ(fields.value->first, c.first) << c.line;
        EXPECT_EQ(fields.value->second, c.second) << c.line;
        EXPECT_EQ(fields.value->third, c.third) << c.line;
        EXPECT_EQ(fields.value->wholeDay, c.wholeDay) << c.line;
    }
}

// The Julian date of the one day a question names, or of its first.
calendar::JulianDate julianDateOfLine(calendar::CalendarId calendar, std::string_view line) {
    const Reading<Fields> fields = groupConvertWords(wordsOf(line), calendar);
    EXPECT_TRUE(fields.value) << line << ": " << fields.error;
    if (!fields.value) return {};
    const Reading<DateQuestion> question =
        fields.value->wholeDay ? readWholeDayQuestion(calendar, fields.value->first, fields.value->third)
                               : readDateQuestion(calendar, fields.value->first, fields.value->second, fields.value->third);
    EXPECT_TRUE(question.value) << line << ": " << question.error;
    if (!question.value) return {};
    const QuestionDays days = daysOf(*question.value);
    EXPECT_GE(days.count, 1u) << line;
    return calendar::julianDateOf(days.days[0]);
}

// Published dates: the Canopus decree, the first years of the first three
// Ptolemies, the epochs of the eras (years astronomical: 238 B.C. is -237).
TEST(QuestionReaders, PublishedDates) {
    using calendar::CalendarId;
    struct Case {
        CalendarId calendar;
        std::string_view line;
        calendar::JulianDate julian;
    };
    const Case cases[] = {
        {CalendarId::Egyptian, "17 Tybi year 9 of Ptolemy III", {-237, 3, 7}},
        {CalendarId::Egyptian, "Tybi 17 9 Euergetes", {-237, 3, 7}},
        {CalendarId::Egyptian, "Thoth 1 1 Ptolemy I", {-304, 11, 7}},
        {CalendarId::Egyptian, "Thoth 1 1 Ptolemy II", {-284, 11, 2}},
        {CalendarId::Egyptian, "Thoth 1 1 Ptolemy III", {-246, 10, 24}},
        {CalendarId::Egyptian, "1 1 1 N.E.", {-746, 2, 26}},
        {CalendarId::Egyptian, "1 1 425 Nabonassar", {-323, 11, 12}},
        {CalendarId::Egyptian, "I Akhet 1 1 Philip", {-323, 11, 12}},
        {CalendarId::Egyptian, "Thoth 1 887NE", {139, 7, 20}},
        {CalendarId::Egyptian, "Thoth 1 3 Antoninus", {139, 7, 20}},
        {CalendarId::Alexandrian, "Thout 1 1 A.M.", {284, 8, 29}},
        {CalendarId::Alexandrian, "Thoth 1 284", {284, 8, 29}},
        {CalendarId::Alexandrian, "Epag. 6 283", {283, 8, 29}},
        {CalendarId::Alexandrian, "Sixth Epagomenal Day 3 AM", {287, 8, 29}},
        {CalendarId::Armenian, "Navasard 1 1 Armenian", {552, 7, 11}},
        {CalendarId::Armenian, "1 Navasard 552", {552, 7, 11}},
    };
    for (const Case& c : cases) EXPECT_EQ(julianDateOfLine(c.calendar, c.line), c.julian) << c.line;
}

// Year 1 of each reign of the Canon begins on 1 Thoth of its first
// Nabonassar year, 365 days a year after 26 February 747 B.C.
TEST(QuestionReaders, TheFirstDayOfEveryReign) {
    for (const calendar::Reign& reign : calendar::canonOfKings) {
        const std::string line = "1 1 year 1 of " + std::string(reign.name);
        const calendar::JulianDate expected =
            calendar::julianDateOf(calendar::firstThothOfNabonassar + 365 * (reign.firstYear - 1));
        EXPECT_EQ(julianDateOfLine(calendar::CalendarId::Egyptian, line), expected) << line;
    }
}

// For a Julian year, every day of that year that bears the date, found by
// walking the year day by day: in every calendar, every 7th accepted year.
TEST(QuestionReaders, TheDaysOfADateInAJulianYear) {
    using calendar::CalendarId;
    for (const CalendarId id : {CalendarId::Egyptian, CalendarId::Alexandrian, CalendarId::Armenian}) {
        std::size_t twoDays = 0;
        for (std::int64_t year = calendar::firstAcceptedAstronomicalYear; year <= calendar::lastAcceptedAstronomicalYear;
             year += 7) {
            std::map<std::pair<int, int>, std::vector<calendar::DayNumber>> walked;
            const calendar::DayNumber first = calendar::dayNumberOf(calendar::JulianDate{year, 1, 1});
            const calendar::DayNumber last = calendar::dayNumberOf(calendar::JulianDate{year, 12, 31});
            for (calendar::DayNumber day = first; day <= last; ++day) {
                int month = 0, dayOfMonth = 0;
                if (id == CalendarId::Egyptian) {
                    const auto date = calendar::egyptianDateOf(day);
                    month = date.month, dayOfMonth = date.day;
                } else if (id == CalendarId::Alexandrian) {
                    const auto date = calendar::alexandrianDateOf(day);
                    month = date.month, dayOfMonth = date.day;
                } else {
                    const auto date = calendar::armenianDateOf(day);
                    month = date.month, dayOfMonth = date.day;
                }
                walked[{month, dayOfMonth}].push_back(day);
            }
            for (int month = 1; month <= 13; ++month) {
                for (int day = 1; day <= (month == 13 ? 6 : 30); ++day) {
                    const calendar::EraYear era = calendar::eraYearOfAstronomical(year);
                    const QuestionDays days = daysOf(DateQuestion{id, month, day, era});
                    const std::vector<calendar::DayNumber> found(days.all().begin(), days.all().end());
                    EXPECT_EQ(found, (walked[{month, day}])) << static_cast<int>(id) << " " << year << " " << month;
                    twoDays += found.size() == 2;
                }
            }
        }
        // Each has its January-1 case: the wandering years, and the fixed
        // year whose 1 Thoth falls on August 30 before a Julian leap year.
        EXPECT_GT(twoDays, 0u) << static_cast<int>(id);
    }
}

TEST(QuestionReaders, DateQuestionFaults) {
    using calendar::CalendarId;
    struct Case {
        CalendarId calendar;
        std::string_view month, day, year;
        std::string_view error;
    };
    const Case cases[] = {
        {CalendarId::Alexandrian, "13", "6", "284",
         "the sixth added day falls in no day of 284 A.D.: it falls on Julian August 29 of a year before a Julian "
         "leap year"},
        {CalendarId::Alexandrian, "Tybi", "5", "139",
         "5 Tybi falls in no day of 139 A.D., the Julian year before a leap year: it falls on January 1 of the "
         "next year"},
        {CalendarId::Alexandrian, "13", "6", "1740AM",
         "year '1740AM' has no sixth added day: only a year that leaves 3 when divided by 4 has one"},
        {CalendarId::Egyptian, "1", "1", "3000NE",
         "the date in year '3000NE' lies outside the days from Julian January 1, 4299 B.C. to Julian December 31, "
         "2199 A.D."},
        {CalendarId::Armenian, "1", "1", "424 Philip",
         "era 'Philip' counts years of the Egyptian calendar, not of the Armenian one"},
        {CalendarId::Egyptian, "Navasard", "1", "139",
         "month 'Navasard' is not 1 to 13, an Egyptian month name such as Thoth, or epagomenal"},
        {CalendarId::Egyptian, "Tybi", "17", "year 26 of Ptolemy III",
         "year '26' of Ptolemy III Euergetes lies outside its 25 years in the Canon"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readDateQuestion(c.calendar, c.month, c.day, c.year).error, c.error) << c.year;
    }
    // The last accepted day in an era year, and the one after it.
    EXPECT_TRUE(readDateQuestion(CalendarId::Egyptian, "1", "1", "1 N.E.").value);
    EXPECT_TRUE(readDateQuestion(CalendarId::Egyptian, "1", "1", "-4298").value);
}

TEST(QuestionReaders, DayNumbersAndIsoDates) {
    using calendar::CalendarId;
    const calendar::DayNumber first = calendar::firstAcceptedDay;
    const calendar::DayNumber last = calendar::lastAcceptedDay;
    EXPECT_EQ(first, 151214);  // 414 Julian years after JDN 0, January 1, 4713 B.C.
    EXPECT_EQ(readDayNumberQuestion(CalendarId::Egyptian, "1772028").value, (DayQuestion{CalendarId::Egyptian, 1772028}));
    EXPECT_EQ(readDayNumberQuestion(CalendarId::Armenian, std::to_string(last)).value,
              (DayQuestion{CalendarId::Armenian, last}));
    EXPECT_EQ(readDayNumberQuestion(CalendarId::Egyptian, std::to_string(first - 1)).error,
              "day number " + std::to_string(first - 1) + " lies outside " + std::to_string(first) + " to " +
                  std::to_string(last) +
                  ", the days from Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D.");
    for (const std::string_view bad : {"", "-1", "+5", "1e6", "17 72028", "x"}) {
        EXPECT_FALSE(readDayNumberQuestion(CalendarId::Egyptian, bad).value) << bad;
    }
    EXPECT_FALSE(readDayNumberQuestion(CalendarId::Egyptian, "99999999999999999999").value);

    struct Iso {
        std::string_view text;
        calendar::DayNumber day;  // 0: refused
    };
    const Iso isos[] = {
        {"2000-01-01", 2451545},
        {"-0746-02-18", calendar::dayNumberOf(calendar::GregorianDate{-746, 2, 18})},
        {"+0139-07-19", 1772028},
        {"0139-07-19", 1772028},
        {"0000-02-29", calendar::dayNumberOf(calendar::GregorianDate{0, 2, 29})},
        {"-4299-11-28", first},
        {"2200-01-14", last},
        {"-4299-11-27", 0},
        {"2200-01-15", 0},
        {"1900-02-29", 0},
        {"2000-13-01", 0},
        {"139-07-19", 0},
        {"-746-02-18", 0},
        {"00139-07-19", 0},
        {"2000-1-01", 0},
        {"2000-01-01x", 0},
        {"+99999999999-01-01", 0},
    };
    for (const Iso& c : isos) {
        const Reading<DayQuestion> question = readIsoDayQuestion(CalendarId::Egyptian, c.text);
        EXPECT_EQ(question.value ? question.value->dayNumber : 0, c.day) << c.text << ": " << question.error;
    }
    EXPECT_EQ(readIsoDayQuestion(CalendarId::Egyptian, "1900-02-29").error,
              "ISO date '1900-02-29' is no day: February has 28 days in that year");
    EXPECT_EQ(readIsoDayQuestion(CalendarId::Egyptian, "2200-01-15").error,
              "ISO date '2200-01-15' lies outside the days from -4299-11-28 to 2200-01-14");
    EXPECT_EQ(isoDateText(-746, 2, 18), "-0746-02-18");
    EXPECT_EQ(isoDateText(12345, 1, 1), "+12345-01-01");
    EXPECT_EQ(isoDateText(0, 12, 31), "0000-12-31");
}

// A line of more words than a date can have is split no further: every name
// the readers take fits the bounds that this rests on.
TEST(QuestionReaders, EveryFormFitsTheMostWordsOfADate) {
    for (const auto& names : {calendar::acceptedEgyptianMonthNames(), calendar::acceptedArmenianMonthNames()}) {
        for (const calendar::AcceptedName& name : names) EXPECT_LE(wordsOf(name.name).size(), kMostMonthWords) << name.name;
    }
    for (const std::string_view name : calendar::epagomenalDayName) EXPECT_LE(wordsOf(name).size(), kMostWholeDayWords);
    EXPECT_LE(wordsOf(calendar::sixthEpagomenalDayName).size(), kMostWholeDayWords);
    for (const calendar::Reign& reign : calendar::canonOfKings) {
        std::vector<std::string_view> names = calendar::aliasesOf(reign);
        names.push_back(reign.name);
        names.push_back(reign.greekName);
        for (const std::string_view name : names) EXPECT_LE(wordsOf(name).size(), calendar::kMostReignNameWords) << name;
    }
    EXPECT_GE(kMostYearWords, 3 + calendar::kMostReignNameWords);  // "year 9 of" and the name
    EXPECT_GE(kMostYearWords, wordsOf("463 after the death of Alexander").size());
}

// A fault is data: each read that fails says its kind beside its sentence,
// and the sentence is the one its kind makes from the words concerned.
TEST(QuestionReaders, FaultsCarryTheirKind) {
    using K = calendar::CalendarId;
    const struct {
        std::string_view month, day, year;
        K calendar;
        FaultKind kind;
    } cases[] = {
        {"Thot h", "1", "139", K::Egyptian, FaultKind::notAMonthOf},
        {"Thoth", "31", "139", K::Egyptian, FaultKind::notADayOf},
        {"Thoth", "30/31", "139", K::Egyptian, FaultKind::notANightOf},
        {"Phaophi", "12", "year 3 of Antoninus", K::Alexandrian, FaultKind::emperorsShared},
        {"Phaophi", "12", "year 30 of Hadrian", K::Alexandrian, FaultKind::emperorYearOutside},
        {"Thoth", "1", "year 2 of Florian", K::Alexandrian, FaultKind::emperorUncounted},
        {"Thoth", "1", "year 1 of Hadrian", K::Alexandrian, FaultKind::beforeAccession},
        {"Epag.", "6", "year 2 of Augustus", K::Alexandrian, FaultKind::noSixthInWanderingRegnalYear},
        {"Epag.", "6", "year 2 of Hadrian", K::Alexandrian, FaultKind::noSixthInRegnalYear},
        {"Thoth", "1", "0 Gregorian", K::Egyptian, FaultKind::yearZero},
        {"Thoth", "1", "2201 Gregorian", K::Egyptian, FaultKind::gregorianYearOutside},
    };
    for (const auto& c : cases) {
        const Reading<DateQuestion> read = readDateQuestion(c.calendar, c.month, c.day, c.year);
        EXPECT_FALSE(read.value) << c.year;
        EXPECT_EQ(read.fault, c.kind) << c.month << " " << c.day << " " << c.year << ": " << read.error;
        EXPECT_FALSE(read.error.empty());
    }
    EXPECT_EQ(groupConvertWords({}).fault, FaultKind::noDate);
    EXPECT_EQ(groupEgyptianWords(wordsOf("139 1")).fault, FaultKind::egyptianWordCount);
    EXPECT_EQ(groupEgyptianWords(wordsOf("139 1")).error, "expected YEAR MONTH DAY, found 2 words");
    EXPECT_EQ(messageOf(Fault{.kind = FaultKind::notADayOf, .text = "31", .calendar = K::Alexandrian, .month = 1,
                              .count = 30}),
              "day '31' is not a day of Thoth (1 to 30)");
}

// A year of more than 9 digits is read no further: its messages show its
// digits without their leading zeros and its era or sign, on every road a
// year takes (convert's year, the first days of Thoth, egyptian's Julian and
// Gregorian dates), the sign shortened with the digits.
TEST(QuestionReaders, YearsOfMoreThanNineDigits) {
    using K = calendar::CalendarId;
    // Forty digits, as many as a message shows of a word.
#define KOVRA_FORTY_NINES "9999999999" "9999999999" "9999999999" "9999999999"
    const struct {
        std::string_view year;
        std::string_view shown;
    } cases[] = {
        {"9999999999", "9999999999 A.D."},
        {"9999999999AD", "9999999999 A.D."},
        {"9999999999 A.D.", "9999999999 A.D."},
        {"9999999999 bce", "9999999999 B.C."},
        {"0009999999999B.C.", "9999999999 B.C."},
        {"A.D. 9999999999", "9999999999 A.D."},
        {"B.C. 00009999999999", "9999999999 B.C."},
        {"-9999999999", "-9999999999"},
        {"+9999999999", "+9999999999"},
        {"\u22129999999999", "-9999999999"},
        {"-0009999999999", "-9999999999"},
        {KOVRA_FORTY_NINES, KOVRA_FORTY_NINES " A.D."},
        {KOVRA_FORTY_NINES "9 BC", KOVRA_FORTY_NINES "... B.C."},
        // The sign is one of the forty characters shown.
        {"-" KOVRA_FORTY_NINES, "-999999999" "9999999999" "9999999999" "9999999999..."},
        {"+999999999" "9999999999" "9999999999" "9999999999", "+999999999" "9999999999" "9999999999" "9999999999"},
    };
#undef KOVRA_FORTY_NINES
    for (const auto& c : cases) {
        const std::string shown = "year " + std::string(c.shown);
        const std::string julian = shown + " lies outside 4299 B.C. to 2199 A.D.";
        EXPECT_EQ(readDateQuestion(K::Egyptian, "Thoth", "1", c.year).error, julian) << c.year;
        EXPECT_EQ(readDateQuestion(K::Alexandrian, "Thoth", "1", c.year).error, julian) << c.year;
        EXPECT_EQ(readYearInRange(c.year).error, julian) << c.year;
        EXPECT_EQ(readCalendarDayQuestion(K::Egyptian, K::Julian, c.year, "7", "20").error,
                  shown + " lies outside Julian January 1, 4299 B.C. to Julian December 31, 2199 A.D.")
            << c.year;
        EXPECT_EQ(readCalendarDayQuestion(K::Egyptian, K::Gregorian, c.year, "7", "20").error,
                  shown + " lies outside Gregorian November 28, 4300 B.C. to Gregorian January 14, 2200 A.D.")
            << c.year;
    }
}

// The regnal years of the emperors in the Alexandrian year, and the other
// new fields of a question: a Gregorian year, the night between two days.
TEST(QuestionReaders, EmperorsGregorianYearsAndNights) {
    using K = calendar::CalendarId;
    const Reading<DateQuestion> hadrian = readDateQuestion(K::Alexandrian, "Phaophi", "12", "Hadrian year 3");
    ASSERT_TRUE(hadrian.value) << hadrian.error;
    ASSERT_NE(hadrian.value->emperor, nullptr);
    EXPECT_EQ(hadrian.value->emperor->name, "Hadrian");
    EXPECT_EQ(hadrian.value->emperorYear, 3);
    EXPECT_EQ(daysOf(*hadrian.value).all()[0], calendar::dayNumberOf(calendar::JulianDate{118, 10, 9}));
    // The same words in the wandering year are the Canon's.
    const Reading<DateQuestion> canon = readDateQuestion(K::Egyptian, "Phaophi", "12", "Hadrian year 3");
    ASSERT_TRUE(canon.value) << canon.error;
    EXPECT_EQ(canon.value->emperor, nullptr);
    EXPECT_EQ(canon.value->year.era, calendar::Era::Nabonassar);

    const Reading<DateQuestion> gregorian = readDateQuestion(K::Alexandrian, "Koiak", "29", "2025 Gregorian");
    ASSERT_TRUE(gregorian.value) << gregorian.error;
    EXPECT_TRUE(gregorian.value->gregorianYear);
    EXPECT_EQ(daysOf(*gregorian.value).all()[0], calendar::dayNumberOf(calendar::GregorianDate{2025, 1, 7}));

    const Reading<DateQuestion> night = readDateQuestion(K::Egyptian, "Thoth", "29/30", "139");
    ASSERT_TRUE(night.value) << night.error;
    EXPECT_TRUE(night.value->night);
    EXPECT_EQ(night.value->day, 29);
    const Reading<DateQuestion> whole = readWholeDayQuestion(K::Egyptian, "Thoth 29/30", "139");
    ASSERT_TRUE(whole.value) << whole.error;
    EXPECT_EQ(*whole.value, *night.value);
}

}  // namespace
}  // namespace kovra::command
