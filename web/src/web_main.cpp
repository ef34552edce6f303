// KOVRA on a web page: the dialogue in the page's terminal, a program of its
// own (kovra-dialogue), apart from the command line's entry for the form.
#include <emscripten.h>

#include <string>

#include "console/console.hpp"
#include "dialogue/dialogue.hpp"
#include "dialogue/outcome.hpp"
#include "page_channels.hpp"
#include "page_io.hpp"

// One run of the dialogue, as the program runs in a terminal that takes
// keys one at a time: the console edits and echoes the answer by its key
// table. Returns the exit status the program would have had.
extern "C" EMSCRIPTEN_KEEPALIVE int kovra_run_dialogue() {
    using namespace kovra;
    web::PageByteSource source;
    web::PageByteSink sink;
    RunEnd end;
    {
        Console console(source, sink, ConsoleSetup{Screen::Kind::Terminal, AnswerInput::Keys});
        Dialogue dialogue(console);
        end = runToEnd(dialogue, console);
    }
    // In a terminal the note on standard error shows on the same screen.
    web::showOnPage(noteOf(end));
    return exitStatusOf(end.outcome);
}
