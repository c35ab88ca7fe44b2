#pragma once
// The seam between the server program and its desktop front end, the tray window.
//
// The tray library (automation/tray/, CMake target korvel_sorvik_tray) defines
// make_tray_front_end(). The sorvik program links that library when the target exists and then
// uses it when a display is there (DISPLAY or WAYLAND_DISPLAY set); otherwise, and when the
// library is not built, the server runs headless with the same settings logic. The host and the
// front end are those of every automation server (platform/com/server_program.h).
#include <memory>

#include "platform/com/server_program.h"

namespace korvel::automation {

using com::FrontEnd;
using com::FrontEndMaker;
using com::ServerHost;

// Creates the tray window hidden, as the main form: it reads the settings (BBModeDefault
// included) and forces the format settings.
std::unique_ptr<FrontEnd> make_tray_front_end(ServerHost& host);

}  // namespace korvel::automation
