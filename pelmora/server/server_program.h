#pragma once
// The start-up of the pelmora program: "--version", then the automation server's program
// (platform/com/server_program.h) with the class factory of Pelmora and, without the tray window,
// the settings that the window makes at its creation (decimal separator ".", the user's Pelmora
// folders and the error log).
#include "platform/com/server_program.h"

namespace korvel::pelmora {

// `tray`: the tray window's front end the program was linked with, or nullptr.
int run_pelmora(int argc, const char* const* argv, com::FrontEndMaker tray);

// The version text of the program: "Version: 1.0.0.1".
const char* version_text();

}  // namespace korvel::pelmora
