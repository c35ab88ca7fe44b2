#include "platform/ui/qt/qt_message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <QThread>

#include <algorithm>
#include <array>
#include <utility>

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

}  // namespace

Button QtMessageBoxes::show(const BoxRequest& request) {
    // A box belongs to the application's thread; another thread waits there for the answer.
    if (QThread::currentThread() != qApp->thread()) {
        Button answer = request.default_button;
        QMetaObject::invokeMethod(
            qApp, [&] { answer = show(request); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    QMessageBox box(qt_icon(request.kind), QString::fromStdU16String(request.caption),
                    QString::fromStdU16String(request.text));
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
