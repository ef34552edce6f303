/*
 * Turns the way a run ended into an exit status and a line for standard error. Both functions only
 * map values; neither prints.
 */
#include "dialogue/outcome.hpp"

#include <cerrno>
#include <string_view>

#include "common/notes.hpp"
#include "dialogue/texts.hpp"

namespace kovra {

ExitStatus exitStatusOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Farewell:
            return kNormalEnd;
        case Outcome::ErrorStop:
            return kErrorStop;
        case Outcome::InputEnded:
            return kInputEnded;
        case Outcome::ReadFailed:
            return kReadFailed;
        case Outcome::OutputFailed:
            return kOutputFailed;
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a new outcome lacks its case.
    return kOutputFailed;
}

namespace {

std::string note(std::string_view what, int systemError) { return notes::line(notes::withReason(what, systemError)); }

}  // namespace

std::string noteOf(const RunEnd& end) {
    switch (end.outcome) {
        case Outcome::Farewell:
        case Outcome::ErrorStop:
            return {};
        case Outcome::InputEnded:
            return note(texts::inputEndedNote, 0);
        case Outcome::ReadFailed:
            return note(notes::readError, end.systemError);
        case Outcome::OutputFailed:
            // A broken pipe silences only the note: exitStatusOf sees no errno and still gives
            // kOutputFailed.
            return end.systemError == EPIPE ? std::string() : note(notes::writeError, end.systemError);
    }
    return {};
}

}  // namespace kovra
