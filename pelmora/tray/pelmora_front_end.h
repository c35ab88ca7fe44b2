#pragma once
// Pelmora's front end on a desktop: the Qt application, the hidden tray window, the Qt message
// boxes, and the Qt loop that watches the bus. "Exit" in the icon's menu asks the server to end.
#include <QApplication>

#include <memory>

#include "pelmora/tray/uMainForm.h"
#include "platform/com/server_program.h"
#include "platform/ui/qt/qt_message_boxes.h"

namespace korvel::pelmora {

class PelmoraFrontEnd final : public com::FrontEnd {
public:
    PelmoraFrontEnd(std::unique_ptr<QApplication> app, com::ServerHost& host);

    int run(com::BusServer& server, const com::BusServer::Watch& end_signal) override;
    Tfm_ServerWnd& window() { return *window_; }

private:
    std::unique_ptr<QApplication> app_;  // destroyed last
    ui::ScopedQtMessageBoxes boxes_;
    std::unique_ptr<Tfm_ServerWnd> window_;
};

// nullptr when no window system can be reached (the server then runs headless).
std::unique_ptr<com::FrontEnd> make_pelmora_front_end(com::ServerHost& host);

}  // namespace korvel::pelmora
