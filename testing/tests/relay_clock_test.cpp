// The relay clock: no time passes while an answer is on its way or waits unread in the driver's
// terminal; once the line is settled, looks at the clock end a two-minute wait in a few dozen.
#include "testing/relay_clock.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>

#include "plain_client.h"
#include "testing/frame_codec.h"

namespace korvel::testing {
namespace {

constexpr uint8_t kStatus = 0x4A;
constexpr size_t kAnswerBytes = 17;
constexpr uint64_t kDriverWaitMs = 120'000;

class RelayClockTest : public ::testing::Test {
protected:
    int unread() const {
        int n = 0;
        ::ioctl(client_.fd(), FIONREAD, &n);
        return n;
    }

    // A driver's byte wait: polls its terminal in slices of real time until the clock says its
    // time is up; returns how many slices it took, or 0 when a byte came.
    int wait_like_a_driver(int slice_ms, int at_most) {
        const uint64_t start = clock_.now_ms();
        for (int slices = 1; slices <= at_most; ++slices) {
            pollfd p{client_.fd(), POLLIN, 0};
            if (::poll(&p, 1, slice_ms) > 0) return 0;
            if (clock_.now_ms() - start >= kDriverWaitMs) return slices;
        }
        return at_most + 1;
    }

    PrinterSimulator sim_;
    LineFaultRelay relay_;
    PlainClient client_ = PlainClient::open_pty(relay_.start_pty(sim_.start_pty()));
    RelayClock clock_{relay_, sim_};
};

TEST_F(RelayClockTest, AnAnswerWaitingUnreadLetsNoTimePass) {
    client_.send(request_frame(0x20, kStatus, ""));
    ASSERT_TRUE(relay_.wait_for(Direction::ToDriver, RelayEvent::Kind::Passed, kStatus, 1));
    for (int i = 0; i < 1000 && unread() < static_cast<int>(kAnswerBytes); ++i) ::poll(nullptr, 0, 1);
    ASSERT_EQ(unread(), static_cast<int>(kAnswerBytes));
    const uint64_t before = clock_.now_ms();
    EXPECT_EQ(clock_.now_ms(), before);
    EXPECT_EQ(client_.read(kAnswerBytes).size(), kAnswerBytes);
    // Settled now: time moves, a little at first.
    const uint64_t settled = clock_.now_ms();
    EXPECT_GT(settled, before);
    EXPECT_LT(settled - before, 100u);
}

TEST_F(RelayClockTest, ALostAnswersTwoMinuteWaitEndsInAFewDozenLooks) {
    relay_.lose(Direction::ToDriver, kStatus, 1);
    client_.send(request_frame(0x20, kStatus, ""));
    ASSERT_TRUE(relay_.wait_for(Direction::ToDriver, RelayEvent::Kind::Lost, kStatus, 1));
    const int slices = wait_like_a_driver(5, 1000);
    EXPECT_GT(slices, 0) << "a byte came although the answer was lost";
    EXPECT_LE(slices, 50);
}

}  // namespace
}  // namespace korvel::testing
