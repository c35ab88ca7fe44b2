#pragma once
// What brisola does from the shell, without a window:
//   brisola --register LIBRARY      runs the in-process server library's DllRegisterServer
//   brisola --unregister LIBRARY    runs its DllUnregisterServer
//   brisola --add-device NAME PROGID [--port COMn|DEVICE] [--baud N] [--lan HOST:PORT]
//           [--password N TEXT]... [--message TYPE TEXT]... [--internal-zreport on|off]
//           [--zreports-folder FOLDER]
//                                   creates the device settings key of NAME for the ProgID, or
//                                   sets the values of an existing one, as the window does
//   brisola --remove-port DEVICE    removes the SERIALCOMM entry of DEVICE that no device key uses
//   brisola --list-ports            prints the window's serial port list
//   brisola --help                  prints the usage
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvel::brisola {

// Whether the first argument asks for one of the commands.
bool is_shell_command(const std::string& first_argument);

// Whether the command of that first argument changes the registry store.
bool writes_store(const std::string& first_argument);

// Runs the command of args (without the program name); its exit code: 0 done, 1 failed, 2 wrong use.
int run_shell_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "unknown argument" and the usage, for an argument that is no command; the exit code (2).
int unknown_argument(const std::string& argument, std::ostream& err);

// Why root may not write the machine registry store, with the group to join and the fix; nothing
// when KORVEL_REGISTRY_DIR gives a store of its own. `machine_store` is the store's file.
std::optional<std::string> root_refusal(const std::string& machine_store);

}  // namespace korvel::brisola
