#pragma once
// Shell requests ("open", "explore"): xdg-open with an argument vector, never through a shell.
#include <string>

namespace korvel::ui {

// Starts the desktop's handler for a file, folder or URL; false when it cannot be started.
bool shell_open(const std::string& target);

}  // namespace korvel::ui
