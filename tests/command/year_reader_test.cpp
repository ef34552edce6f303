// Julian years with their era or their sign, years of the calendars' eras and
// regnal years of the Canon, as tables of texts and what they mean.
#include <gtest/gtest.h>

#include "calendar/reigns.hpp"
#include "reading/year_reader.hpp"

namespace kovra::command {
namespace {

TEST(YearReader, YearsWithTheirEra) {
    using calendar::Era;
    struct Case {
        std::string_view text;
        std::int64_t number;
        Era era;
    };
    const Case accepted[] = {
        {"139", 139, Era::AD},       {"139AD", 139, Era::AD},      {"139A.D.", 139, Era::AD},
        {"139CE", 139, Era::AD},     {"139 c.e.", 139, Era::AD},   {"139 A.D.", 139, Era::AD},
        {"139ad", 139, Era::AD},     {" 139 Ad ", 139, Era::AD},   {"4000BC", 4000, Era::BC},
        {"4000B.C.", 4000, Era::BC}, {"4000BCE", 4000, Era::BC},   {"4000 b.c.e.", 4000, Era::BC},
        {"4000\tbc", 4000, Era::BC}, {"0004299 B.C.", 4299, Era::BC},
        // A sign: the astronomical year, as ISO 8601 counts.
        {"-746", 747, Era::BC},      {"+139", 139, Era::AD},       {"-0", 1, Era::BC},
        {"+0", 1, Era::BC},          {"-1", 2, Era::BC},           {"-04298", 4299, Era::BC},
    };
    for (const Case& c : accepted) {
        const Reading<calendar::EraYear> year = readYear(c.text);
        ASSERT_TRUE(year.value) << c.text << ": " << year.error;
        EXPECT_EQ(*year.value, (calendar::EraYear{c.number, c.era})) << c.text;
    }
    const std::string_view rejected[] = {"", "AD", "139  AD", "139 A D", "139 AD.", "- 5", "+", "-", "5-", "--5", "-5BC", "+139 AD", "13.9",
                                         "139x", "1e3", "0", "0BC", "1234567890", "139 ADBC", "１３９"};
    for (const std::string_view text : rejected) {
        EXPECT_FALSE(readYear(text).value) << text;
    }
}

TEST(YearReader, TheYearRangeIsTheDialogues) {
    EXPECT_TRUE(readYearInRange("4299BC").value);
    EXPECT_TRUE(readYearInRange("2199").value);
    EXPECT_TRUE(readYearInRange("1 BC").value);
    EXPECT_EQ(readYearInRange("4300BC").error, "year 4300 B.C. lies outside 4299 B.C. to 2199 A.D.");
    EXPECT_EQ(readYearInRange("2200 A.D.").error, "year 2200 A.D. lies outside 4299 B.C. to 2199 A.D.");
}

TEST(YearReader, YearsOfTheErasAndOfTheReigns) {
    using calendar::CalendarId;
    using calendar::Era;
    struct Case {
        std::string_view text;
        CalendarId calendar;
        std::int64_t number;
        Era era;
    };
    const Case accepted[] = {
        {"887NE", CalendarId::Egyptian, 887, Era::Nabonassar},
        {"887 Nabonassar", CalendarId::Egyptian, 887, Era::Nabonassar},
        {"887 N.E.", CalendarId::Egyptian, 887, Era::Nabonassar},
        {"887 n.e.", CalendarId::Egyptian, 887, Era::Nabonassar},
        {"424 Philip", CalendarId::Egyptian, 424, Era::Philip},
        {"1740AM", CalendarId::Alexandrian, 1740, Era::Diocletian},
        {"1740 A.M.", CalendarId::Alexandrian, 1740, Era::Diocletian},
        {"1740 Diocletian", CalendarId::Alexandrian, 1740, Era::Diocletian},
        {"1740 anno  martyrum", CalendarId::Alexandrian, 1740, Era::Diocletian},
        {"1470 Armenian", CalendarId::Armenian, 1470, Era::Armenian},
        {"139", CalendarId::Armenian, 139, Era::AD},
        {"-746", CalendarId::Alexandrian, 747, Era::BC},
        {"4000 B.C.", CalendarId::Egyptian, 4000, Era::BC},
        // Ptolemy III's first Canon year is Nabonassar 502.
        {"9 Ptolemy III", CalendarId::Egyptian, 510, Era::Nabonassar},
        {"Ptolemy III 9", CalendarId::Egyptian, 510, Era::Nabonassar},
        {"year 9 of Ptolemy III", CalendarId::Egyptian, 510, Era::Nabonassar},
        {"Year 9 of  ptolemy iii", CalendarId::Egyptian, 510, Era::Nabonassar},
        {"9 Euergetes", CalendarId::Egyptian, 510, Era::Nabonassar},
        {"1 Ptolemy III Euergetes", CalendarId::Egyptian, 502, Era::Nabonassar},
        {"25 Euergetes", CalendarId::Egyptian, 526, Era::Nabonassar},
        {"3 Antoninus", CalendarId::Egyptian, 887, Era::Nabonassar},
        // An era's word names the era in every order; Philip III's reign is
        // "Philip III", "Arrhidaeus", "Philippos" or "Philip Arrhidaeus".
        {"10 Philip", CalendarId::Egyptian, 10, Era::Philip},
        {"Philip 10", CalendarId::Egyptian, 10, Era::Philip},
        {"year 10 of philip", CalendarId::Egyptian, 10, Era::Philip},
        {"Nabonassar 887", CalendarId::Egyptian, 887, Era::Nabonassar},
        {"year 887 of N.E.", CalendarId::Egyptian, 887, Era::Nabonassar},
        {"A.M. 1740", CalendarId::Alexandrian, 1740, Era::Diocletian},
        {"4 Philip III", CalendarId::Egyptian, 428, Era::Nabonassar},
        {"Philip III 4", CalendarId::Egyptian, 428, Era::Nabonassar},
        {"4 Arrhidaeus", CalendarId::Egyptian, 428, Era::Nabonassar},
        {"year 4 of Philippos", CalendarId::Egyptian, 428, Era::Nabonassar},
        // The Almagest's own name of the era of Philip.
        {"463 after Alexander", CalendarId::Egyptian, 463, Era::Philip},
        {"463 After the death of  Alexander", CalendarId::Egyptian, 463, Era::Philip},
        // The minus sign U+2212 is a minus.
        {"\u2212746", CalendarId::Egyptian, 747, Era::BC},
    };
    for (const Case& c : accepted) {
        const DateYearReading year = readDateYear(c.text, c.calendar);
        ASSERT_TRUE(year.year.value) << c.text << ": " << year.year.error;
        EXPECT_EQ(*year.year.value, (calendar::EraYear{c.number, c.era})) << c.text;
        EXPECT_TRUE(hasYearForm(year.year)) << c.text;
    }
    struct Fault {
        std::string_view text;
        CalendarId calendar;
        bool yearForm;
        std::string_view error;
    };
    const Fault faults[] = {
        {"424 Philip", CalendarId::Armenian, true,
         "era 'Philip' counts years of the Egyptian calendar, not of the Armenian one"},
        {"1740AM", CalendarId::Egyptian, true,
         "era 'AM' counts years of the Alexandrian calendar, not of the Egyptian one"},
        {"0 NE", CalendarId::Egyptian, true, "year '0 NE' is none of its era, which begins with year 1"},
        {"9999999999 N.E.", CalendarId::Egyptian, true,
         "year 9999999999 Nabonassar lies outside the days from Julian January 1, 4299 B.C. to Julian "
         "December 31, 2199 A.D."},
        {"26 Euergetes", CalendarId::Egyptian, true, "year '26' of Ptolemy III Euergetes lies outside its 25 years in the Canon"},
        {"year 0 of Ptolemy III", CalendarId::Egyptian, true,
         "year '0' of Ptolemy III Euergetes lies outside its 25 years in the Canon"},
        {"2 Alexandros", CalendarId::Egyptian, true,
         "'Alexandros' names 2 reigns of the Canon: Alexander III the Great (Nabonassar 417 to 424), "
         "Alexander IV (Nabonassar 432 to 443)"},
        {"9 Ptolemy III", CalendarId::Alexandrian, true,
         "the Canon of Kings counts Egyptian years, not years of the Alexandrian calendar"},
        {"-746 BC", CalendarId::Egyptian, true,
         "year '-746 BC' has a sign and an era: a year with a sign is astronomical, as ISO 8601 counts "
         "(-746 is 747 B.C.), and takes no era"},
        {"-4299", CalendarId::Egyptian, true, "year 4300 B.C. lies outside 4299 B.C. to 2199 A.D."},
        {"+2200", CalendarId::Egyptian, true, "year 2200 A.D. lies outside 4299 B.C. to 2199 A.D."},
        {"-99999999999", CalendarId::Egyptian, true, "year -99999999999 lies outside 4299 B.C. to 2199 A.D."},
        // A name that is no reign's: the reigns it comes nearest, and where
        // they all are; a year's form where it comes near one.
        {"9 Ptolemy", CalendarId::Egyptian, true,
         "'Ptolemy' is not a reign of the Canon of Kings; the nearest are Ptolemy I Soter, Ptolemy II "
         "Philadelphus, Ptolemy III Euergetes, Ptolemy IV Philopator, Ptolemy V Epiphanes, Ptolemy VI "
         "Philometor, Ptolemy VIII Euergetes II (Physcon), Ptolemy IX Soter II (Lathyros), Ptolemy XII Neos "
         "Dionysos (Auletes); 'kovra reigns' lists them all"},
        {"Ptolemy XIII 2", CalendarId::Egyptian, true,
         "'Ptolemy XIII' is not a reign of the Canon of Kings; the nearest are Ptolemy I Soter, Ptolemy II "
         "Philadelphus, Ptolemy III Euergetes, Ptolemy IV Philopator, Ptolemy V Epiphanes, Ptolemy VI "
         "Philometor, Ptolemy VIII Euergetes II (Physcon), Ptolemy IX Soter II (Lathyros), Ptolemy XII Neos "
         "Dionysos (Auletes); 'kovra reigns' lists them all"},
        {"1 Sennacherib", CalendarId::Egyptian, true,
         "'Sennacherib' is not a reign of the Canon of Kings; the nearest are First kingless period "
         "(interregnum), Second kingless period (interregnum); 'kovra reigns' lists them all"},
        {"4 nebuchadnezar", CalendarId::Egyptian, true,
         "'nebuchadnezar' is not a reign of the Canon of Kings; the nearest is Nebuchadnezzar II; 'kovra "
         "reigns' lists them all"},
        {"year 9 of Foo", CalendarId::Egyptian, true,
         "'Foo' is not a reign of the Canon of Kings; 'kovra reigns' lists them all"},
        {"139 extra", CalendarId::Egyptian, false,
         "'extra' is not a reign of the Canon of Kings; 'kovra reigns' lists them all"},
        {"Foo 9", CalendarId::Egyptian, false, "'Foo' is not a reign of the Canon of Kings; 'kovra reigns' lists them all"},
        {"Tybi 139", CalendarId::Egyptian, false,
         "'Tybi' is not a reign of the Canon of Kings; 'kovra reigns' lists them all"},
        // A month before a number is no year's form, though it comes near a reign.
        {"Epiph 9", CalendarId::Egyptian, false,
         "'Epiph' is not a reign of the Canon of Kings; the nearest is Ptolemy V Epiphanes; 'kovra reigns' lists "
         "them all"},
        {"Epiph 9", CalendarId::Alexandrian, false,
         "'Epiph' is not an era of the Alexandrian calendar, such as \"1740 A.M.\""},
        {"9 Epiph", CalendarId::Egyptian, true,
         "'Epiph' is not a reign of the Canon of Kings; the nearest is Ptolemy V Epiphanes; 'kovra reigns' lists "
         "them all"},
        {"1470 Armenien", CalendarId::Armenian, false,
         "'Armenien' is not an era of the Armenian calendar, such as \"1470 Armenian\""},
        {"9 Ptolemy", CalendarId::Alexandrian, true,
         "'Ptolemy' is not an era of the Alexandrian calendar, such as \"1740 A.M.\""},
        // In the Alexandrian year a name that comes near an emperor names
        // the nearest, in every order; one near none is no era.
        {"year 3 of Hadrain", CalendarId::Alexandrian, true,
         "'Hadrain' is not an emperor of Roman Egypt; the nearest is Hadrian; 'kovra reigns "
         "--calendar=alexandrian' lists them all"},
        {"Hadrain 3", CalendarId::Alexandrian, true,
         "'Hadrain' is not an emperor of Roman Egypt; the nearest is Hadrian; 'kovra reigns "
         "--calendar=alexandrian' lists them all"},
        {"3 Aurelain", CalendarId::Alexandrian, true,
         "'Aurelain' is not an emperor of Roman Egypt; the nearest are Aurelian (first count, 270-272), "
         "Aurelian (corrected count, from 272); 'kovra reigns --calendar=alexandrian' lists them all"},
        {"Caracala 3", CalendarId::Alexandrian, true,
         "'Caracala' is not an emperor of Roman Egypt; the nearest is Caracalla; 'kovra reigns "
         "--calendar=alexandrian' lists them all"},
        {"3 Xyzzy", CalendarId::Alexandrian, false,
         "'Xyzzy' is not an era of the Alexandrian calendar, such as \"1740 A.M.\""},
        // A sign and an era is a year's form, whichever minus sign it has.
        {"-5 NE", CalendarId::Egyptian, true,
         "year '-5 NE' has a sign and an era: a year with a sign is astronomical, as ISO 8601 counts "
         "(-746 is 747 B.C.), and takes no era"},
        {"\u22122 Armenian", CalendarId::Armenian, true,
         "year '\u22122 Armenian' has a sign and an era: a year with a sign is astronomical, as ISO 8601 counts "
         "(-746 is 747 B.C.), and takes no era"},
        {"-5 foo", CalendarId::Egyptian, false,
         "year '-5 foo' has a sign and an era: a year with a sign is astronomical, as ISO 8601 counts "
         "(-746 is 747 B.C.), and takes no era"},
        {"\u2212 5", CalendarId::Egyptian, false, "year '\u2212 5' is not a year such as 139, 139AD, \"139 A.D.\" or 4000BC"},
        {"Philip 0", CalendarId::Egyptian, true, "year 'Philip 0' is none of its era, which begins with year 1"},
        {"463 after Alexander", CalendarId::Armenian, true,
         "era 'after Alexander' counts years of the Egyptian calendar, not of the Armenian one"},
    };
    for (const Fault& f : faults) {
        const DateYearReading year = readDateYear(f.text, f.calendar);
        EXPECT_FALSE(year.year.value) << f.text;
        EXPECT_EQ(year.year.error, f.error) << f.text;
        EXPECT_EQ(hasYearForm(year.year), f.yearForm) << f.text;
    }
}

// Every regnal year of every reign, in each of its written forms and under
// each of the reign's names, is that reign's Nabonassar year, counted from
// its first.
TEST(YearReader, EveryRegnalYearOfEveryReign) {
    for (const calendar::Reign& reign : calendar::canonOfKings) {
        const std::vector<const calendar::Reign*> named = calendar::reignsNamed(reign.name);
        ASSERT_EQ(named.size(), 1u) << reign.name;
        for (int year = 1; year <= reign.years; ++year) {
            const std::string number = std::to_string(year);
            const std::string name(reign.name);
            for (const std::string& text : {number + " " + name, name + " " + number, "year " + number + " of " + name}) {
                const DateYearReading reading = readDateYear(text, calendar::CalendarId::Egyptian);
                ASSERT_TRUE(reading.year.value) << text << ": " << reading.year.error;
                EXPECT_EQ(*reading.year.value, (calendar::EraYear{reign.firstYear + year - 1, calendar::Era::Nabonassar}))
                    << text;
                const std::optional<calendar::RegnalYear> back = calendar::regnalYearOf(reading.year.value->number);
                ASSERT_TRUE(back) << text;
                EXPECT_EQ(back->reign, &reign) << text;
                EXPECT_EQ(back->year, year) << text;
            }
        }
        EXPECT_FALSE(readDateYear(std::to_string(reign.years + 1) + " " + std::string(reign.name),
                                  calendar::CalendarId::Egyptian)
                         .year.value)
            << reign.name;
    }
}

}  // namespace
}  // namespace kovra::command
