#pragma once
// Settings of the configurator itself, in HKEY_LOCAL_MACHINE\SOFTWARE\KORVEL\Brisola.
#include <string>

namespace korvel::brisola {

// The operator password that the password edits show before a device is loaded and that a new
// device key gets: the value "Default Operator Password", "4719" (the printers' factory
// password) while it is not set.
std::string default_operator_password();

}  // namespace korvel::brisola
