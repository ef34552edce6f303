// kovra_soak [CONVERSIONS [SEED]]
//
// One dialogue converts CONVERSIONS random dates (1,000,000 by default) in a
// row, restarting with a "Y" answer each time, and every report is checked
// against the independent oracle as it is written. The answers are made on
// the fly by an input buffer and the output is checked line by line by an
// output buffer, so nothing grows with the number of conversions: the heap
// in use at 10% of the run must equal that at its end, and so must, within a
// small margin, the resident memory (not under AddressSanitizer, whose
// quarantine of freed blocks grows the resident memory by design).
//
// The dates cover every accepted answer (months 1-13, days 1-30 or 1-5,
// 1..4299 B.C., 1..2199 A.D.) and, through negative answers of either kind,
// the A.D. years up to 40000. Each whole number is typed in one of the
// answer forms that mean it (blanks, sign, point, exponent, radix, trailing
// text), lines end in LF, CR LF or CR, and now and then an answer is
// rejected first, so the re-asks run at volume too.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <string_view>

#include "support/real_printing.hpp"
#include "calendar/year_answers.hpp"
#include "console/console.hpp"
#include "dialogue/dialogue.hpp"
#include "support/egyptian_oracle.hpp"

#ifdef __has_feature
#if __has_feature(address_sanitizer)
#define KOVRA_SOAK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KOVRA_SOAK_SANITIZED)
#define KOVRA_SOAK_SANITIZED 1
#endif
#ifdef KOVRA_SOAK_SANITIZED
#include <sanitizer/allocator_interface.h>
#endif

