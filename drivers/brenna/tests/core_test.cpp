// The Brenna driver core beside the family's cases: a table of status texts for each driver, and
// an answer without any bit set.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

// A second driver has a table of its own: the bits of one answer stay with its driver.
TEST_F(BrennaTest, EachDriverHasItsOwnTable) {
    const TBrenna_BGR_KL other(kComPort + 1, 9600);
    sim.push_for(45, Reply::answer("", with_bits({{0, 3}})));
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 3));
    EXPECT_FALSE(other.ERROR_SWITCHES[3].SW_VAL);
    EXPECT_EQ(other.ERROR_SWITCHES[8 * 2 + 6].ERR_MEN, "Not used.");
}

TEST_F(BrennaTest, NoErrorBitAndNoTextsAfterAnAnswerWithoutErrorBits) {
    sim.push_for(45, Reply::answer("", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    sim.push_for(45, Reply::answer("", {0x48, 0x80, 0x80, 0xFF, 0x80, 0x80}));   // 0.3, 0.6, the switches
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 3));
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 6));
    EXPECT_TRUE(driver->GET_BIT_STATE(3, 6));
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 5));
    EXPECT_EQ(driver->GET_LASTERROR(1), "Unknown error.");
}

}  // namespace
}  // namespace korvel::brenna::test
