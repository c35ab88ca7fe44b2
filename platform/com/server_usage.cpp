/*
 * Answers command lines that ask for text instead of a running server. The arguments arrive
 * already sorted by read_command_line; line.ask picks the text, the stream it goes to and the exit
 * code. The usage is put together from the program's name and one fixed block, and serves both the
 * request for help and the unknown argument.
 */
#include "platform/com/server_usage.h"

#include <cstdio>

#include "platform/rtl/version.h"

namespace korvel::com {

namespace {

constexpr int kUsageError = 2;

// Kept by hand, apart from the table in switches.cpp that does the matching: a switch added or
// renamed there has to be changed here too. The adjacent literals join into one string, so each
// carries its own line end.
constexpr const char* kSwitches =
    "Switches (led by \"-\" or \"/\", in any letter case):\n"
    "  -RegServer            register the classes for every user of the machine (the machine registry\n"
    "                        store and the system D-Bus service folder), then end\n"
    "  -UnRegServer          remove that registration, then end\n"
    "  -RegServerPerUser     register the classes for the current user only, then end\n"
    "  -UnRegServerPerUser   remove the current user's registration, then end\n"
    "  -Embedding            started for a client (by the bus or a client's first call): the server\n"
    "                        ends after the last object is released\n"
    "  -Automation           the same as -Embedding\n"
    "  --help, -h, /?        print this text, then end\n"
    "  --version             print the version, then end\n"
    "Without a switch the server runs until it is asked to end: from its tray window, or by SIGINT,\n"
    "SIGTERM or SIGHUP, with or without the window, which answer every waiting call first.\n"
    "\n"
    "Environment:\n"
    "  DBUS_SESSION_BUS_ADDRESS  the session bus the server serves on (a desktop session sets it,\n"
    "                            and so does dbus-run-session)\n"
    "  KORVEL_COM_BUS            \"system\": serve on the D-Bus system bus instead\n"
    "  KORVEL_REGISTRY_DIR       keep both registry stores, HKLM.reg and HKCU.reg, in this folder\n"
    "                            (default: /var/lib/korvel/registry/HKLM.reg for the machine and\n"
    "                            $XDG_CONFIG_HOME/korvel/HKCU.reg for the user)\n"
    "  XDG_DATA_HOME             the user's D-Bus service file goes into its dbus-1/services folder\n"
    "                            (default ~/.local/share)\n"
    "  XDG_DATA_DIRS             the machine's D-Bus service file goes into the dbus-1/services folder\n"
    "                            of its first folder (default /usr/local/share)\n"
    "  DISPLAY, WAYLAND_DISPLAY  the desktop of the tray window; without either the server runs\n"
    "                            without a window\n";

std::string version_text() {
    const rtl::Version v = rtl::build_version();
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.release) + "." +
           std::to_string(v.build);
}

}  // namespace

std::string usage_text(const char* program) {
    // The leading std::string makes each + join strings; two plain char pointers cannot be added.
    return std::string("Usage: ") + program + " [SWITCH]\n" + "The automation server " + program +
           ": it serves its classes to clients on the D-Bus session bus.\n\n" + kSwitches;
}

int answer_command_line(const char* program, const CommandLine& line) {
    switch (line.ask) {
    // No exit code: run_server_program tests for Serve itself and calls this only for the other
    // requests.
    case CommandLine::Ask::Serve: return -1;
    case CommandLine::Ask::Usage: std::fputs(usage_text(program).c_str(), stdout); return 0;
    case CommandLine::Ask::Version: std::printf("%s %s\n", program, version_text().c_str()); return 0;
    case CommandLine::Ask::Unknown:
        std::fprintf(stderr, "%s: unknown argument %s\n%s", program, line.unknown.c_str(), usage_text(program).c_str());
        return kUsageError;
    }
    // Reached only by a value that no case names, as every case returns.
    return -1;
}

}  // namespace korvel::com
