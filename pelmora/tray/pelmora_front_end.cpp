/*
 * Builds the Qt side of the server and runs its event loop. The factory makes the application
 * first and gives up if there is no window system; otherwise run() lets a watch on its own stack
 * serve the bus until the loop ends.
 */
#include "pelmora/tray/pelmora_front_end.h"

#include <QTimer>

#include <utility>

#include "platform/ui/qt/bus_watch.h"
#include "platform/ui/qt/qt_application.h"

namespace korvel::pelmora {

PelmoraFrontEnd::PelmoraFrontEnd(std::unique_ptr<QApplication> app, com::ServerHost& host)
    : app_(std::move(app)), window_(std::make_unique<Tfm_ServerWnd>([&host] { return host.request_end(); })) {
    QApplication::setApplicationName("Pelmora");
}

int PelmoraFrontEnd::run(com::BusServer& server, const com::BusServer::Watch& end_signal) {
    ui::BusWatch watch({.fd = server.fd(),
                        .events = [&server] { return server.events(); },
                        .timeout_usec = [&server] { return server.timeout_usec(); },
                        .process = [&server] { return server.process(); },
                        .end_signal = {end_signal.fd, end_signal.ready}});
    QTimer::singleShot(0, [&watch] { watch.dispatch(); });  // what the bus holds already
    return QCoreApplication::exec();
}

std::unique_ptr<com::FrontEnd> make_pelmora_front_end(com::ServerHost& host) {
    // QApplication keeps references to these for its whole life, so they must be static.
    static int argc = 1;
    static char name[] = "pelmora";
    static char* argv[] = {name, nullptr};
    auto app = ui::make_qt_application<QApplication>(argc, argv);
    // The tray window is usually hidden, and closing it must not end the server.
    app->setQuitOnLastWindowClosed(false);
    if (!ui::has_window_system()) return nullptr;
    return std::make_unique<PelmoraFrontEnd>(std::move(app), host);
}

}  // namespace korvel::pelmora
