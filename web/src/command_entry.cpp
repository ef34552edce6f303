// The page's way into the command line: any argument list, run as `kovra`
// runs it (runCommandOnText), with what it wrote to standard output and
// standard error kept for the page. The form's conversions, the listings
// behind its lists and the wandering year's chart all come through here.
// The page's text is UTF-8 throughout: a user's text quoted in a message
// stays as typed, where the command line would escape it for a locale of
// another character set.
#include <emscripten.h>

#include <string_view>
#include <vector>

#include "command/command.hpp"

namespace {

kovra::command::CommandOutput lastOutput;

}  // namespace

extern "C" {

// `args`: `count` arguments, each ended by a NUL byte ("thoth\0--format=csv\0").
// Standard input is empty. Returns the command's exit status.
EMSCRIPTEN_KEEPALIVE int kovra_run_command(const char* args, int count) {
    std::vector<std::string_view> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.emplace_back(args);
        args += arguments.back().size() + 1;
    }
    lastOutput = kovra::command::runCommandOnText(arguments, {}, kovra::command::Surroundings{.utf8Locale = true});
    return lastOutput.status;
}

EMSCRIPTEN_KEEPALIVE const char* kovra_command_output() { return lastOutput.out.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* kovra_command_errors() { return lastOutput.err.c_str(); }

}  // extern "C"