namespace {

#ifdef KOVRA_SOAK_SANITIZED
constexpr long kDefaultConversions = 200'000;  // the instrumented build runs several times slower
constexpr bool kResidentMemoryIsFlat = false;
long heapInUse() { return static_cast<long>(__sanitizer_get_current_allocated_bytes()); }
#else
constexpr long kDefaultConversions = 1'000'000;
constexpr bool kResidentMemoryIsFlat = true;
long heapInUse() { return static_cast<long>(mallinfo2().uordblks); }
#endif
constexpr std::uint64_t kDefaultSeed = 20240501;
constexpr long kResidentMarginKilobytes = 256;
constexpr long kHeapMarginBytes = 1024;

// The month names, written out here once more so that a wrong table in the
// program cannot agree with itself.
constexpr std::array<std::string_view, 13> kEgyptianMonths = {
    "I Akhet (Thoth)",    "II Akhet (Phaophi)", "III Akhet (Hathyr)",    "IV Akhet (Choaik)",
    "I Peret (Tybi)",     "II Peret (Mecheir)", "III Peret (Phamenoth)", "IV Peret (Pharmouthi)",
    "I Shemu (Pachons)",  "II Shemu (Payni)",   "III Shemu (Epeiph)",    "IV Shemu (Mesore)",
    "The 5 Epagomenal Days"};
constexpr std::array<std::string_view, 12> kJulianMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view kNoticeStart = "Oops! There is ONE glitch in the progam, which due to the";
constexpr std::string_view kIllegalEntry = "Illegal entry! Please retry.";
constexpr std::string_view kScreenTitle = "KOVRA4.0";
constexpr std::string_view kLastFarewellLine = "Please send any suggestions to: kovra@example.org (KOVRA maintainers)";

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void appendInteger(std::string& out, long long value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A whole number as a number item shows it: sign position, digits, a blank.
void appendNumberItem(std::string& out, long long value) {
    out += value < 0 ? '-' : ' ';
    appendInteger(out, value < 0 ? -value : value);
    out += ' ';
}

// What one conversion must print: its two report lines, or the notice.
struct Expectation {
    bool januaryFirst = false;
    std::string egyptianLine;
    std::string julianLine;
    std::string answers;  // for a mismatch report
};

// Room for the conversions whose report has not been written yet; the
// console flushes before each read that finds no answer waiting, so there is
// never more than one.
class ExpectationRing {
public:
    ExpectationRing() {
        for (Expectation& e : slots_) {
            e.egyptianLine.reserve(128);
            e.julianLine.reserve(128);
            e.answers.reserve(256);
        }
    }
    Expectation* pushSlot() { return count_ == slots_.size() ? nullptr : &slots_[(first_ + count_++) % slots_.size()]; }
    const Expectation* front() const { return count_ == 0 ? nullptr : &slots_[first_]; }
    void pop() {
        first_ = (first_ + 1) % slots_.size();
        --count_;
    }

private:
    std::array<Expectation, 8> slots_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

// Mismatches are reported in full for the first few, then only counted.
struct Findings {
    long count = 0;
    void report(const char* what, std::string_view expected, std::string_view got, std::string_view answers) {
        if (++count > 10) return;
        std::fprintf(stderr, "MISMATCH (%s) for the answers %.*s\n  expected: \"%.*s\"\n  written:  \"%.*s\"\n", what,
                     static_cast<int>(answers.size()), answers.data(), static_cast<int>(expected.size()),
                     expected.data(), static_cast<int>(got.size()), got.data());
    }
};

// ---------------------------------------------------------------------------
// The answers

class AnswerSource : public std::streambuf {
public:
    AnswerSource(long conversions, std::uint64_t seed, ExpectationRing& ring, Findings& findings)
        : conversions_(conversions), random_(seed), ring_(ring), findings_(findings) {
        chunk_.reserve(1024);
    }
    long generated() const { return generated_; }
    long expectedRejections() const { return rejections_; }
    long residentAtTenth() const { return residentAtTenth_; }
    long heapAtTenth() const { return heapAtTenth_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (generated_ == conversions_) return traits_type::eof();
        if (generated_ == conversions_ / 10) {
            residentAtTenth_ = residentKilobytes();
            heapAtTenth_ = heapInUse();
        }
        makeConversion();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
    bool chance(std::uint32_t percent) { return below(100) < percent; }

    void endLine() {
        // A lone CR is never followed by an empty line, which would make CR LF.
        static constexpr std::string_view ends[] = {"\n", "\r\n", "\r"};
        chunk_ += ends[below(3)];
    }

    // One of the answer forms of a whole number.
    void typeNumber(long long value) {
        const long long magnitude = value < 0 ? -value : value;
        switch (below(12)) {
            case 0: chunk_ += "  "; appendInteger(chunk_, value); break;
            case 1: chunk_ += '\t'; appendInteger(chunk_, value); chunk_ += "  "; break;
            case 2: chunk_ += value < 0 ? "-" : "+"; appendInteger(chunk_, magnitude); break;
            case 3: appendInteger(chunk_, value); chunk_ += ".000"; break;
            case 4: appendInteger(chunk_, value); chunk_ += ",17"; break;
            case 5: appendInteger(chunk_, value); chunk_ += " B.C. 1E39"; break;
            case 6: {  // the digits with the point moved left, and an exponent that moves it back
                const int shift = 1 + static_cast<int>(below(4));
                std::string digits = std::to_string(magnitude);
                if (digits.size() <= static_cast<std::size_t>(shift)) digits.insert(0, shift + 1 - digits.size(), '0');
                digits.insert(digits.size() - static_cast<std::size_t>(shift), 1, '.');
                if (value < 0) chunk_ += '-';
                chunk_ += digits;
                chunk_ += "EeDd"[below(4)];
                appendInteger(chunk_, shift);
                break;
            }
            case 7: {  // trailing zeros put on, taken off again by a negative exponent
                appendInteger(chunk_, value);
                chunk_ += "000D-3";
                break;
            }
            case 8: case 9: {  // the radix forms, a 16-bit two's-complement value
                if (magnitude > 32767) {
                    appendInteger(chunk_, value);
                    break;
                }
                const auto bits = static_cast<std::uint16_t>(value);
                char text[24];
                static constexpr std::string_view prefixes[] = {"&H", "&h", "&O", "&Q", "&", "&B"};
                static constexpr int radixes[] = {16, 16, 8, 8, 8, 2};
                const std::uint32_t form = below(6);
                chunk_ += prefixes[form];
                chunk_.append(text, std::to_chars(text, text + sizeof text, bits, radixes[form]).ptr);
                break;
            }
            default: appendInteger(chunk_, value); break;
        }
        endLine();
    }

    void typeText(std::string_view text) {
        chunk_ += text;
        endLine();
    }

    void reject(std::initializer_list<std::string_view> wrongAnswers) {
        typeText(wrongAnswers.begin()[below(static_cast<std::uint32_t>(wrongAnswers.size()))]);
        ++rejections_;
    }

    void makeConversion() {
        chunk_.clear();
        const int month = 1 + static_cast<int>(below(13));
        const int day = 1 + static_cast<int>(below(month == 13 ? 5 : 30));
        long long bcAnswer = 0;
        long long adAnswer = 0;
        long long astronomicalYear = 0;
        const std::uint32_t kind = below(100);
        if (kind < 45) {
            bcAnswer = 1 + below(4299);
            astronomicalYear = 1 - bcAnswer;
        } else if (kind < 90) {
            adAnswer = 1 + below(2199);
            astronomicalYear = adAnswer;
        } else {
            // A negative answer of either kind, -n, is the year n + 1 A.D.
            const long long n = 1 + below(39999);
            (kind < 95 ? bcAnswer : adAnswer) = -n;
            astronomicalYear = n + 1;
        }

        if (chance(3)) reject({"0", "14", "13.5", "-1", "abc", " ", "&H0E"});
        typeNumber(month);
        if (chance(3)) reject({"0", "31", "30.5", "-7", "x1"});
        if (month == 13 && chance(10)) reject({"6", "30"});
        typeNumber(day);
        if (chance(2)) {  // a rejected year pair asks both years again
            if (chance(50)) {
                typeText("0");
                typeText(" ");
            } else {
                typeText("100");
                typeText("1E2");
            }
            ++rejections_;
        }
        if (chance(2)) reject({"4300", "4.3E3", "&H7FFF"});
        typeNumber(bcAnswer);
        if (chance(2)) reject({"2200", "1E4"});
        typeNumber(adAnswer);

        const bool last = generated_ + 1 == conversions_;
        if (last) {
            static constexpr std::string_view endings[] = {"n", "N", "y ", "yes", " ", "\"n\""};
            typeText(endings[below(6)]);
        } else {
            static constexpr std::string_view restarts[] = {"Y", "y", "  y", "\ty", "\"y\"", "\"y\" and more", "y,n",
                                                            "\"Y"};
            typeText(restarts[below(8)]);
        }
        expect(month, day, bcAnswer, adAnswer, astronomicalYear);
        ++generated_;
    }

    void expect(int month, int day, long long bcAnswer, long long adAnswer, long long astronomicalYear) {
        Expectation* e = ring_.pushSlot();
        if (e == nullptr) {
            findings_.report("reports fall behind the answers", "", "", "");
            std::exit(1);
        }
        const kovra::oracle::EgyptianDate truth = kovra::oracle::egyptianDateIn(month, day, astronomicalYear);
        if (truth.julian.year != astronomicalYear) findings_.report("the oracle left the year", "", "", "");
        // What the report shows of the year answers; the year they name, which
        // the oracle is asked about, is this soak's own reckoning above.
        const kovra::EstimatedYear answered{static_cast<kovra::Real>(bcAnswer), static_cast<kovra::Real>(adAnswer)};
        const auto entered = static_cast<long long>(kovra::enteredYearOf(answered));
        const std::string_view era = kovra::eraLabelText(kovra::eraLabelOf(answered));
        const kovra::oracle::CalendarDate& g = truth.gregorian;
        const bool gregorianAD = g.year > 0;

        e->answers.clear();
        for (const long long answer : {static_cast<long long>(month), static_cast<long long>(day), bcAnswer, adAnswer}) {
            appendInteger(e->answers, answer);
            e->answers += ' ';
        }
        e->januaryFirst = truth.julian.month == 1 && truth.julian.day == 1;

        std::string& egyptian = e->egyptianLine;
        egyptian.clear();
        egyptian += "Egyptian Civil date ";
        egyptian += kEgyptianMonths[static_cast<std::size_t>(month - 1)];
        egyptian += ", day";
        appendNumberItem(egyptian, day);
        egyptian += ", Julian year ";
        appendNumberItem(egyptian, entered);
        egyptian += era;
        egyptian += ' ';

        std::string& julian = e->julianLine;
        julian.clear();
        julian += "is Julian date ";
        julian += kJulianMonths[static_cast<std::size_t>(truth.julian.month - 1)];
        appendNumberItem(julian, truth.julian.day);
        julian += ',';
        appendNumberItem(julian, entered);
        julian += era;
        julian += " (Gregorian: ";
        julian += kJulianMonths[static_cast<std::size_t>(g.month - 1)];
        appendNumberItem(julian, g.day);
        julian += ',';
        appendNumberItem(julian, gregorianAD ? g.year : 1 - g.year);
        julian += gregorianAD ? "A.D." : "B.C.";
        julian += ')';
    }

    long conversions_;
    std::mt19937_64 random_;
    ExpectationRing& ring_;
    Findings& findings_;
    std::string chunk_;
    long generated_ = 0;
    long rejections_ = 0;
    long residentAtTenth_ = 0;
    long heapAtTenth_ = 0;
};

// ---------------------------------------------------------------------------
// The screen, checked line by line as the console hands it over

class ReportChecker : public std::streambuf {
public:
    ReportChecker(ExpectationRing& ring, Findings& findings) : ring_(ring), findings_(findings) {}

    long reports() const { return reports_; }
    long notices() const { return notices_; }
    long rejections() const { return rejections_; }
    long screens() const { return screens_; }
    bool endedWithFarewell() const { return lastLine_ == kLastFarewellLine && length_ == 0; }

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        for (std::streamsize i = 0; i < size; ++i) put(data[i]);
        return size;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) put(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    void put(char c) {
        if (c != '\n') {
            if (length_ == line_.size()) {
                findings_.report("a line longer than 80 characters", "", std::string_view(line_.data(), 80), "");
                length_ = 0;
            }
            line_[length_++] = c;
            return;
        }
        line(std::string_view(line_.data(), length_));
        length_ = 0;
    }

    void line(std::string_view text) {
        lastLine_ = text;
        if (text.size() > 80) findings_.report("a line longer than 80 characters", "", text, "");
        if (awaitingJulianLine_) {
            awaitingJulianLine_ = false;
            const Expectation* e = ring_.front();
            if (text != e->julianLine) findings_.report("Julian line", e->julianLine, text, e->answers);
            ring_.pop();
            return;
        }
        if (text.starts_with("Egyptian Civil date ")) {
            const Expectation* e = next();
            if (e == nullptr) return;
            ++reports_;
            if (e->januaryFirst) findings_.report("a report in place of the notice", kNoticeStart, text, e->answers);
            if (text != e->egyptianLine) findings_.report("Egyptian line", e->egyptianLine, text, e->answers);
            awaitingJulianLine_ = true;
        } else if (text == kNoticeStart) {
            const Expectation* e = next();
            if (e == nullptr) return;
            ++notices_;
            if (!e->januaryFirst) findings_.report("the notice in place of the report", e->egyptianLine, text, e->answers);
            ring_.pop();
        } else if (text == kIllegalEntry) {
            ++rejections_;
        } else if (text == kScreenTitle) {
            ++screens_;
        }
    }

    const Expectation* next() {
        const Expectation* e = ring_.front();
        if (e == nullptr) findings_.report("a report that no conversion asked for", "", "", "");
        return e;
    }

    ExpectationRing& ring_;
    Findings& findings_;
    std::array<char, 256> line_{};
    std::size_t length_ = 0;
    std::string lastLine_ = std::string(128, ' ');
    bool awaitingJulianLine_ = false;
    long reports_ = 0;
    long notices_ = 0;
    long rejections_ = 0;
    long screens_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const long conversions = argc > 1 ? std::atol(argv[1]) : kDefaultConversions;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : kDefaultSeed;
    if (conversions < 1) {
        std::fprintf(stderr, "usage: kovra_soak [CONVERSIONS [SEED]]\n");
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const long residentAtStart = residentKilobytes();
    ExpectationRing ring;
    Findings findings;
    AnswerSource answers(conversions, seed, ring, findings);
    ReportChecker screen(ring, findings);
    std::istream in(&answers);
    std::ostream out(&screen);
    const char* ending = "the farewell";
    long heapAtEnd = 0;
    long residentAtEnd = 0;
    {
        kovra::Console console(in, out, kovra::TerminalFacts{false, false});
        kovra::Dialogue dialogue(console);
        try {
            dialogue.run();
            console.flush();
        } catch (const kovra::ErrorStop&) {
            ending = "an error stop";
        } catch (const kovra::InputEnded&) {
            ending = "the end of the input";
        }
        heapAtEnd = heapInUse();
        residentAtEnd = residentKilobytes();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("%ld conversions (seed %llu) in %.1f s: %ld reports, %ld January-1 notices, %ld rejected answers\n",
                conversions, static_cast<unsigned long long>(seed), seconds, screen.reports(), screen.notices(),
                screen.rejections());
    std::printf("resident memory: %ld KB at the start, %ld KB at 10%%, %ld KB at the end; heap in use: %ld bytes at "
                "10%%, %ld at the end\n",
                residentAtStart, answers.residentAtTenth(), residentAtEnd, answers.heapAtTenth(), heapAtEnd);

    bool passed = findings.count == 0;
    const auto require = [&passed](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "FAILED: %s\n", what);
            passed = false;
        }
    };
    require(std::string_view(ending) == "the farewell", "the dialogue did not end with the farewell");
    require(screen.endedWithFarewell(), "the screen does not end with the farewell line");
    require(answers.generated() == conversions, "not every conversion was asked for");
    require(screen.reports() + screen.notices() == conversions, "not one report or notice per conversion");
    require(screen.screens() == conversions, "not one instruction screen per conversion");
    require(screen.rejections() == answers.expectedRejections(), "rejected answers differ from those typed");
    require(heapAtEnd - answers.heapAtTenth() <= kHeapMarginBytes, "the heap grew between 10% and the end of the run");
    require(!kResidentMemoryIsFlat || residentAtEnd - answers.residentAtTenth() <= kResidentMarginKilobytes,
            "resident memory grew between 10% and the end of the run");
    if (findings.count > 0) std::fprintf(stderr, "%ld mismatches\n", findings.count);
    std::printf("%s\n", passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}
