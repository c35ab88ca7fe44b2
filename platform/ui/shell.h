#pragma once
// Shell requests ("open", "explore"): xdg-open with an argument vector, never through a shell.
#include <string>

namespace korvel::ui {

// Starts the desktop's handler for a file, folder or URL; false when it cannot be started. As a
// desktop does, the user is told (in a warning box of message_boxes()) what could not be opened:
// a file or folder that is not there, an opener that cannot be started, or one that ends with a
// failure (that box comes from another thread, once the opener has ended).
bool shell_open(const std::string& target);

}  // namespace korvel::ui
