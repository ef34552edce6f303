// Names of months and added days: the canonical names for output, and every
// spelling the reader accepts, case- and accent-insensitive, back to its
// number; the table of calendars against the calendars' own files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendars.hpp"
#include "calendar/names.hpp"

namespace kovra {
namespace {

TEST(Names, CanonicalNamesForOutput) {
    EXPECT_EQ(calendar::seasonOf(6), "II Peret");
    EXPECT_EQ(calendar::seasonOf(1), "I Akhet");
    EXPECT_EQ(calendar::seasonOf(12), "IV Shemu");
    EXPECT_EQ(calendar::seasonOf(13), "");
    EXPECT_EQ(calendar::greekNameOf(6), "Mecheir");
    EXPECT_EQ(calendar::addedDayNameWithSixth[static_cast<std::size_t>(3 - 1)], "Birth of Seth");
    EXPECT_EQ(calendar::addedDayNameWithSixth[static_cast<std::size_t>(1 - 1)], "Birth of Osiris");
    EXPECT_EQ(calendar::addedDayNameWithSixth[static_cast<std::size_t>(5 - 1)], "Birth of Nephthys");
    EXPECT_EQ(calendar::addedDayNameWithSixth[static_cast<std::size_t>(6 - 1)], calendar::sixthEpagomenalDayName);
}

// Every canonical name reads back as its own month, in the case it is
// written in, in capitals and in small letters.
TEST(Names, EveryCanonicalNameReadsBack) {
    const auto upper = [](std::string_view text) {
        std::string u(text);
        for (char& c : u) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        return u;
    };
    for (int month = 1; month <= 13; ++month) {
        const auto k = static_cast<std::size_t>(month - 1);
        for (const std::string_view name : {calendar::greekName[k], calendar::copticName[k], calendar::seasonName[k],
                                            egyptianMonthName[k]}) {
            if (name.empty()) continue;
            EXPECT_EQ(calendar::egyptianMonthOfName(name), month) << name;
            EXPECT_EQ(calendar::egyptianMonthOfName(upper(name)), month) << name;
            EXPECT_EQ(calendar::egyptianMonthOfName(calendar::foldedName(name)), month) << name;
        }
        for (const std::string_view name : {calendar::armenianMonthName[k], calendar::armenianTransliteration[k],
                                            calendar::armenianScriptName[k]}) {
            EXPECT_EQ(calendar::armenianMonthOfName(name), month) << name;
        }
        EXPECT_EQ(calendar::egyptianMonthOfName(std::to_string(month)), month);
        EXPECT_EQ(calendar::armenianMonthOfName(std::to_string(month)), month);
    }
    for (int day = 1; day <= 5; ++day) EXPECT_EQ(calendar::epagomenalDayOfName(calendar::addedDayNameWithSixth[static_cast<std::size_t>(day - 1)]), day);
}

TEST(Names, SeasonNotationInEveryOrderAndSpelling) {
    const struct {
        std::string_view text;
        int month;
    } cases[] = {
        {"II Peret", 6}, {"II prt", 6},     {"Peret II", 6},   {"2 Peret", 6},     {"2. Peret", 6},
        {"ii peret", 6}, {"  II   Peret ", 6}, {"I Akhet", 1},  {"IV Akhet", 4},    {"I Axt", 1},
        {"1 3ht", 1},    {"Achet I", 1},    {"3ḫt II", 2},     {"I Peret", 5},     {"Proyet IV", 8},
        {"I Shemu", 9},  {"IV Shemu", 12},  {"III smw", 11},   {"Shomu 2", 10},    {"II šmw", 10},
        {"II Peret (Mecheir)", 6},
    };
    for (const auto& c : cases) EXPECT_EQ(calendar::egyptianMonthOfName(c.text), c.month) << c.text;
}

TEST(Names, GreekAndCopticSpellingsAccentsAndCase) {
    const struct {
        std::string_view text;
        int month;
    } cases[] = {
        {"Thôuth", 1},  {"THÔUTH", 1},  {"thouth", 1},   {"Tout", 1},     {"Paophi", 2},   {"Hathyr", 3},
        {"Athôr", 3},   {"Hathor", 3},  {"Choiach", 4},  {"Kiahk", 4},    {"Tubi", 5},     {"Tôbe", 5},
        {"Mšir", 6},    {"MŠIR", 6},    {"Mekhir", 6},   {"Paremhotep", 7}, {"Pharmuthi", 8}, {"Pachôns", 9},
        {"Pašons", 9},  {"Pauni", 10},  {"Paône", 10},   {"Epiphi", 11},  {"Epêp", 11},    {"Mesorê", 12},
        {"Mesori", 12}, {"Epag.", 13},  {"epagomenal", 13}, {"Epagomenai", 13}, {"The 5 Epagomenal Days", 13},
        // The Greek script, with and without accents, in capitals.
        {"Θώθ", 1}, {"Θωθ", 1}, {"ΘΩΘ", 1}, {"Θῶυθ", 1}, {"Φαωφί", 2}, {"Ἀθύρ", 3}, {"Αθυρ", 3}, {"Χοιάκ", 4},
        {"Τυβί", 5}, {"Μεχείρ", 6}, {"Φαμενώθ", 7}, {"Φαρμουθί", 8}, {"Παχών", 9}, {"Παϋνί", 10}, {"Παυνι", 10},
        {"Ἐπείφ", 11}, {"Ἐπιφί", 11}, {"Μεσορή", 12}, {"ΜΕΣΟΡΗ", 12}, {"ἐπαγόμεναι", 13}, {"επαγομεναι", 13},
        // The Arabic names, with and without diacritics.
        {"Tūt", 1}, {"Tut", 1}, {"Bābah", 2}, {"Babah", 2}, {"Hātūr", 3}, {"Hatur", 3}, {"Kiyahk", 4},
        {"Ṭūbah", 5}, {"Tubah", 5}, {"Amshīr", 6}, {"Amshir", 6}, {"Baramhāt", 7}, {"Baramhat", 7},
        {"Baramūdah", 8}, {"Baramudah", 8}, {"Bashans", 9}, {"Baʾūnah", 10}, {"Ba'unah", 10}, {"Baunah", 10},
        {"Abīb", 11}, {"Abib", 11}, {"Misrā", 12}, {"Misra", 12}, {"al-Nasīʾ", 13}, {"Nasi", 13}, {"Nasie", 13},
    };
    for (const auto& c : cases) EXPECT_EQ(calendar::egyptianMonthOfName(c.text), c.month) << c.text;
}

TEST(Names, TextsThatNameNoMonth) {
    for (const std::string_view text : {"", " ", "0", "14", "V Peret", "0 Peret", "II", "Peret", "II Peret II",
                                        "Thothh", "II Peret Mecheir", "Birth of Seth", "Navasard"}) {
        EXPECT_EQ(calendar::egyptianMonthOfName(text), std::nullopt) << text;
    }
    EXPECT_EQ(calendar::armenianMonthOfName("Thoth"), std::nullopt);
    EXPECT_EQ(calendar::armenianMonthOfName("14"), std::nullopt);
    EXPECT_EQ(calendar::epagomenalDayOfName("Birth of Horus son of Isis"), std::nullopt);
}

TEST(Names, ArmenianTransliterationsAndCommonForms) {
    const struct {
        std::string_view text;
        int month;
    } cases[] = {
        {"Navasard", 1}, {"nawasardi", 1}, {"hoṙi", 2}, {"Hori", 2}, {"Sah'mi", 3}, {"trē", 4}, {"Trê", 4},
        {"kʿałocʿ", 5}, {"Khalots", 5}, {"aracʿ", 6}, {"Mehekani", 7}, {"Aregi", 8}, {"Aheki", 9},
        {"MARERI", 10}, {"Margaths", 11}, {"Grotits", 12}, {"Havelyats", 13}, {"aweleacʿ", 13},
    };
    for (const auto& c : cases) EXPECT_EQ(calendar::armenianMonthOfName(c.text), c.month) << c.text;
}

TEST(Names, EpagomenalDaysByTheGodsBorn) {
    EXPECT_EQ(calendar::epagomenalDayOfName("birth of seth"), 3);
    EXPECT_EQ(calendar::epagomenalDayOfName("Birth of Typhon"), 3);
    EXPECT_EQ(calendar::epagomenalDayOfName("Birth of Horus"), 2);
    EXPECT_EQ(calendar::epagomenalDayOfName("BIRTH OF NEPHTHYS"), 5);
}

// Every capital of the Greek, Coptic and Armenian alphabets beside its small
// letter, as Unicode's simple case mapping pairs them (taken from Python's
// str.lower): each folds as its small letter does, and the small letter
// stays itself but for the Greek accents and breathings, which fall away.
TEST(Names, CapitalsOfEveryScriptFoldAsTheirSmallLetters) {
    constexpr std::string_view pairs =
        "ΆάΈέΉήΊίΌόΎύΏώΑαΒβΓγΔδΕεΖζΗηΘθΙιΚκΛλΜμΝνΞξΟοΠπΡρΣσΤτΥυΦφΧχΨψΩωΪϊΫϋ"
        "ϘϙϚϛϜϝϞϟϠϡϢϣϤϥϦϧϨϩϪϫϬϭϮϯ"
        "ἈἀἉἁἊἂἋἃἌἄἍἅἎἆἏἇἘἐἙἑἚἒἛἓἜἔἝἕἨἠἩἡἪἢἫἣἬἤἭἥἮἦἯἧἸἰἹἱἺἲἻἳἼἴἽἵἾἶἿἷ"
        "ὈὀὉὁὊὂὋὃὌὄὍὅὙὑὛὓὝὕὟὗὨὠὩὡὪὢὫὣὬὤὭὥὮὦὯὧ"
        "ᾈᾀᾉᾁᾊᾂᾋᾃᾌᾄᾍᾅᾎᾆᾏᾇᾘᾐᾙᾑᾚᾒᾛᾓᾜᾔᾝᾕᾞᾖᾟᾗᾨᾠᾩᾡᾪᾢᾫᾣᾬᾤᾭᾥᾮᾦᾯᾧ"
        "ᾸᾰᾹᾱᾺὰΆάᾼᾳῈὲΈέῊὴΉήῌῃῘῐῙῑῚὶΊίῨῠῩῡῪὺΎύῬῥῸὸΌόῺὼΏώῼῳ"
        "ⲀⲁⲂⲃⲄⲅⲆⲇⲈⲉⲊⲋⲌⲍⲎⲏⲐⲑⲒⲓⲔⲕⲖⲗⲘⲙⲚⲛⲜⲝⲞⲟⲠⲡⲢⲣⲤⲥⲦⲧⲨⲩⲪⲫⲬⲭⲮⲯⲰⲱⲲⲳⲴⲵⲶⲷⲸⲹ"
        "ⲺⲻⲼⲽⲾⲿⳀⳁⳂⳃⳄⳅⳆⳇⳈⳉⳊⳋⳌⳍⳎⳏⳐⳑⳒⳓⳔⳕⳖⳗⳘⳙⳚⳛⳜⳝⳞⳟⳠⳡⳢⳣⳫⳬⳭⳮⳲⳳ"
        "ԱաԲբԳգԴդԵեԶզԷէԸըԹթԺժԻիԼլԽխԾծԿկՀհՁձՂղՃճՄմՅյՆնՇշՈոՉչՊպՋջՌռՍսՎվՏտՐրՑցՒւՓփՔքՕօՖֆ";
    const auto letterAt = [&pairs](std::size_t at) {
        return pairs.substr(at, static_cast<unsigned char>(pairs[at]) >= 0xE0 ? 3 : 2);
    };
    int count = 0;
    for (std::size_t at = 0; at < pairs.size(); ++count) {
        const std::string_view capital = letterAt(at);
        const std::string_view small = letterAt(at + capital.size());
        at += capital.size() + small.size();
        EXPECT_EQ(calendar::foldedName(capital), calendar::foldedName(small)) << capital;
        const std::string folded = calendar::foldedName(small);
        const bool accented = small.starts_with("\xE1\xBC") || small.starts_with("\xE1\xBD") ||
                              small.starts_with("\xE1\xBE") || small.starts_with("\xE1\xBF") ||
                              (small >= "\xCE\x90" && small <= "\xCE\xB0") || (small >= "\xCF\x8A" && small <= "\xCF\x8E");
        if (accented) {
            // Without its accents, a small letter of the Greek alphabet, α to ω.
            EXPECT_TRUE(folded >= "\xCE\xB1" && folded <= "\xCF\x89") << small << " folds as " << folded;
        } else {
            EXPECT_EQ(folded, small) << small;
        }
    }
    EXPECT_EQ(count, 232);
    // Final sigma is the other sigma; words in capitals, small and mixed.
    EXPECT_EQ(calendar::foldedName("ς"), "σ");
    // Accents precomposed, polytonic and combining fall away; the
    // apostrophes typed for the half rings are dropped as the rings are.
    for (const std::string_view accented : {"Θώθ", "Θῶθ", "ΘΏΘ", "Θω\u0301θ", "Θὼθ", "ΘΩ\u0342Θ"}) {
        EXPECT_EQ(calendar::foldedName(accented), "θωθ") << accented;
    }
    EXPECT_EQ(calendar::foldedName("Παϋνί"), "παυνι");
    EXPECT_EQ(calendar::foldedName("ᾧ"), "ω");
    for (const std::string_view typed : {"k'aloc'", "k’aloc’", "kʿałocʿ"}) {
        EXPECT_EQ(calendar::foldedName(typed), "kaloc") << typed;
    }
    EXPECT_EQ(calendar::foldedName("ΠΑΧΏΝΣ"), calendar::foldedName("Παχώνς"));
    EXPECT_EQ(calendar::foldedName("ἈΘΎΡ"), calendar::foldedName("ἀθύρ"));
    EXPECT_EQ(calendar::foldedName("ⲐⲰⲞⲨⲦ"), "ⲑⲱⲟⲩⲧ");
    EXPECT_EQ(calendar::foldedName("ՆԱՒԱՍԱՐԴ"), "նաւասարդ");
    EXPECT_EQ(calendar::foldedName("Նաւասարդ"), "նաւասարդ");
    // A broken sequence stays as its bytes; Latin letters beside it fold.
    EXPECT_EQ(calendar::foldedName("\xD5" "A\xE1\xBC"), "\xD5" "a\xE1\xBC");
}

// The table's rows against the calendars' own constants and the names.
// Every code point, alone and between letters, folds to well-formed text:
// the fold's tables are indexed by ranges of Greek Extended, where some
// code points are unassigned (U+1F7E, U+1F7F), and the sanitizer build
// stops at an index past a table.
std::string utf8Of(char32_t c) {
    std::string text;
    calendar::appendUtf8(text, c);
    return text;
}

TEST(Names, EveryCodePointFolds) {
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // no scalar values
        std::string text = "a";
        text.append(utf8Of(c)).append("b");
        const std::string folded = calendar::foldedName(text);
        ASSERT_FALSE(folded.empty()) << std::hex << static_cast<std::uint32_t>(c);
        // The fold without the heap folds alike.
        ASSERT_EQ(calendar::FoldedText(text).view(), folded) << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(calendar::foldedName(utf8Of(0x1F7E)), utf8Of(0x1F7E));
}

// Texts of every kind folded in a buffer of their own: blanks, apostrophes,
// broken bytes, and texts past the buffer, which fold on the heap.
TEST(Names, TheFoldWithoutTheHeapFoldsAsTheFoldOnIt) {
    const std::string long96(96, 'A');
    const std::string texts[] = {"", " ", "\t Thoth  \t", "a ' b", "'", "k\u2019aloc\u2019", "\xCE", "\xE2\x88",
                                 "\xFF\xFE", "Θώθ", "ΘΏΘ", "Tūt", "3ḫt", "Mäskäräm", "ጳጐሜን", "e\u0301", long96,
                                 long96 + "b", " " + long96 + " ", std::string(95, 'a') + "ώ", "Ω\U0001D400"};
    for (const std::string& text : texts) EXPECT_EQ(calendar::FoldedText(text).view(), calendar::foldedName(text)) << text;
}

// The tables' comparisons eight bytes at a time against the same done byte
// by byte: every byte value at every place of texts of 1 to 17 bytes,
// across the eight-byte boundaries.
TEST(Names, ComparisonsEightBytesAtATimeAsByteByByte) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto plainByBytes = [](std::string_view name) {
        if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
        for (std::size_t k = 0; k < name.size(); ++k) {
            const char c = name[k];
            if (static_cast<unsigned char>(c) >= 0x80 || c == '\t' || c == '\'' || (c == ' ' && name[k - 1] == ' ')) return false;
        }
        return true;
    };
    for (std::size_t size = 1; size <= 17; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            for (int value = 0; value < 256; ++value) {
                std::string text(size, 'q');
                text[at] = static_cast<char>(value);
                if (at + 1 < size) text[at + 1] = ' ';  // a blank after it, doubled where the byte is one
                std::string small = text;
                for (char& c : small) c = lower(c);
                EXPECT_EQ(calendar::foldsAsLowerCase(text), plainByBytes(text)) << size << " " << at << " " << value;
                EXPECT_TRUE(calendar::equalsInAnyCase(text, small)) << size << " " << at << " " << value;
                for (int other = value + 1; other < 256; other += 37) {
                    std::string changed = small;
                    changed[at] = static_cast<char>(other);
                    EXPECT_EQ(calendar::equalsInAnyCase(text, changed), lower(text[at]) == changed[at])
                        << size << " " << at << " " << value << " " << other;
                }
            }
        }
    }
    EXPECT_FALSE(calendar::equalsInAnyCase("Hadrian", "hadrianus"));
    EXPECT_TRUE(calendar::equalsInAnyCase("", ""));
    EXPECT_FALSE(calendar::foldsAsLowerCase(""));
    EXPECT_FALSE(calendar::foldsAsLowerCase("ptolemy  iii"));
    EXPECT_FALSE(calendar::foldsAsLowerCase("abcdefg  hij"));  // the blanks across eight bytes
    EXPECT_TRUE(calendar::foldsAsLowerCase("after the death of alexander"));
}

