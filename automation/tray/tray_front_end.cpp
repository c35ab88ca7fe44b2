/*
 * Builds the desktop front end and makes the Qt event loop the server's main loop. The factory
 * creates the application before the window. run() wraps the bus in callbacks, and one watch
 * serves both the loop and the drivers' pump.
 */
#include "automation/tray/tray_front_end.h"

#include <QTimer>

#include <utility>

#include "automation/tray/application_events.h"
#include "platform/com/dbus_server.h"
#include "platform/rtl/events.h"
#include "platform/ui/qt/qt_application.h"

namespace korvel::automation {

TrayFrontEnd::TrayFrontEnd(std::unique_ptr<QApplication> app, ServerHost& host)
    : app_(std::move(app)), window_(std::make_unique<TfmServerWnd>(host)) {}

int TrayFrontEnd::run(com::BusServer& server, const com::BusServer::Watch& end_signal) {
    return run({.fd = server.fd(),
                .events = [&server] { return server.events(); },
                .timeout_usec = [&server] { return server.timeout_usec(); },
                .process = [&server] { return server.process(); },
                .end_signal = {end_signal.fd, end_signal.ready}});
}

int TrayFrontEnd::run(ui::BusSource bus) {
    if (!bus.on_exception) bus.on_exception = &ApplicationEvents::report_exception;
    ui::BusWatch watch(std::move(bus));
    rtl::set_message_pump([&watch] { watch.pump_events(); });
    // The zero timer fires only once exec() is running, so this first dispatch already happens
    // inside the loop.
    QTimer::singleShot(0, [&watch] { watch.dispatch(); });  // what the bus holds already
    const int result = QCoreApplication::exec();
    // The pump refers to the local watch, so it is cleared before watch goes out of scope.
    rtl::set_message_pump({});
    return result;
}

std::unique_ptr<FrontEnd> make_tray_front_end(ServerHost& host) {
    // QApplication keeps references to argc and argv, so they need static storage to outlive this
    // call.
    static int argc = 1;
    static char name[] = "sorvik";
    static char* argv[] = {name, nullptr};
    auto app = ui::make_qt_application<TrayApplication>(argc, argv);
    if (!ui::has_window_system()) return nullptr;
    return std::make_unique<TrayFrontEnd>(std::move(app), host);
}

}  // namespace korvel::automation
