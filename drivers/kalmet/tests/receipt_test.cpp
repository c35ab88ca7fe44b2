// Opening a fiscal receipt when the link's byte wait runs out.
#include "platform/rtl/clock.h"
#include "platform/serial/serial_port.h"
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

// A byte wait that runs out ends the opening as -5, like any failed exchange: the link's time-out
// code is not reported.
TEST_F(KalmetTest, AnOpeningWhoseByteWaitRunsOutGivesMinusFive) {
    driver->CMD_33_0_0();
    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "0000", "1", all, fiscal), -5);
    EXPECT_EQ(driver->LastErrorCode(), -5);
}

}  // namespace
}  // namespace korvel::kalmet::test
