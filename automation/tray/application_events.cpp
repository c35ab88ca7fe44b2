/*
 * Turns locale changes and uncaught event-handler exceptions into callbacks. The constructor
 * registers the component in a file-level pointer and filters the application's events, so the
 * QApplication must exist first. notify() wraps event delivery and reaches OnException through
 * that pointer.
 */
#include "automation/tray/application_events.h"

#include <QEvent>

#include "automation/tray/fServerWnd_texts.h"

namespace korvel::automation {

namespace {

ApplicationEvents* live_component = nullptr;

}  // namespace

ApplicationEvents::ApplicationEvents(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ApplicationEvents1"));
    live_component = this;
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

ApplicationEvents::~ApplicationEvents() {
    // A component built later may have taken the pointer over; its registration must survive.
    if (live_component == this) live_component = nullptr;
}

void ApplicationEvents::report_exception() {
    if (live_component && live_component->OnException) live_component->OnException();
}

bool ApplicationEvents::eventFilter(QObject* watched, QEvent* event) {
    // Widgets receive LocaleChange too; without the receiver check the callback would also run for
    // them.
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance() && OnSettingChange)
        OnSettingChange();
    return QObject::eventFilter(watched, event);
}

TrayApplication::TrayApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QString::fromUtf8(server_wnd_texts::kTitle));
    setQuitOnLastWindowClosed(false);
}

bool TrayApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ApplicationEvents::report_exception();
        return false;
    }
}

}  // namespace korvel::automation
