// The command on the process's own standard streams.
#pragma once

namespace kovra::command {

// Runs the command named by argv[1..argc-1] on file descriptors 0, 1 and 2;
// returns the exit status.
int runCommandLine(int argc, char** argv);

}  // namespace kovra::command
