/*
 * Carries one run of the command from its arguments to its exit status, on iostreams, on a
 * caller's Channels or on plain strings. The stream and string entry points wrap what they are
 * given as Channels and meet in one runCommand, where dispatch parses the arguments and picks the
 * work. Answers gather in a single Output buffer, which reaches the channels only when flushed,
 * while notes for standard error go to them at once; the order of the two therefore depends on
 * flushing first. Read and write failures climb as types of their own and become statuses in
 * runCommand.
 */
#include "command/command.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "command/arguments.hpp"
#include "answers/conversions.hpp"
#include "reading/day_reader.hpp"
#include "reading/display_text.hpp"
#include "reading/line_questions.hpp"
#include "command/line_reader.hpp"
#include "writing/listings.hpp"
#include "reading/plain_text.hpp"
#include "reading/question_reader.hpp"
#include "reading/questions.hpp"
#include "reading/word_groups.hpp"
#include "reading/year_reader.hpp"
#include "command/texts.hpp"
#include "reading/usual_line.hpp"
#include "writing/writers.hpp"
#include "common/notes.hpp"

namespace kovra::command {

namespace {

// Thrown by Output::flush alone, in place of the channels' std::system_error, so that runCommand
// can tell a failed write from a failed read.
struct WriteFailure {
    int code;  // errno's value: EPIPE for a reader that went away
};
// Holds the reason as text because nothing branches on it; a write failure keeps its code for the
// EPIPE test.
struct ReadFailure {
    std::string reason;
};

// Output collected in pieces of 256 KiB and handed to the stream whole: a
// batch's output reaches a pipe in a quarter of the writes that 64 KiB
// pieces take, which saves a tenth of its time (each write wakes the reader).
class Output {
public:
    // A threshold, not a cap: flushIfFull looks after a line's answer is in the buffer, and a
    // listing or a help text grows it without any such look until the final flush.
    static constexpr std::size_t kFlushSize = std::size_t{1} << 18;

    // The 4096 bytes beyond the threshold leave room for the answer that crosses it, so the buffer
    // need not grow for an ordinary line.
    explicit Output(Channels& channels) : channels_(channels) { text.reserve(kFlushSize + 4096); }

    // Public because the writers append to it directly. Nothing flushes it on destruction, so text
    // left here when an exception unwinds is dropped.
    OutputBuffer text;

    void flushIfFull() {
        if (text.size() >= kFlushSize) flush();
    }
    // The text is cleared only once write has returned, so after a failed write it is still here
    // and another flush would offer it again. The channels are flushed even when there is no new
    // text.
    void flush() {
        try {
            if (!text.empty()) {
                channels_.write(text.view());
                text.clear();
            }
            channels_.flush();
        } catch (const std::system_error& failure) {
            throw WriteFailure{failure.code().value()};
        }
    }

private:
    Channels& channels_;
};

// A line on standard error, its user's text shown as the locale allows.
void note(Channels& err, std::string_view message, const Surroundings& surroundings) {
    // Callers pass the user's text raw; the whole message gets its display form here.
    err.note(notes::line(displayText(message, surroundings.utf8Locale)));
}

// Returns the status so that a caller can report and leave in one statement.
int usageError(Channels& err, std::string_view message, const Surroundings& surroundings) {
    note(err, std::string(message) + std::string(texts::seeHelp), surroundings);
    return kUsageError;
}

// A reader that went away ends the run without a word; any other failure
// is named.
void noteWriteFailure(Channels& err, const WriteFailure& failure, const Surroundings& surroundings) {
    // Silence is all that EPIPE changes: runCommand returns kOutputFailed either way.
    if (failure.code != EPIPE) note(err, notes::withReason(notes::writeError, failure.code), surroundings);
}

// The channels' standard input as the line reader's.
class ChannelInput final : public LineInput {
public:
    explicit ChannelInput(Channels& channels) : channels_(channels) {}
    std::size_t ready() override { return channels_.ready(); }
    bool waitForByte() override { return channels_.waitForByte(); }
    std::size_t take(char* into, std::size_t size) override { return channels_.take(into, size); }

private:
    Channels& channels_;
};

// The standard streams as channels: a write the stream buffer takes short
// fails with errno's reason (EIO where it gives none), as a failed sync does.
class StreamChannels final : public Channels {
public:
    // Takes the output's buffer itself, so writes bypass the ostream's formatting and error state;
    // `out` must have a buffer. All three streams are borrowed and must outlive this object.
    StreamChannels(std::istream& in, std::ostream& out, std::ostream& err)
        : in_(in), out_(*out.rdbuf()), err_(err) {}
    void write(std::string_view bytes) override {
        const auto size = static_cast<std::streamsize>(bytes.size());
        if (out_.sputn(bytes.data(), size) != size) fail();
    }
    void flush() override {
        if (out_.pubsync() != 0) fail();
    }
    void note(std::string_view line) override {
        err_.write(line.data(), static_cast<std::streamsize>(line.size()));
        err_.flush();
    }
    // Standard input is looked at only when the batch reads it.
    std::size_t ready() override { return input().ready(); }
    bool waitForByte() override { return input().waitForByte(); }
    std::size_t take(char* into, std::size_t size) override { return input().take(into, size); }

private:
    // An error code of 0 means success, so EIO stands in when errno holds nothing.
    [[noreturn]] static void fail() { throw std::system_error(errno != 0 ? errno : EIO, std::generic_category()); }
    // Builds the adapter on the first call and hands back the same one afterwards. The input's
    // buffer is dereferenced only here, so a run without batch never needs one.
    StreambufLineInput& input() {
        if (!input_) input_.emplace(*in_.rdbuf());
        return *input_;
    }

