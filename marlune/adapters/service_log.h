#pragma once
// Lines for the person who sets a point-of-sale machine up: why a device cannot be opened or
// claimed. The service object runs inside the application, so they go to its standard error.
#include <string_view>

namespace korvel::marlune {

void log_line(std::string_view text);

}  // namespace korvel::marlune
