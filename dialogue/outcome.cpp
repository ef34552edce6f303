#include "dialogue/outcome.hpp"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "console/console.hpp"
#include "dialogue/dialogue.hpp"
#include "dialogue/texts.hpp"

namespace kovra {

RunEnd runToEnd(Dialogue& dialogue, Console& console) {
    try {
        dialogue.run();
        console.flush();
        return {Outcome::Farewell};
    } catch (const ErrorStop&) {
        return {Outcome::ErrorStop};
    } catch (const InputEnded&) {
        return {Outcome::InputEnded};
    } catch (const ReadFailed& failed) {
        return {Outcome::ReadFailed, failed.systemError};
    } catch (const OutputFailed& failed) {
        return {Outcome::OutputFailed, failed.systemError};
    }
}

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
    return kOutputFailed;
}

namespace {

std::string note(std::string_view what, int systemError) {
    std::string line(texts::noteLead);
    line += what;
    if (systemError != 0) {
        line += texts::reasonSeparator;
        line += std::strerror(systemError);
    }
    line += '\n';
    return line;
}

}  // namespace

std::string noteOf(const RunEnd& end) {
    switch (end.outcome) {
        case Outcome::Farewell:
        case Outcome::ErrorStop:
            return {};
        case Outcome::InputEnded:
            return note(texts::inputEndedNote, 0);
        case Outcome::ReadFailed:
            return note(texts::readErrorNote, end.systemError);
        case Outcome::OutputFailed:
            return end.systemError == EPIPE ? std::string() : note(texts::writeErrorNote, end.systemError);
    }
    return {};
}

}  // namespace kovra
