// The command on the process's own standard streams.
#pragma once

namespace kovra::command {

// Whether argv[1..argc-1] ask for the dialogue: no argument, or "--" alone.
bool startsDialogue(int argc, char** argv);

// Runs the command named by argv[1..argc-1] on file descriptors 0, 1 and 2;
// returns the exit status. The locale's character set (LC_ALL, LC_CTYPE,
// LANG) says whether messages may show non-ASCII text as typed.
int runCommandLine(int argc, char** argv);

}  // namespace kovra::command
