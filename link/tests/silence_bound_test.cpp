// The byte wait's bound for a printer that sends nothing at all (TConnector::silent_after_ms):
// a silent printer is lost after it on every attempt, while busy bytes keep an answer's wait
// going up to EXIT_BYTIMEVAR, as without the bound.
#include <gtest/gtest.h>

#include "link/u_FP_BASE.h"
#include "link_fixture.h"
#include "platform/rtl/clock.h"

namespace korvel::link::test {
namespace {

using testing::Reply;

constexpr uint32_t kSilentAfterMs = 3200;

class SilenceBoundTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override { ASSERT_TRUE(p.open()); }
    SimulatorLink p{GetParam()};
    std::string answer;
};

INSTANTIATE_TEST_SUITE_P(Transports, SilenceBoundTest, ::testing::Values(Transport::Pty, Transport::Tcp),
                         transport_name);

TEST_P(SilenceBoundTest, APrinterThatSendsNothingIsLostAfterTheBoundOnEveryAttempt) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.link().set_FIRST_COMMAND(false);
    p.link().silent_after_ms = kSilentAfterMs;
    p.hold_waits_for_requests();
    p.sim.push(Reply::silence());
    p.sim.push(Reply::silence());
    const uint64_t start = clock->now_ms();
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_EQ(p.link().TIMEOUT_ERROR, -10525);
    const uint64_t waited = clock->now_ms() - start;
    EXPECT_GE(waited, 2 * kSilentAfterMs);
    EXPECT_LT(waited, 3 * kSilentAfterMs) << "two attempts of the bound, not of EXIT_BYTIMEVAR";
    ASSERT_TRUE(p.sim.wait_for_requests(2, kEventBoundMs));
    EXPECT_EQ(p.requests().size(), 2u);
}

TEST_P(SilenceBoundTest, WithoutTheBoundASilentPrinterIsWaitedForTheWholeByteWait) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.link().set_FIRST_COMMAND(false);
    p.link().set_REPEAT_COUNT(1);
    p.sim.push(Reply::silence());
    const uint64_t start = clock->now_ms();
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_GE(clock->now_ms() - start, 120000u);
}

// A printer that sends a busy byte every 100 ms while it works.
class BusyPrinter {
public:
    BusyPrinter(rtl::VirtualClock& clock, TConnector& link, uint64_t busy_ms, std::vector<uint8_t> answer)
        : clock_(clock), until_(clock.now_ms() + busy_ms), answer_(std::move(answer)) {
        link.test_byte_source = [this]() -> std::optional<uint8_t> {
            if (clock_.now_ms() < until_) {
                clock_.advance(100);
                return 0x16;
            }
            if (next_ < answer_.size()) return answer_[next_++];
            return std::nullopt;
        };
    }

private:
    rtl::VirtualClock& clock_;
    const uint64_t until_;
    const std::vector<uint8_t> answer_;
    size_t next_ = 0;
};

// A driver whose link has the silence bound, reading the answer to the status command.
class BusyBytesTest : public ::testing::Test {
protected:
    BusyBytesTest() {
        link.silent_after_ms = kSilentAfterMs;
        driver.FSeqNumber = 0x21;
    }
    rtl::ScopedVirtualClock clock;
    TestDriver driver{1, 9600};
    TConnector& link = *driver.SERIAL_CONNECTION;
};

TEST_F(BusyBytesTest, KeepTheWaitGoingPastTheSilenceBound) {
    const BusyPrinter printer(*clock, link, 10 * kSilentAfterMs,
                              testing::answer_frame(0x20, 0x4A, "A", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
    EXPECT_TRUE(driver.ReadAnswer(0x4A));
}

TEST_F(BusyBytesTest, WithoutEndFailAtTheFrameStartBoundAsWithoutTheSilenceBound) {
    const uint64_t start = clock->now_ms();
    const BusyPrinter printer(*clock, link, UINT32_MAX, {});
    EXPECT_FALSE(driver.ReadAnswer(0x4A));
    EXPECT_EQ(link.TIMEOUT_ERROR, 0) << "the bytes kept coming";
    EXPECT_GE(clock->now_ms() - start, 120000u);
    EXPECT_LT(clock->now_ms() - start, 121000u);
}

}  // namespace
}  // namespace korvel::link::test
