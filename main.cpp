// KOVRA: Egyptian civil dates to Julian and proleptic Gregorian dates.
#include "command/standard_io.hpp"
#include "console/console.hpp"
#include "console/std_terminal.hpp"
#include "dialogue/dialogue.hpp"
#include "dialogue/outcome.hpp"

int main(int argc, char** argv) {
    using namespace kovra;
    // Any argument makes it a command; without one (or with "--" alone) it is
    // the dialogue.
    if (!command::startsDialogue(argc, argv)) return command::runCommandLine(argc, argv);
    RunEnd end;
    {
        // The terminal is restored, and the screen handed over, before the
        // note on standard error.
        StandardTerminal terminal;
        Console console(terminal.source(), terminal.sink(), terminal.setup());
        Dialogue dialogue(console);
        end = runToEnd(dialogue, console);
    }
    if (const std::string note = noteOf(end); !note.empty()) StandardTerminal::writeToStandardError(note);
    return exitStatusOf(end.outcome);
}
