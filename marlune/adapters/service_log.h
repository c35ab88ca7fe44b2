#pragma once
// Lines for the person who sets a point-of-sale machine up: why a device cannot be opened,
// claimed or used. The service object runs inside the application and keeps no log file of its
// own, so they go to the program's log handler (opos/reason_writer.h).
#include <string_view>

namespace korvel::marlune {

void log_line(std::string_view text);

}  // namespace korvel::marlune
