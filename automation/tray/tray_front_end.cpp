#include "automation/tray/tray_front_end.h"

#include <QTimer>

#include <cstdlib>
#include <string>
#include <utility>

#include "automation/tray/application_events.h"
#include "platform/com/dbus_server.h"
#include "platform/rtl/events.h"

namespace korvel::automation {

namespace {

// Without a choice of the user, the platforms of the desktop that is there, then "offscreen":
// a display that cannot be reached makes the server run headless instead of ending the process.
// The choice is for this process only, not for the programs that the shell requests start.
std::unique_ptr<TrayApplication> make_application(int& argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM")) return std::make_unique<TrayApplication>(argc, argv);
    std::string platforms;
    if (std::getenv("WAYLAND_DISPLAY")) platforms += "wayland;";
    if (std::getenv("DISPLAY")) platforms += "xcb;";
    platforms += "offscreen";
    ::setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
    auto app = std::make_unique<TrayApplication>(argc, argv);
    ::unsetenv("QT_QPA_PLATFORM");
    return app;
}

}  // namespace

TrayFrontEnd::TrayFrontEnd(std::unique_ptr<QApplication> app, ServerHost& host)
    : app_(std::move(app)), window_(std::make_unique<TfmServerWnd>(host)) {}

int TrayFrontEnd::run(com::BusServer& server) {
    return run({.fd = server.fd(),
                .events = [&server] { return server.events(); },
                .timeout_usec = [&server] { return server.timeout_usec(); },
                .process = [&server] { return server.process(); }});
}

int TrayFrontEnd::run(BusSource bus) {
    BusWatch watch(std::move(bus));
    rtl::set_message_pump([&watch] { watch.pump_events(); });
    QTimer::singleShot(0, [&watch] { watch.dispatch(); });  // what the bus holds already
    const int result = QCoreApplication::exec();
    rtl::set_message_pump({});
    return result;
}

std::unique_ptr<FrontEnd> make_tray_front_end(ServerHost& host) {
    static int argc = 1;
    static char name[] = "sorvik";
    static char* argv[] = {name, nullptr};
    auto app = make_application(argc, argv);
    if (!ui::has_window_system()) return nullptr;
    return std::make_unique<TrayFrontEnd>(std::move(app), host);
}

}  // namespace korvel::automation
