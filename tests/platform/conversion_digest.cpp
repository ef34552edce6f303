// The dialogue's conversion, one line a date: the answers, then what the
// report shows (Julian and Gregorian month, day, year, era and month texts,
// the Egyptian month text) and the day number. One engine for a run of
// dates with the leap-day count reset before each, as the dialogue's repeat
// does; a fresh engine for each far answer, as a new run would be.
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar_engine.hpp"
#include "calendar/dates.hpp"
#include "platform/line_text.hpp"
#include "platform/sections.hpp"

namespace kovra::platform {
namespace {

void appendConversion(std::string& line, CalendarEngine& engine, const RealEgyptianDate& date,
                      const EstimatedYear& year) {
    line.clear();
    appendValue(line, date.month.value());
    line += '/';
    appendValue(line, date.day.value());
    line += " B.C. ";
    appendValue(line, year.bcAnswer.value());
    line += " A.D. ";
    appendValue(line, year.adAnswer.value());
    line += " ->";
    try {
        const ConversionResult r = engine.convertDate(date, year);
        line += " Julian ";
        appendValue(line, r.julian.month.value());
        line += '/';
        appendValue(line, r.julian.day.value());
        line += ' ';
        appendValue(line, r.julian.year.value());
        line += ' ';
        line += eraLabelText(r.julian.era);
        line += " (";
        line += r.julianMonthText;
        line += ") Gregorian ";
        appendValue(line, r.gregorian.month.value());
        line += '/';
        appendValue(line, r.gregorian.day.value());
        line += ' ';
        appendValue(line, r.gregorian.gregorianYearNumber.value());
        line += ' ';
        line += eraLabelText(r.gregorian.era);
        line += " (";
        line += r.gregorianMonthText;
        line += ") Egyptian (";
        line += r.egyptianMonthText;
        line += ") day ";
        appendValue(line, engine.julianDayNumber().value());
    } catch (const RealOverflow&) {
        line += " overflow";
    }
}

// Every Egyptian date of one year, on the engine of the run.
void putYear(DigestSink& sink, CalendarEngine& engine, std::string_view key, const EstimatedYear& year) {
    std::string line;
    sink.beginChunk(key);
    for (int month = 1; month <= 13; ++month) {
        for (int day = 1; day <= (month == 13 ? 5 : 30); ++day) {
            engine.resetLeapDayCount();
            appendConversion(line, engine, {month, day}, year);
            sink.line(line);
        }
    }
    sink.endChunk();
}

// Answers the dialogue accepts (below 4300 and 2200, one of them 0) that lie
// far outside the accepted years, or between whole years, or whose
// conversion leaves the range of Real.
constexpr float kFarBcAnswers[] = {-1e30f, -3.4028235e38f, -16777216, -16772804, -16772803, -1e7f, -41132,
                                   -0.5f, 1e-45f, 0.25f, 139.25f, 4299.75f, 4299.9996f};
constexpr float kFarAdAnswers[] = {-1e30f, -3.4028235e38f, -16772804, -41132, -1, 1e-45f, 0.001f,
                                   139.25f, 1582.75f, 2199.5f, 2199.9998f};
constexpr float kFarDates[][2] = {{1, 1}, {1, 30}, {2.5f, 17.75f}, {7.25f, 1}, {12.999999f, 30},
                                  {13, 4.5f}, {13, 5}, {1, 1.0000001f}};

}  // namespace

std::uint64_t digestAcceptedYears(DigestSink& sink) {
    sink.beginSection("accepted-year");
    CalendarEngine engine;
    for (int n = 4299; n >= 1; --n) putYear(sink, engine, "bc" + std::to_string(n), {static_cast<Real>(n), 0});
    for (int n = 1; n <= 2199; ++n) putYear(sink, engine, "ad" + std::to_string(n), {0, static_cast<Real>(n)});
    return sink.endSection();
}

std::uint64_t digestFarAnswers(DigestSink& sink) {
    sink.beginSection("far-answer");
    std::string line;
    const auto put = [&](const EstimatedYear& year) {
        for (const auto& date : kFarDates) {
            CalendarEngine engine;
            appendConversion(line, engine, {date[0], date[1]}, year);
            sink.line(line);
        }
    };
    sink.beginChunk("bc");
    for (const float answer : kFarBcAnswers) put({answer, 0});
    sink.endChunk();
    sink.beginChunk("ad");
    for (const float answer : kFarAdAnswers) put({0, answer});
    sink.endChunk();
    return sink.endSection();
}

}  // namespace kovra::platform
