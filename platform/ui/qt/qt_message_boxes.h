#pragma once
// The Qt form of the message boxes: a modal QMessageBox for every request. A Qt application must
// exist; it is installed only when that application runs on a window system.
#include "platform/ui/message_box.h"

namespace korvel::ui {

class QtMessageBoxes : public MessageBoxes {
public:
    Button show(const BoxRequest& request) override;

private:
    Button show_from_another_thread(const BoxRequest& request);
};

// True when the running Qt application has a window system (not the offscreen or minimal platform).
bool has_window_system();

// Installs the Qt form for the lifetime of the object when the application has a window system;
// otherwise the form in use stays.
class ScopedQtMessageBoxes {
public:
    ScopedQtMessageBoxes();
    ~ScopedQtMessageBoxes();
    ScopedQtMessageBoxes(const ScopedQtMessageBoxes&) = delete;
    ScopedQtMessageBoxes& operator=(const ScopedQtMessageBoxes&) = delete;

private:
    QtMessageBoxes boxes_;
    bool installed_ = false;
};

}  // namespace korvel::ui
