// FALLBACK, for a console that reads whole lines only: KOVRA on a web page
// with the key rules applied by FallbackLineEditor. CMake takes web_main.cpp
// instead where the console reads keys one at a time itself.
#include <emscripten.h>

#include <string>

#include "console/console.hpp"
#include "console/std_terminal.hpp"
#include "dialogue/dialogue.hpp"
#include "fallback_line_editor.hpp"
#include "page_io.hpp"
#include "page_streams.hpp"

namespace {

using namespace kovra;

std::string nextPiece() {
    char buffer[4096];
    return std::string(buffer, web::waitForKeys(buffer, sizeof buffer));
}

// The page's terminal is a terminal on both sides: the console clears it,
// and the answer's echo is the terminal's (the line editor below).
int runDialogue() {
    web::PageOutputBuffer outputBuffer;
    std::ostream out(&outputBuffer);
    const Console* console = nullptr;
    web::FallbackLineEditor editor(nextPiece, web::showOnPage, [&] { return console->column(); });
    web::PageInputBuffer inputBuffer([&] { return editor.readLine(); });
    std::istream in(&inputBuffer);

    Console pageConsole(in, out, TerminalFacts{.inputIsTerminal = true, .outputIsTerminal = true});
    console = &pageConsole;
    Dialogue dialogue(pageConsole);
    try {
        dialogue.run();
        pageConsole.flush();
        return kNormalEnd;
    } catch (const ErrorStop&) {
        return kErrorStop;
    } catch (const InputEnded& ended) {
        // In a terminal the program's note on standard error shows on the same screen.
        pageConsole.flush();
        web::showOnPage(std::string("kovra: ") + ended.what() + "\n");
        return kInputEnded;
    } catch (const OutputFailed&) {
        return kOutputFailed;
    }
}

}  // namespace

// The exit status the program would have had (0 farewell, 1 error stop, 2 end of input).
extern "C" EMSCRIPTEN_KEEPALIVE int kovra_run_dialogue() { return runDialogue(); }
