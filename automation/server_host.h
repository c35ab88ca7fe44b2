#pragma once
// The start-up of the server program: class factories, switches (registration and its end),
// offering the class objects on the bus, the front end or the headless settings, the forced
// format settings and the event loop.
#include "automation/front_end.h"

namespace korvel::automation {

// The whole program; `tray` is the desktop front end the program was linked with, or nullptr.
int run_sorvik(int argc, const char* const* argv, FrontEndMaker tray);

// Date separator ".", time separator ":", decimal separator ".", short date "dd.mm.yyyy" and
// short time "hh:mm:ss", so printer data never follows the user's locale.
void force_format_settings();

}  // namespace korvel::automation
