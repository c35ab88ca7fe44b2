#pragma once
// What an automation server prints, and ends with, when its command line asks for no server:
// its usage (the switches and the environment variables it reads), its version, or the usage
// after an argument it does not know.
#include <string>

#include "platform/com/switches.h"

namespace korvel::com {

// The usage text of the program "sorvik", "pelmora".
std::string usage_text(const char* program);

// Prints the answer to `line` (the usage and the version on standard output, an unknown
// argument and the usage on standard error) and gives the exit code: 0, or 2 for an unknown
// argument. For a line that asks to serve it prints nothing and gives -1.
int answer_command_line(const char* program, const CommandLine& line);

}  // namespace korvel::com
