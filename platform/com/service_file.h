#pragma once
// The D-Bus service file of a local server: $XDG_DATA_HOME/dbus-1/services for one user, the
// first folder of $XDG_DATA_DIRS (default /usr/local/share) for the machine.
#include <string>

#include "platform/com/registration.h"

namespace korvel::com {

std::string service_file_path(const std::string& bus_name, Scope scope);
// False with errno set when the file cannot be written; a file that was there stays as it was.
bool write_service_file(const std::string& bus_name, const std::string& executable, Scope scope);
bool write_service_file_text(const std::string& bus_name, const std::string& text, Scope scope);
void remove_service_file(const std::string& bus_name, Scope scope);

}  // namespace korvel::com
