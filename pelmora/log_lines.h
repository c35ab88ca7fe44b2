#pragma once
// Where Pelmora's log lines go. A driver or connector whose log folder is not set yet writes into
// the user's state folder, never into the working directory or beside the program.
#include <string>

namespace korvel::pelmora {

// One line into the log file of `folder` (the user's state folder when it is empty).
void log_line(const std::string& folder, const std::string& text);

}  // namespace korvel::pelmora
