// A day of the Tanzania printer that the simulator plays in its own answer form: connection
// data, a fiscal receipt, the day's data and the reports, each checked by the driver's output
// rules.
#include "tanzania_fixture.h"

namespace korvel::pelmora::tests {
namespace {

using TanzaniaDay = TanzaniaTest;

TEST_F(TanzaniaDay, AReceiptAndTheDayPassTheOutputRules) {
    // One array serves all the calls, so each check must follow its call before the next one
    // overwrites it.
    std::string s[11];
    EXPECT_EQ(driver->CMD_90_0_0(s[0], s[1], s[2], s[3], s[4]), 0);
    EXPECT_EQ(s[1], "1.02 10Jan24") << "firmware revision and date in one field";
    EXPECT_EQ(driver->CMD_83_0_1(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]), 0);
    EXPECT_EQ(s[2], "111111");
    EXPECT_EQ(s[3], "18.00");

    EXPECT_EQ(driver->CMD_48_0_0("1", "0000", "1", s[0], s[1]), 0);
    EXPECT_EQ(driver->CMD_49_0_11("Bread", "A", "2.40", "3", "pcs"), 0);
    EXPECT_EQ(driver->CMD_49_0_3("Milk", "B", "1.00", "2", "l", "-0.50"), 0);
    EXPECT_EQ(driver->CMD_51_0_0("1", "1", s[0], s[1], s[2], s[3], s[4], s[5], s[6]), 0);
    // Bread is 2.40 x 3 = 7.20 and milk 1.00 x 2 - 0.50 = 1.50, together 8.70.
    EXPECT_EQ(s[0], "8.70");
    EXPECT_EQ(driver->CMD_76_0_0("T", s[0], s[1], s[2], s[3]), 0);
    EXPECT_EQ(s[0], "1");
    EXPECT_EQ(driver->CMD_53_0_0("P", "10.00", s[0], s[1]), 0);
    EXPECT_EQ(s[0], "R");
    // The change: 10.00 paid less 8.70.
    EXPECT_EQ(s[1], "1.30");
    EXPECT_EQ(driver->CMD_56_0_0(s[0], s[1]), 0);

    EXPECT_EQ(driver->CMD_65_0_0("0", s[0], s[1], s[2], s[3], s[4], s[5]), 0);
    // The bread alone, sold under "A"; the milk went under "B".
    EXPECT_EQ(s[0], "7.20");
    EXPECT_EQ(driver->CMD_110_0(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]), 0);
    // The receipt's total without the change, not the 10.00 handed over.
    EXPECT_EQ(s[0], "8.70") << "paid in cash";
    EXPECT_EQ(driver->CMD_62_0_0(s[0]), 0);
    EXPECT_EQ(driver->CMD_69_0_0("2", "", "", s[0], s[1], s[2], s[3], s[4], s[5], s[6]), 0);
    EXPECT_EQ(driver->CMD_69_0_0("0", "", "", s[0], s[1], s[2], s[3], s[4], s[5], s[6]), 0);
    // Comes from the second of the two calls, which overwrote the outputs of the first.
    EXPECT_EQ(s[0], "22");
    EXPECT_EQ(driver->CMD_120_0(s[0], s[1], s[2], s[3], s[4], s[5]), 0);

    // The simulator must have found every frame well formed, including those of the status
    // commands.
    for (const Request& r : sim.requests()) EXPECT_TRUE(r.valid);
    EXPECT_EQ(sim.requests().size(), 2 * commands().size()) << "the status command before every command";
}

TEST_F(TanzaniaDay, ACommandThePrinterDoesNotKnowIsRefused) {
    EXPECT_EQ(call("CMD_41_0_1", {}), 0);
    std::string answer, input;
    // No handler is scripted for 34, so the simulator itself refuses it. The raw command reports
    // only false, and the reason is read from the status bits it leaves.
    EXPECT_FALSE(driver->CUSTOM_CMD(34, input, answer));
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 1)) << "invalid command";
}

}  // namespace
}  // namespace korvel::pelmora::tests
