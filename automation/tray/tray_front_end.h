#pragma once
// The server's front end on a desktop: the Qt application, the hidden server window with its
// icon in the notification area, the Qt message boxes, and the Qt loop that watches the bus and
// serves as the drivers' event pump.
//
// The server program reaches it through make_tray_front_end (automation/front_end.h), called
// when DISPLAY or WAYLAND_DISPLAY is set, after the class objects are offered and before any
// call is handled. It creates the Qt application (falling back to no front end, nullptr, when
// no window system can be reached: the server then runs headless) and the window, which reads
// the settings and forces the format settings. run() then watches the bus descriptor for what
// the bus waits for and its time-out, calls BusServer::process() from the main loop only (never
// from the pump the drivers run while they wait), and returns once the server has ended or the
// user has ended it from the window (ServerHost::request_end, which asks first while objects
// are alive).
#include <QApplication>

#include <memory>

#include "automation/front_end.h"
#include "platform/ui/qt/bus_watch.h"
#include "automation/tray/fServerWnd.h"
#include "platform/ui/qt/qt_message_boxes.h"

namespace korvel::automation {

class TrayFrontEnd final : public FrontEnd {
public:
    // app: the application the front end owns and ends with (null: one the caller keeps).
    TrayFrontEnd(std::unique_ptr<QApplication> app, ServerHost& host);

    int run(com::BusServer& server, const com::BusServer::Watch& end_signal) override;
    // The loop over any bus: until the server ends or the user ends it from the window.
    int run(ui::BusSource bus);

    TfmServerWnd& window() { return *window_; }

private:
    std::unique_ptr<QApplication> app_;  // destroyed last
    ui::ScopedQtMessageBoxes boxes_;
    std::unique_ptr<TfmServerWnd> window_;
};

}  // namespace korvel::automation