    std::istream& in_;
    std::optional<StreambufLineInput> input_;
    std::streambuf& out_;
    std::ostream& err_;
};

// A run on strings, with no stream.
class TextChannels final : public Channels {
public:
    TextChannels(std::string_view input, CommandOutput& result) : input_(input), result_(result) {}
    void write(std::string_view bytes) override { result_.out += bytes; }
    void flush() override {}
    void note(std::string_view line) override { result_.err += line; }
    // The whole remainder is at hand at any time, so 0 comes only at the end, where waitForByte
    // then answers false.
    std::size_t ready() override { return input_.size(); }
    bool waitForByte() override { return !input_.empty(); }
    // Copies from the front and moves the view past what was taken. With 100000 bytes of input and
    // the line reader's chunk of 65536, the first call returns 65536 and the second the remaining
    // 34464.
    std::size_t take(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, input_.size());
        std::memcpy(into, input_.data(), count);
        input_.remove_prefix(count);
        return count;
    }

private:
    std::string_view input_;
    CommandOutput& result_;
};

// The writer of a run: its format, its calendar, batch or not.
Writer writerOf(const Invocation& invocation) {
    return {invocation.format, invocation.dateCalendar, invocation.batch, invocation.byAlias,
            invocation.action == Action::Convert};
}

// Anything but Convert is called egyptian, which holds because dispatch sends only these two
// actions to runOneShot.
std::string prefixOf(const Invocation& invocation) {
    return invocation.action == Action::Convert ? "convert: " : "egyptian: ";
}

// --- one date from the arguments -------------------------------------------------

std::vector<std::string_view> wordsOfArguments(const std::vector<std::string_view>& args) {
    // One flat list in the order given: where one argument ended and the next began is lost, which
    // is why convertQuestionOfArguments also keeps the arguments themselves.
    std::vector<std::string_view> words;
    for (const std::string_view arg : args) {
        for (const std::string_view word : wordsOf(arg)) words.push_back(word);
    }
    return words;
}

// convert's arguments: by their places, then by their words as a batch line
// has them ("17 Tybi" "year 9 of Ptolemy III"). An argument holding several
// words says which part they are, so the error of the arguments' places
// stands unless the words read. Empty: a usage error (the count of arguments).
std::optional<Reading<DateQuestion>> convertQuestionOfArguments(calendar::CalendarId calendar,
                                                                const std::vector<std::string_view>& args) {
    // A comma after the day reads as in a batch line, whatever the arguments.
    const std::vector<std::string_view> words = wordsOfArguments(args);
    // An engaged result is final even when it holds an error instead of a question; only an empty
    // one lets the other readings try.
    if (std::optional<Reading<DateQuestion>> comma = commaQuestion(calendar, words)) return comma;
    std::optional<Reading<DateQuestion>> placed = placedQuestion(calendar, args);
    // Taken at this point only if it reads. A failed reading by places waits until the words have
    // had their turn.
    if (placed && placed->value) return placed;
    ConvertReading read = convertQuestionOfWords(calendar, words);
    if (read.question.value) return std::move(read.question);
    // Both readings failed, and the error of the places is preferred to that of the words.
    if (placed) return placed;
    // A fault in the number of words becomes the empty result, which runOneShot reports as a usage
    // error; any other fault keeps its own text and ends as a bad date.
    if (read.wordCount) return std::nullopt;
    return std::move(read.question);
}

// Two kinds of failure leave here: kUsageError when the arguments do not have the expected shape,
// kBadDate when they do but a field does not read or the day does not exist. Either way nothing
// has been added to the output.
int runOneShot(const Invocation& invocation, Output& output, Channels& err, const Surroundings& surroundings) {
    const std::vector<std::string_view>& words = invocation.words;
    const auto badDate = [&](const std::string& error) {
        note(err, prefixOf(invocation) + error + std::string(texts::seeHelp), surroundings);
        return kBadDate;
    };
    if (invocation.action == Action::Convert) {
        const std::optional<Reading<DateQuestion>> question =
            convertQuestionOfArguments(invocation.dateCalendar, words);
        if (!question) {
            // Counts arguments, not words: a quoted "17 Tybi" is one argument here.
            return usageError(err,
                              prefixOf(invocation) + "expected MONTH DAY YEAR, found " +
                                  std::to_string(words.size()) + (words.size() == 1 ? " argument" : " arguments"),
                              surroundings);
        }
        if (!question->value) return badDate(question->error);
        const ConvertAnswer answer = answerDate(*question->value);
        // The question read well, but the date it names falls on no day.
        if (answer.dayCount == 0) return badDate(std::string(texts::noSuchDay));
        writerOf(invocation).convert(output.text, 0, answer);
    } else {
        Reading<DayQuestion> question;
        if (invocation.dayGiven == Invocation::DayGiven::Date) {
            // Failing to sort the words into three fields is a usage error; a field that is found
            // but does not read is reported further down as a bad date.
            const Reading<Fields> fields = groupEgyptianWords(words);
            if (!fields.value) return usageError(err, prefixOf(invocation) + fields.error, surroundings);
            question = readCalendarDayQuestion(invocation.dateCalendar, invocation.calendar, fields.value->first,
                                               fields.value->second, fields.value->third);
        } else {
            const bool dayNumber = invocation.dayGiven == Invocation::DayGiven::DayNumber;
            // Guards words[0] below. The message can always use the plural, since a count of one
            // never gets here.
            if (words.size() != 1) {
                return usageError(err,
                                  prefixOf(invocation) + "expected " +
                                      (dayNumber ? "one day number" : "one ISO date") + ", found " +
                                      std::to_string(words.size()) + " arguments",
                                  surroundings);
            }
            question = dayNumber ? readDayNumberQuestion(invocation.dateCalendar, words[0])
                                 : readIsoDayQuestion(invocation.dateCalendar, words[0]);
        }
        if (!question.value) return badDate(question.error);
        writerOf(invocation).egyptian(output.text, 0, answerDay(*question.value));
    }
    return kNormalEnd;
}

// The help of a command, or of the whole program.
std::string_view usageOf(Action topic) {
    switch (topic) {
    case Action::Convert: return texts::convertUsage;
    case Action::Egyptian: return texts::egyptianUsage;
    case Action::Reigns: return texts::reignsUsage;
    case Action::Thoth: return texts::thothUsage;
    case Action::Months: return texts::monthsUsage;
    // Help for a topic without a text of its own falls back to the general one.
    default: return texts::usage;
    }
}

// --- the table of the first days of Thoth ------------------------------------

int runThoth(const Invocation& invocation, Output& output, Channels& err, const Surroundings& surroundings) {
    // The first entry is the start and the second the end. Each keeps its limit of the accepted
    // range when its option is absent, so with neither option the table covers the whole range.
    std::int64_t years[2] = {calendar::firstAcceptedAstronomicalYear, calendar::lastAcceptedAstronomicalYear};
    const std::optional<std::string_view> given[2] = {invocation.from, invocation.to};
    for (int k = 0; k < 2; ++k) {
        if (!given[k]) continue;
        // The start is read first and the first bad year ends the run, so with two bad years only
        // --from is reported.
        const Reading<calendar::EraYear> year = readYearInRange(*given[k]);
        if (!year.value) {
            note(err, "thoth: " + year.error + std::string(texts::seeHelp), surroundings);
            return kBadDate;
        }
        // Astronomical years run through the change of era without a gap, which makes the
        // comparison below a plain one: 10 BC is -9, 1 BC is 0 and AD 5 is 5.
        years[k] = calendar::astronomicalYearOf(*year.value);
    }
    // Equal years pass. A lone --from or --to is compared with the default limit on the other
    // side.
    if (years[0] > years[1]) {
        note(err, "thoth: the year --from comes after the year --to" + std::string(texts::seeHelp), surroundings);
        return kBadDate;
    }
    writeFirstDaysOfThoth(output.text, invocation.format, invocation.listed, years[0], years[1], invocation.byAlias);
    return kNormalEnd;
}

// --- many dates from standard input -------------------------------------------

Reading<DayQuestion> dayQuestionOf(const Invocation& invocation, const std::vector<std::string_view>& words) {
    // The batch counterpart of the reading in runOneShot: a wrong number of words becomes a fault
    // of this one line, not a usage error that ends the run.
    const calendar::CalendarId calendar = invocation.dateCalendar;
    if (invocation.dayGiven != Invocation::DayGiven::Date) {
        const bool dayNumber = invocation.dayGiven == Invocation::DayGiven::DayNumber;
        if (words.size() != 1) {
            return Reading<DayQuestion>::failed(
                Fault{.kind = dayNumber ? FaultKind::dayNumberWordCount : FaultKind::isoDateWordCount,
                      .count = static_cast<std::int64_t>(words.size())});
        }
        return dayNumber ? readDayNumberQuestion(calendar, words[0]) : readIsoDayQuestion(calendar, words[0]);
    }
    return calendarDayQuestionOfWords(calendar, invocation.calendar, words);
}

// Answers line by line until the input ends. A bad line gets an error in place of its answer and
// the run goes on; it shows in the status only at the end, as kBadLines. Only a failed read or
// write breaks off the loop.
int runBatch(const Invocation& invocation, Channels& channels, Output& output, const Surroundings& surroundings) {
    Channels& err = channels;
    const Writer writer = writerOf(invocation);
    // Added before anything is read, so it goes out even when the input is empty.
    writer.header(output.text);
    ChannelInput in(channels);
    // The reader's chunk is large: on the heap, not the stack of a web worker.
    const auto reader_ = std::make_unique<LineReader>(in);
    LineReader& reader = *reader_;
    // These live outside the loop so that their storage can be reused from line to line. The line
    // itself is valid only until the next call of reader.next, so nothing drawn from it may be
    // kept beyond one round.
    std::string_view line;
    std::vector<std::string_view> words;
    ConvertAnswer answer;
    std::string error;
    LineFault fault = LineFault::None;
    bool anyBad = false;
    // Sends the answers so far before the reader blocks. Without it, a program that writes one
    // line and waits for the answer would wait forever, since the answer would sit in the buffer
    // until more input came.
    const auto beforeWaiting = [&output] { output.flush(); };
    for (;;) {
        bool more = false;
        try {
            // This call can also write, through beforeWaiting. A WriteFailure from there is not a
            // std::system_error, so it passes the catch below and is not mistaken for a read
            // failure.
            more = reader.next(line, fault, beforeWaiting);
        } catch (const std::system_error& failure) {
            throw ReadFailure{failure.code().message()};
        }
        if (!more) break;
        const std::uint64_t number = reader.lineNumber();
        // An empty error at the end of the round means that the line was answered, so the text of
        // an earlier bad line must go first.
        error.clear();
        // The fault is passed along because an overlong line arrives as an empty view, which the
        // line alone would not tell from a blank one.
        if (isSkippedLine(line, fault)) continue;
        if (fault != LineFault::None) {
            error = lineFaultText(fault, static_cast<unsigned char>(reader.firstControlCharacter()));
        } else if (invocation.action == Action::Convert) {
            // The usual line first, in one pass; any other through the general readers.
            std::optional<DateQuestion> question = usualDateQuestion(invocation.dateCalendar, line);
            if (!question) {
                wordsOf(line, words);
                // The wordCount mark that runOneShot's path heeds is dropped: in batch a wrong
                // number of words is an error of the line like any other.
                Reading<DateQuestion> read = convertQuestionOfWords(invocation.dateCalendar, words).question;
                question = read.value;
                if (!question) error = std::move(read.error);
            }
            if (question) {
                // Fills the record kept across the lines, where runOneShot takes a new one from
                // answerDate.
                answerDateByDayNumbers(*question, answer);
                if (answer.dayCount > 0) {
                    writer.convert(output.text, number, answer);
                } else {
                    error = texts::noSuchDay;
                }
            }
        } else {
            std::optional<DayQuestion> question;
            // Day numbers and ISO dates have no quick path and go straight to dayQuestionOf.
            if (invocation.dayGiven == Invocation::DayGiven::Date) {
                question = usualDayQuestion(invocation.dateCalendar, invocation.calendar, line);
            }
            if (!question) {
                wordsOf(line, words);
                Reading<DayQuestion> read = dayQuestionOf(invocation, words);
                question = read.value;
                if (!question) error = std::move(read.error);
            }
            if (question) writer.egyptian(output.text, number, answerDay(*question));
        }
        if (!error.empty()) {
            anyBad = true;
            // The writer gets the display form made here, while note makes its own from the raw
            // error; handing note the converted text would convert it twice.
            writer.error(output.text, number, displayText(error, surroundings.utf8Locale));
            // The answers so far go out first: where both streams reach the
            // same terminal or file, the note follows the line it is about.
            // On one terminal the answer line says it already.
            output.flush();
            if (!surroundings.errorsShareTerminal) note(err, "line " + std::to_string(number) + ": " + error, surroundings);
        }
        // Checked once a line is finished, so a piece is not cut within an answer.
        output.flushIfFull();
    }
    return anyBad ? kBadLines : kNormalEnd;
}

// Returns the status of the run. Text added to the output here is not yet sent; the caller's flush
// does that.
int dispatch(std::span<const std::string_view> args, Channels& err, Output& output, const Surroundings& surroundings) {
    const ParsedArguments parsed = parseArguments(args);
    if (!parsed.invocation) return usageError(err, parsed.error, surroundings);
    const Invocation& invocation = *parsed.invocation;
    switch (invocation.action) {
    case Action::Help:
        output.text += usageOf(invocation.topic);
        return kNormalEnd;
    // emperorYears is tested first, so a calendar with both marks would list the emperors; one
    // with neither is a usage error.
    case Action::Reigns:
        // The Canon's reigns count wandering years, the emperors' Alexandrian ones.
        if (calendar::calendarInfo(invocation.listed).emperorYears) {
            writeEmperors(output.text, invocation.format);
        } else if (calendar::calendarInfo(invocation.listed).regnalYears) {
            writeReigns(output.text, invocation.format);
        } else {
            return usageError(err, "reigns: the Canon of Kings counts Egyptian years and the emperors Alexandrian "
                                   "ones: --calendar=egyptian or alexandrian", surroundings);
        }
        return kNormalEnd;
    case Action::Months:
        writeMonthNames(output.text, invocation.format, invocation.listed);
        return kNormalEnd;
    case Action::Thoth:
        return runThoth(invocation, output, err, surroundings);
    case Action::Version:
        output.text += texts::version;
        return kNormalEnd;
    case Action::Convert:
    case Action::Egyptian:
        break;
    }
    // Only Convert and Egyptian get this far, as the other actions return from the switch.
    return invocation.batch ? runBatch(invocation, err, output, surroundings)
                            : runOneShot(invocation, output, err, surroundings);
}

}  // namespace

