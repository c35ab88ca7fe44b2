#pragma once
// The log of the legacy line: one file in the user's state folder, never in the server's
// folder or its working directory. Writing never raises into the caller.
#include <string>

namespace korvel::legacy {

void WriteLegacyLogLine(const std::string& Text);
// The file the lines go to.
std::string legacy_log_file();

}  // namespace korvel::legacy
