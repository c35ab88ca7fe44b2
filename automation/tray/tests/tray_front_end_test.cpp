// The front end as the server program runs it.
#include "automation/tray/tray_front_end.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QTimer>

#include <cstdlib>

#include "platform/rtl/events.h"
#include "tray_fixture.h"

namespace korvel::automation::testing {
namespace {

using TrayFrontEndTest = TrayTest;

TEST_F(TrayFrontEndTest, LoopRunsCallsWithThePumpUntilTheServerEnds) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
    ASSERT_EQ(::write(fds[1], "xy", 2), 2);
    int calls = 0;
    int pumped = 0;
    TrayFrontEnd front_end(nullptr, host);
    EXPECT_TRUE(front_end.window().isHidden());
    QTimer guard;  // a fault fails the test instead of hanging it
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    QTimer ui_event;  // an event of the window, due while the first call waits
    ui_event.setSingleShot(true);
    QObject::connect(&ui_event, &QTimer::timeout, [&] { ++pumped; });
    const int result = front_end.run({.fd = fds[0],
                                      .events = [] { return POLLIN; },
                                      .timeout_usec = [] { return UINT64_MAX; },
                                      .process = [&] {
                                          char byte;
                                          if (::read(fds[0], &byte, 1) != 1) return true;
                                          if (++calls == 1) {
                                              ui_event.start(0);
                                              rtl::process_messages();  // a driver's wait inside the call
                                              EXPECT_EQ(pumped, 1);
                                          }
                                          return calls < 2;
                                      }});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(calls, 2);
    ::close(fds[0]);
    ::close(fds[1]);
    // After the loop the drivers' pump runs nothing of the front end.
    ui_event.start(0);
    rtl::process_messages();
    EXPECT_EQ(pumped, 1);
}

TEST_F(TrayFrontEndTest, ExitFromTheWindowEndsTheLoop) {
    host.agrees_to_end = true;
    TrayFrontEnd front_end(nullptr, host);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    QTimer::singleShot(0, [&] { front_end.window().Exit1Click(); });
    EXPECT_EQ(front_end.run({.fd = -1,
                             .events = [] { return 0; },
                             .timeout_usec = [] { return UINT64_MAX; },
                             .process = [] { return true; }}),
              0);
    EXPECT_EQ(host.end_requests, 1);
}

// Without a window system there is no front end: the server runs headless.
[[noreturn]] void make_without_window_system() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    FakeHost host;
    std::_Exit(make_tray_front_end(host) == nullptr ? 0 : 1);
}

TEST(TrayFrontEndDeathTest, NoneWithoutAWindowSystem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(make_without_window_system(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvel::automation::testing
