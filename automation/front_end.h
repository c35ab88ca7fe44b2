#pragma once
// The seam between the server program and its desktop front end, the tray window.
//
// The tray library (automation/tray/, CMake target korvel_sorvik_tray) defines
// make_tray_front_end(). The sorvik program links that library when the target exists and then
// uses it when a display is there (DISPLAY or WAYLAND_DISPLAY set); otherwise, and when the
// library is not built, the server runs headless with the same settings logic.
#include <memory>

#include "platform/com/dbus_server.h"
#include "platform/com/switches.h"

namespace korvel::automation {

// What the server offers its front end.
class ServerHost {
public:
    virtual ~ServerHost() = default;
    virtual com::StartMode start_mode() const = 0;
    // Asks the server to end. While automation objects are alive the user is asked first
    // ("COM Server Warning"); the answer No keeps the server running. True when it is ending.
    virtual bool request_end() = 0;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Runs the event loop: calls server.process() whenever server.fd() is ready for
    // server.events() or server.timeout_usec() has passed, runs its own events in between and
    // installs them as the event pump (rtl::set_message_pump) for the drivers' waits. Returns
    // the exit code once server.ended().
    virtual int run(com::BusServer& server) = 0;
};

// Creates the tray window hidden, as the main form: it reads the settings (BBModeDefault
// included) and forces the format settings. Called after the class objects are offered and
// before any call is handled. The host outlives the front end.
std::unique_ptr<FrontEnd> make_tray_front_end(ServerHost& host);

// The front end the program was built with (nullptr: none).
using FrontEndMaker = std::unique_ptr<FrontEnd> (*)(ServerHost& host);

}  // namespace korvel::automation