int runCommand(std::span<const std::string_view> args, Channels& err, const Surroundings& surroundings) noexcept {
    try {
        // Built inside the outer try because reserving the buffer can run out of memory, and
        // nothing may escape a noexcept function.
        Output output(err);
        try {
            const int status = dispatch(args, err, output, surroundings);
            // The status counts only once this flush succeeds: a run that went well but cannot
            // deliver its last piece ends with kOutputFailed.
            output.flush();
            return status;
        } catch (const WriteFailure& failure) {
            // No second flush is tried: the text that failed to go out is given up.
            noteWriteFailure(err, failure, surroundings);
            return kOutputFailed;
        } catch (const ReadFailure& failure) {
            // What was converted before the fault still goes out.
            try {
                output.flush();
            } catch (const WriteFailure& writeFailure) {
                // A write that fails at this point is noted too, but the status remains
                // kReadFailed, the failure that came first.
                noteWriteFailure(err, writeFailure, surroundings);
            }
            note(err, std::string(notes::readError) + std::string(notes::reasonSeparator) + failure.reason, surroundings);
            return kReadFailed;
        }
    } catch (...) {
        // Out of memory, or a stream that throws what no stream should.
        try {
            // Writing the note can itself throw, and an exception leaving a noexcept function
            // would end the process, hence the inner catch that swallows it.
            note(err, "internal error", surroundings);
        } catch (...) {
        }
        return kInternal;
    }
}

