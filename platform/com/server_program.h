#pragma once
// The program of an out-of-process automation server, which every server of the suite runs:
// its class factories, the switches (registration and its end), offering the class objects on
// the bus, and the loop until the server ends, with the program's desktop front end (its tray
// window) when a display is there, without it otherwise.
#include <memory>

#include "platform/com/dbus_server.h"
#include "platform/com/switches.h"

namespace korvel::com {

// What the server offers its front end.
class ServerHost {
public:
    virtual ~ServerHost() = default;
    virtual StartMode start_mode() const = 0;
    // Asks the server to end. While automation objects are alive the user is asked first
    // ("COM Server Warning"); the answer No keeps the server running. True when it is ending.
    virtual bool request_end() = 0;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Runs the event loop: calls server.process() whenever server.fd() is ready for
    // server.events() or server.timeout_usec() has passed, runs its own events in between and
    // installs them as the event pump (rtl::set_message_pump) for the drivers' waits. Runs
    // end_signal.ready() whenever end_signal.fd is readable, all along (also inside the pump).
    // Returns the exit code once server.ended().
    virtual int run(BusServer& server, const BusServer::Watch& end_signal) = 0;
};

// Creates the front end hidden: it makes the settings that its window makes at its creation.
// Called after the class objects are offered and before any call is handled; the host outlives
// the front end. nullptr: no window system could be reached.
using FrontEndMaker = std::unique_ptr<FrontEnd> (*)(ServerHost& host);

struct ServerProgram {
    const char* name;                       // the program, leading its messages: "sorvik: ..."
    void (*create_factories)(Module& module);
    void (*headless_settings)();            // what the window makes at its creation, when there is none
    FrontEndMaker front_end;                // the front end the program was linked with, or nullptr
};

// The whole program. Without a display (DISPLAY, WAYLAND_DISPLAY), without a front end or when it
// cannot be made, the loop runs headless. With or without the front end, SIGINT, SIGTERM or
// SIGHUP end the server in order (every call answered, every port closed); the question asked
// while objects are alive goes to standard error with its default answer, as without a desktop.
int run_server_program(const ServerProgram& program, int argc, const char* const* argv);

// Whether a desktop session is there for a window.
bool desktop_available();

}  // namespace korvel::com
