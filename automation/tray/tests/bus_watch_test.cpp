// Only the main loop dispatches the bus; the event pump never does.
#include "platform/ui/qt/bus_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QTimer>

#include <algorithm>

#include "tray_fixture.h"

namespace korvel::automation::testing {
namespace {

using ui::BusSource;
using ui::BusWatch;

class TrayBusWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_app();
        ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
    }
    void TearDown() override {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void send() { ASSERT_EQ(::write(fds[1], "x", 1), 1); }
    // One pending call; false when none is there.
    bool receive() {
        char byte = 0;
        return ::read(fds[0], &byte, 1) == 1;
    }
    // A bus on the pipe: readable when a byte is there, no time-out unless asked.
    BusSource pipe_bus(std::function<bool()> process) {
        return {.fd = fds[0],
                .events = [] { return POLLIN; },
                .timeout_usec = [this] { return deadline; },
                .process = std::move(process)};
    }
    // The main loop's event processing, for a bounded number of rounds until `done`.
    static void run_main_loop_until(const std::function<bool()>& done) {
        for (int round = 0; round < 1000 && !done(); ++round) QCoreApplication::processEvents();
    }
    int fds[2] = {-1, -1};
    uint64_t deadline = UINT64_MAX;
};

TEST_F(TrayBusWatchTest, ThePumpNeverDispatches) {
    int calls = 0;
    int depth = 0;
    int deepest = 0;
    BusWatch* watch_ptr = nullptr;
    BusWatch watch(pipe_bus([&] {
        if (!receive()) return true;
        ++calls;
        deepest = std::max(deepest, ++depth);
        if (calls == 1) {
            send();  // a second call arrives while the first one waits for its printer
            watch_ptr->pump_events();
            watch_ptr->pump_events();
        }
        --depth;
        return true;
    }));
    watch_ptr = &watch;
    watch.dispatch();  // at start nothing is pending; from now on the main loop watches
    EXPECT_EQ(calls, 0);
    send();

    run_main_loop_until([&] { return calls == 2; });
    EXPECT_EQ(calls, 2);  // the second call after the first, from the main loop
    EXPECT_EQ(deepest, 1);

    send();
    watch.pump_events();
    EXPECT_EQ(calls, 2);
    run_main_loop_until([&] { return calls == 3; });
    EXPECT_EQ(calls, 3);
}

TEST_F(TrayBusWatchTest, TheTimeOutOfTheBusDispatchesToo) {
    int calls = 0;
    BusWatch watch(pipe_bus([&] {
        if (++calls == 2) deadline = UINT64_MAX;
        return true;
    }));
    deadline = 1;  // passed long ago: the bus wants to be processed at once
    watch.dispatch();
    run_main_loop_until([&] { return calls == 2; });
    EXPECT_EQ(calls, 2);
    for (int round = 0; round < 20; ++round) QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2);  // no time-out, nothing readable
}

TEST_F(TrayBusWatchTest, TheLoopEndsWhenTheServerDoes) {
    BusWatch watch(pipe_bus([&] { return !receive(); }));
    watch.dispatch();
    QTimer guard;  // a fault fails the test instead of hanging it
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    send();
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

}  // namespace
}  // namespace korvel::automation::testing
