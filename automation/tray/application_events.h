#pragma once
// Application-wide events for the server window: a change of the system settings
// (QEvent::LocaleChange sent to the application) and any exception that no handler caught.
// Exceptions reach the handler only under TrayApplication, whose notify() catches them.
#include <QApplication>
#include <QObject>

#include <functional>

namespace korvel::automation {

class ApplicationEvents : public QObject {
public:
    explicit ApplicationEvents(QObject* parent);
    ~ApplicationEvents() override;

    std::function<void()> OnException;
    std::function<void()> OnSettingChange;

    // Runs OnException of the live component (there is one per process).
    static void report_exception();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The server's Qt application: it never ends when its last window closes (the window only hides),
// and an exception thrown by an event handler goes to ApplicationEvents instead of ending the process.
class TrayApplication : public QApplication {
public:
    TrayApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace korvel::automation
