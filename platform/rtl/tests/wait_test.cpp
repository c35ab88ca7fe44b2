#include "platform/rtl/wait.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/rtl/clock.h"
#include "platform/rtl/stop.h"

namespace korvel::rtl {
namespace {

// A pipe whose read end nobody writes to: a wait for it to become readable only ends by itself.
class SilentPipe : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::pipe(fds_), 0); }
    void TearDown() override {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    WaitEnd wait(int64_t timeout_us, const WaitLimit& limit = std::nullopt) {
        short revents = 0;
        return wait_fd(fds_[0], POLLIN, timeout_us, limit, revents);
    }
    int fds_[2] = {-1, -1};
};

TEST_F(SilentPipe, StopRequestEndsAWaitWithoutATimeout) {
    StopFlag flag;
    const ScopedStopFlag installed(flag);
    std::thread([&] { flag.request(); }).join();
    EXPECT_EQ(wait(-1), WaitEnd::Stopped);
    // A zero time-out is no wait: it still looks.
    EXPECT_EQ(wait(0), WaitEnd::TimedOut);
    ASSERT_EQ(::write(fds_[1], "x", 1), 1);
    EXPECT_EQ(wait(0), WaitEnd::Ready);
}

TEST_F(SilentPipe, StopRaisedByAnotherThreadDuringTheWait) {
    StopFlag flag;
    const ScopedStopFlag installed(flag);
    std::thread raiser([&] { flag.request(); });
    EXPECT_EQ(wait(-1), WaitEnd::Stopped);
    raiser.join();
}

TEST_F(SilentPipe, LimitOnTheVirtualClockEndsAWaitWithoutATimeout) {
    ScopedVirtualClock clock;
    const WaitLimit limit = limit_after(120000);
    std::thread mover([&] { clock->advance(120000); });
    EXPECT_EQ(wait(-1, limit), WaitEnd::TimedOut);
    mover.join();
    EXPECT_TRUE(limit_passed(limit));
}

TEST_F(SilentPipe, PassedLimitStillTakesWhatIsReady) {
    ScopedVirtualClock clock;
    const WaitLimit limit = limit_after(0);
    EXPECT_EQ(wait(-1, limit), WaitEnd::TimedOut);
    ASSERT_EQ(::write(fds_[1], "x", 1), 1);
    EXPECT_EQ(wait(-1, limit), WaitEnd::Ready);
}

TEST_F(SilentPipe, TimeoutRunsItsFullLength) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(wait(120 * 1000), WaitEnd::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
}

TEST(StoppableSleep, SleepsOnTheClockInUseUnlessStopped) {
    ScopedVirtualClock clock;
    const uint64_t start = clock->now_ms();
    EXPECT_TRUE(sleep_unless_stopped(1000));
    EXPECT_EQ(clock->now_ms() - start, 1000u);
    StopFlag flag;
    const ScopedStopFlag installed(flag);
    flag.request();
    EXPECT_FALSE(sleep_unless_stopped(1000));
    EXPECT_FALSE(sleep_unless_stopped(0));
    EXPECT_EQ(clock->now_ms() - start, 1000u);
}

}  // namespace
}  // namespace korvel::rtl