int runCommand(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err,
               const Surroundings& surroundings) noexcept {
    // Stands outside any try: the constructor only stores references and leaves the input adapter
    // unbuilt.
    StreamChannels channels(in, out, err);
    return runCommand(args, channels, surroundings);
}

CommandOutput runCommandOnText(std::span<const std::string_view> args, std::string_view input,
                               const Surroundings& surroundings) noexcept {
    // The channels append straight to this result, so what was written before a failure is still
    // returned beside its status.
    CommandOutput result;
    try {
        TextChannels channels(input, result);
        result.status = runCommand(args, channels, surroundings);
    } catch (...) {
        result.status = kInternal;
    }
    return result;
}

CommandOutput convertOne(std::string_view month, std::string_view day, std::string_view year,
                         std::string_view format) noexcept {
    try {
        // Kept in a named string because args holds only views; a temporary would be gone before
        // the run reads it.
        const std::string formatOption = "--format=" + std::string(format);
        // The "--" ends the options by the usual convention, so a field that begins with a minus
        // sign is not taken for one.
        const std::string_view args[] = {"convert", formatOption, "--", month, day, year};
        // Runs with the default surroundings, so messages are made as for a locale that is not
        // UTF-8.
        return runCommandOnText(args);
    } catch (...) {
        // Reached when building the option or the run's strings fails; both texts stay empty.
        return {kInternal, {}, {}};
    }
}

CommandOutput egyptianOne(std::string_view calendar, std::string_view year, std::string_view month,
                          std::string_view day, std::string_view format) noexcept {
    try {
        const std::string formatOption = "--format=" + std::string(format);
        // The calendar's name becomes the option itself: "julian" gives "--julian".
        const std::string calendarOption = "--" + std::string(calendar);
        // The fields go in as year, month, day, where convertOne passes month, day, year.
        const std::string_view args[] = {"egyptian", calendarOption, formatOption, "--", year, month, day};
        return runCommandOnText(args);
    } catch (...) {
        return {kInternal, {}, {}};
    }
}

}  // namespace kovra::command
