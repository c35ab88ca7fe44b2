#pragma once
// What brisola does from the shell, without a window:
//   brisola --register LIBRARY      runs the in-process server library's DllRegisterServer
//   brisola --unregister LIBRARY    runs its DllUnregisterServer
//   brisola --add-device NAME PROGID  creates the device settings key of NAME for the ProgID
#include <ostream>
#include <string>
#include <vector>

namespace korvel::brisola {

// Whether the first argument asks for one of the commands.
bool is_shell_command(const std::string& first_argument);

// Runs the command of args (without the program name); its exit code: 0 done, 1 failed, 2 wrong use.
int run_shell_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace korvel::brisola
