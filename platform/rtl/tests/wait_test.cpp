/*
 * Tests the waits on a pipe that stays silent until a test writes to it, and the sleeps on a
 * virtual clock. Each case sets up one reason for a wait to end (data, time-out, limit, stop
 * request or hand-off) and checks which result comes back. Bytes written are not read again, so a
 * pipe once readable stays readable for the rest of its test. Helper threads are joined inside the
 * test, before the flag or clock they use goes away.
 */
#include "platform/rtl/wait.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/rtl/clock.h"
#include "platform/rtl/hand_off.h"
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
    // -1 until pipe() succeeds, so that TearDown() after a failed SetUp() closes no descriptor of
    // somebody else.
    int fds_[2] = {-1, -1};
};

TEST_F(SilentPipe, StopRequestEndsAWaitWithoutATimeout) {
    StopFlag flag;
    const ScopedStopFlag installed(flag);
    // Joined before the wait starts, so the flag is already up and the wait must see it before it
    // polls.
    std::thread([&] { flag.request(); }).join();
    EXPECT_EQ(wait(-1), WaitEnd::Stopped);
    // A zero time-out is no wait: it still looks.
    EXPECT_EQ(wait(0), WaitEnd::TimedOut);
    ASSERT_EQ(::write(fds_[1], "x", 1), 1);
    // The flag is still raised here: a zero time-out reports data in spite of it.
    EXPECT_EQ(wait(0), WaitEnd::Ready);
}

TEST_F(SilentPipe, StopRaisedByAnotherThreadDuringTheWait) {
    StopFlag flag;
    const ScopedStopFlag installed(flag);
    // The request may land before or during the wait; both orders must give Stopped, so the test
    // does not depend on timing.
    std::thread raiser([&] { flag.request(); });
    EXPECT_EQ(wait(-1), WaitEnd::Stopped);
    raiser.join();
}

TEST_F(SilentPipe, LimitOnTheVirtualClockEndsAWaitWithoutATimeout) {
    ScopedVirtualClock clock;
    const WaitLimit limit = limit_after(120000);
    // Two minutes pass on the virtual clock alone. The wait polls in slices of real time and looks
    // at the limit after each, so it notices the jump within a slice.
    std::thread mover([&] { clock->advance(120000); });
    EXPECT_EQ(wait(-1, limit), WaitEnd::TimedOut);
    mover.join();
    EXPECT_TRUE(limit_passed(limit));
}

TEST_F(SilentPipe, PassedLimitStillTakesWhatIsReady) {
    ScopedVirtualClock clock;
    // A limit of 0 ms has passed as soon as it is made.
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

// A lent thread hands off once, from its first wait that blocks, and the wait goes on: here the
// hand-off itself makes the pipe readable.
TEST_F(SilentPipe, ALentThreadHandsOffOnceFromTheFirstWaitThatBlocks) {
    int hand_offs = 0;
    const ScopedLend lend([&] {
        ++hand_offs;
        // The first short poll finds nothing, this write fills the pipe, and the next poll of the
        // same wait returns Ready.
        ASSERT_EQ(::write(fds_[1], "x", 1), 1);
    });
    EXPECT_TRUE(lent());
    EXPECT_EQ(wait(0), WaitEnd::TimedOut) << "a look is no wait";
    EXPECT_EQ(hand_offs, 0);
    EXPECT_EQ(wait(-1), WaitEnd::Ready);
    EXPECT_EQ(hand_offs, 1);
    EXPECT_TRUE(lend.handed_off());
    EXPECT_FALSE(lent());
    EXPECT_EQ(wait(-1), WaitEnd::Ready);
    EXPECT_EQ(hand_offs, 1);
}

TEST_F(SilentPipe, ALentWaitForWhatIsThereHandsNothingOff) {
    ASSERT_EQ(::write(fds_[1], "x", 1), 1);
    const ScopedLend lend([] { FAIL() << "handed off"; });
    EXPECT_EQ(wait(-1), WaitEnd::Ready);
    EXPECT_TRUE(lent());
}

TEST(StoppableSleep, ALentSleepHandsOffBeforeItSleeps) {
    ScopedVirtualClock clock;
    const uint64_t start = clock->now_ms();
    uint64_t handed_at = 0;
    // The 1 added keeps 0 free to mean that no hand-off ran; exactly 1 means it ran with the clock
    // still at its start.
    const ScopedLend lend([&] { handed_at = clock->now_ms() - start + 1; });
    EXPECT_TRUE(sleep_unless_stopped(0));
    EXPECT_EQ(handed_at, 0u) << "no sleep, no hand-off";
    EXPECT_TRUE(sleep_unless_stopped(100));
    EXPECT_EQ(handed_at, 1u) << "handed off before the clock moved";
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
    // The stop flag is looked at before the length, so even a sleep of 0 ms reports the stop.
    EXPECT_FALSE(sleep_unless_stopped(0));
    EXPECT_EQ(clock->now_ms() - start, 1000u);
}

}  // namespace
}  // namespace korvel::rtl