TEST(Calendars, TableRowsAgreeWithTheirCalendars) {
    for (std::size_t k = 0; k < calendar::calendars.size(); ++k) {
        const calendar::CalendarInfo& row = calendar::calendars[k];
        EXPECT_EQ(static_cast<std::size_t>(row.id), k);
        EXPECT_EQ(row.monthNames().size(), static_cast<std::size_t>(row.monthCount));
        EXPECT_EQ(calendar::calendarNamed(row.name), row.id);
    }
    EXPECT_EQ(calendar::calendarInfo(calendar::CalendarId::Egyptian).epoch,
              calendar::dayNumberOf(calendar::EgyptianDate{1, 1, 1}));
    EXPECT_EQ(calendar::calendarInfo(calendar::CalendarId::Alexandrian).epoch,
              calendar::dayNumberOf(calendar::AlexandrianDate{1, 1, 1}));
    EXPECT_EQ(calendar::calendarInfo(calendar::CalendarId::Armenian).epoch,
              calendar::dayNumberOf(calendar::ArmenianDate{1, 1, 1}));
    EXPECT_EQ(calendar::calendarInfo(calendar::CalendarId::Julian).epoch,
              calendar::dayNumberOf(calendar::JulianDate{1, 1, 1}));
    EXPECT_EQ(calendar::calendarInfo(calendar::CalendarId::Gregorian).epoch,
              calendar::dayNumberOf(calendar::GregorianDate{1, 1, 1}));
    // The Coptic year is the Alexandrian one, named so for its month names.
    EXPECT_EQ(calendar::calendarNamed("coptic"), calendar::CalendarId::Alexandrian);
    EXPECT_EQ(calendar::calendarNamed("copt"), std::nullopt);
    EXPECT_EQ(calendar::calendarInfo(calendar::CalendarId::Alexandrian).monthNamesAs(true)[3], "Koiak");
}

}  // namespace
}  // namespace kovra

namespace kovra::calendar {
namespace {

// Every name that `kovra months` lists is read back as the month it is
// listed with, and every month has names.
TEST(Names, EveryListedMonthNameIsReadAsItsMonth) {
    for (const auto& [list, read] :
         {std::pair{acceptedEgyptianMonthNames(), &egyptianMonthOfName},
          std::pair{acceptedArmenianMonthNames(), &armenianMonthOfName}}) {
        std::array<int, 14> seen{};
        for (const AcceptedName& name : list) {
            EXPECT_EQ(read(name.name), std::optional<int>(name.month)) << name.name;
            ++seen[static_cast<std::size_t>(name.month)];
        }
        for (int month = 1; month <= 13; ++month) EXPECT_GT(seen[static_cast<std::size_t>(month)], 0) << month;
    }
}

}  // namespace
}  // namespace kovra::calendar
