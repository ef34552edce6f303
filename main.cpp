// KOVRA: Egyptian civil dates to Julian and proleptic Gregorian dates.
#include "command/standard_io.hpp"
#include "console/console.hpp"
#include "console/std_terminal.hpp"
#include "dialogue/dialogue.hpp"

int main(int argc, char** argv) {
    using namespace kovra;
    // Any argument makes it a command; without one it is the dialogue.
    if (argc > 1) return command::runCommandLine(argc, argv);
    StandardStreams streams;
    Console console(streams.in(), streams.out(), streams.facts());
    Dialogue dialogue(console);
    try {
        dialogue.run();
        console.flush();
        return kNormalEnd;
    } catch (const ErrorStop&) {
        return kErrorStop;
    } catch (const InputEnded& ended) {
        StandardStreams::note(ended.what());
        return kInputEnded;
    } catch (const OutputFailed&) {
        return kOutputFailed;
    }
}
