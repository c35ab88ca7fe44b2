#include "platform/ui/qt/qt_message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <QThread>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/rtl/stop.h"

namespace korvel::ui {

namespace {

constexpr std::array<std::pair<Button, QMessageBox::StandardButton>, 3> kButtons{{
    {Button::Ok, QMessageBox::Ok},
    {Button::Yes, QMessageBox::Yes},
    {Button::No, QMessageBox::No},
}};

QMessageBox::StandardButton qt_button(Button button) {
    for (const auto& [ours, qt] : kButtons)
        if (ours == button) return qt;
    return QMessageBox::NoButton;
}

QMessageBox::Icon qt_icon(BoxKind kind) {
    switch (kind) {
        case BoxKind::Warning: return QMessageBox::Warning;
        case BoxKind::Information: return QMessageBox::Information;
        case BoxKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A box closed without a button (Escape, the close box) answers No when it offers No, as a
// Windows box does; otherwise its default button.
Button answer_without_button(const BoxRequest& request) {
    const auto& buttons = request.buttons;
    return std::find(buttons.begin(), buttons.end(), Button::No) != buttons.end() ? Button::No
                                                                                   : request.default_button;
}

// The answer of a box that another thread asked for.
struct PendingAnswer {
    std::mutex lock;
    std::condition_variable given;
    std::optional<Button> answer;
};

}  // namespace

// A box belongs to the application's thread: it is shown there, and this thread waits for the
// answer. A stop request of this thread (its object ends, the server ends and no longer runs the
// application's loop) ends the wait with the default button.
Button QtMessageBoxes::show_from_another_thread(const BoxRequest& request) {
    const auto pending = std::make_shared<PendingAnswer>();
    QMetaObject::invokeMethod(
        qApp,
        [pending, request] {
            const Button answer = QtMessageBoxes().show(request);
            const std::lock_guard hold(pending->lock);
            pending->answer = answer;
            pending->given.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock hold(pending->lock);
    while (!pending->given.wait_for(hold, std::chrono::milliseconds(rtl::kStopPollMs),
                                    [&] { return pending->answer.has_value(); }))
        if (rtl::stop_requested()) return request.default_button;
    return *pending->answer;
}

Button QtMessageBoxes::show(const BoxRequest& request) {
    if (QThread::currentThread() != qApp->thread()) return show_from_another_thread(request);
    QMessageBox box(qt_icon(request.kind), QString::fromStdU16String(request.caption),
                    QString::fromStdU16String(request.text), QMessageBox::NoButton, request.owner);
    for (const Button button : request.buttons) box.addButton(qt_button(button));
    box.setDefaultButton(qt_button(request.default_button));
    if (request.topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [ours, qt] : kButtons)
        if (qt == clicked) return ours;
    return answer_without_button(request);
}

bool has_window_system() {
    if (!qGuiApp) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

ScopedQtMessageBoxes::ScopedQtMessageBoxes() {
    if (!has_window_system()) return;
    set_message_boxes(&boxes_);
    installed_ = true;
}

ScopedQtMessageBoxes::~ScopedQtMessageBoxes() {
    if (installed_) set_message_boxes(nullptr);
}

}  // namespace korvel::ui
