/*
 * Tests the Qt message boxes on the offscreen platform, with nobody there to click. Since show()
 * blocks in the box's own event loop, a timer set beforehand finds the active modal box from
 * inside that loop and clicks or closes it. The tests share one QApplication, created by the first
 * call of app(), so a test has to reach app(), directly or through show_and(), before it makes a
 * widget. The thread tests call show() on a second thread, while the main thread either runs
 * events or deliberately does not.
 */
#include "platform/ui/qt/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/rtl/stop.h"

namespace korvel::ui {
namespace {

QApplication& app() {
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are static.
    static int argc = 1;
    static char name[] = "korvel_ui_qt_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own globals are gone by the time static objects are.
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

// Shows the request in the Qt form and lets `act` handle the open box.
Button show_and(const BoxRequest& request, std::function<void(QMessageBox&)> act) {
    app();
    // Queued before show(), as nothing after that call runs until the box is closed.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
    return QtMessageBoxes().show(request);
}

TEST(QtMessageBoxes, ShowsTheRequestAndAnswersTheClickedButton) {
    // The default is No and the click is on Yes, so the answer can't be a default that slipped
    // through.
    const BoxRequest question{BoxKind::Confirmation, u"Затваряне?", u"COM Server Warning",
                              {Button::Yes, Button::No}, Button::No, true};
    const Button answer = show_and(question, [](QMessageBox& box) {
        EXPECT_EQ(box.text(), QString::fromUtf8("Затваряне?"));
        EXPECT_EQ(box.windowTitle(), QStringLiteral("COM Server Warning"));
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(answer, Button::Yes);
}

// Over its window, transient for it, whichever window is active.
TEST(QtMessageBoxes, ABoxBelongsToTheWindowItNames) {
    app();
    QWidget first, second;
    first.show();
    second.show();
    BoxRequest warning{BoxKind::Warning, u"not saved", u"brisola", {Button::Ok}, Button::Ok};
    // The window shown last is named here explicitly as the owner, and the box's parent must be
    // exactly that one.
    warning.owner = &second;
    show_and(warning, [&](QMessageBox& box) {
        EXPECT_EQ(box.parentWidget(), &second);
        box.button(QMessageBox::Ok)->click();
    });
}

TEST(QtMessageBoxes, WarningWithOk) {
    const BoxRequest warning{BoxKind::Warning, u"Промяната не е записана правилно.", u"Sorvik", {Button::Ok},
                             Button::Ok};
    const Button answer = show_and(warning, [](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_FALSE(box.windowFlags() & Qt::WindowStaysOnTopHint);
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(answer, Button::Ok);
}

TEST(QtMessageBoxes, ClosedWithoutAButtonAnswersNo) {
    // With Yes as the default, an answer of No can only come from the rule for boxes closed
    // without a button.
    const BoxRequest question{BoxKind::Confirmation, u"?", u"", {Button::Yes, Button::No}, Button::Yes};
    EXPECT_EQ(show_and(question, [](QMessageBox& box) { box.reject(); }), Button::No);
}

// A box that another thread asks for shows on the application's thread and answers that thread.
TEST(QtMessageBoxes, AnotherThreadsBoxShowsOnTheApplicationsThread) {
    app();
    const BoxRequest question{BoxKind::Confirmation, u"?", u"", {Button::Yes, Button::No}, Button::No};
    std::atomic<bool> answered{false};
    // Starts as No, which is also the default of the question, so the final Yes must come from the
    // click.
    Button answer = Button::No;
    std::thread asker([&] {
        answer = QtMessageBoxes().show(question);
        // Set after the answer is stored, so the loop below ends only when there is an answer to
        // read.
        answered = true;
    });
    QTimer clicker;
    // The box opens at a moment this thread can't predict, so the timer repeats; a tick that finds
    // no modal box does nothing.
    QObject::connect(&clicker, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(box->thread(), QApplication::instance()->thread());
            box->button(QMessageBox::Yes)->click();
        }
    });
    clicker.start(5);
    while (!answered) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    asker.join();
    EXPECT_EQ(answer, Button::Yes);
}

// Where the application's loop no longer runs, a thread that is told to stop has its default.
TEST(QtMessageBoxes, AStoppedThreadDoesNotWaitForTheBox) {
    app();
    const BoxRequest question{BoxKind::Confirmation, u"?", u"", {Button::Yes, Button::No}, Button::No};
    rtl::StopFlag stop;
    // Requested before the thread starts: the main thread sits in join() and can't show the box,
    // so show() gives up at the first poll that times out.
    stop.request();
    // Starts as Yes, so the No checked below proves that show() returned the default.
    Button answer = Button::Yes;
    std::thread([&] {
        const rtl::ScopedStopFlag installed(stop);
        answer = QtMessageBoxes().show(question);
    }).join();
    EXPECT_EQ(answer, Button::No);
    // The box that was queued shows once the loop runs again; close it.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    // The queued call has its own copy of the request and shares ownership of the answer slot, so
    // it can still run after the asking thread has ended.
    QCoreApplication::processEvents();
}

TEST(QtMessageBoxes, NotInstalledWithoutAWindowSystem) {
    app();
    EXPECT_FALSE(has_window_system());
    // Serves as a marker: if the Qt form were installed over it, message_boxes() would return a
    // different address.
    ScopedScriptedBoxes scripted;
    {
        ScopedQtMessageBoxes qt;
        EXPECT_EQ(&message_boxes(), &scripted.boxes);
    }
    // A destructor that reset the pointer without having installed anything would leave the
    // headless form here.
    EXPECT_EQ(&message_boxes(), &scripted.boxes);
}

}  // namespace
}  // namespace korvel::ui
