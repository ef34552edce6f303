// The page's form: the one-shot conversions of `kovra convert` and
// `kovra egyptian`, in JSON, with the error line of a bad field.
#include <emscripten.h>

#include "command/command.hpp"

namespace {

kovra::command::CommandOutput lastOutput;

}  // namespace

extern "C" {

// Each returns the command's exit status; kovra_form_output and
// kovra_form_errors then give what it wrote to standard output and error.
EMSCRIPTEN_KEEPALIVE int kovra_form_convert(const char* month, const char* day, const char* year) {
    lastOutput = kovra::command::convertOne(month, day, year, "json");
    return lastOutput.status;
}

EMSCRIPTEN_KEEPALIVE int kovra_form_egyptian(const char* calendar, const char* year, const char* month,
                                             const char* day) {
    lastOutput = kovra::command::egyptianOne(calendar, year, month, day, "json");
    return lastOutput.status;
}

EMSCRIPTEN_KEEPALIVE const char* kovra_form_output() { return lastOutput.out.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* kovra_form_errors() { return lastOutput.err.c_str(); }

}  // extern "C"
