// A fiscal receipt printed against the simulator's default printer, as the demo prints it.
#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

// Runs one receipt through opening, two sales, subtotal, payment and closing, in the order the
// simulator needs to keep its running totals. The opening is asserted because the later steps
// depend on an open receipt.
TEST_F(HarvinTest, FiscalReceiptWithTwoSalesSubtotalAndPayment) {
    link().WITH_INPCHECK = true;
    std::string all, fiscal;
    ASSERT_EQ(driver->CMD_48_0_0("1", "0000", "1", all, fiscal), 0) << driver->GET_LASTERROR(1);
    EXPECT_FALSE(all.empty());
    EXPECT_EQ(driver->CMD_49_6_1("Bread", "A", "1.20"), 0);
    EXPECT_EQ(driver->CMD_49_2_1("Milk", "B", "0.80", "2"), 0);
    std::string subtotal, tax[8];
    EXPECT_EQ(driver->CMD_51_0_0("1", "0", subtotal, tax[0], tax[1], tax[2], tax[3], tax[4], tax[5], tax[6], tax[7]),
              0);
    // Bread adds 1.20 under A and Milk 2 * 0.80 = 1.60 under B, which makes 2.80.
    EXPECT_EQ(subtotal, "2.80");
    EXPECT_EQ(tax[0], "1.20");
    EXPECT_EQ(tax[1], "1.60");
    std::string paid_code, amount_out;
    EXPECT_EQ(driver->CMD_53_0_1("P", "5.00", paid_code, amount_out), 0);
    EXPECT_EQ(paid_code, "R");
    // Change from the payment: 5.00 - 2.80 = 2.20.
    EXPECT_EQ(amount_out, "2.20");
    std::string all_after, fiscal_after;
    EXPECT_EQ(driver->CMD_56_0_0(all_after, fiscal_after), 0);
    EXPECT_EQ(fiscal_after, fiscal);

    // Six calls give seven requests, since status command 74 precedes the opening.
    std::vector<int> codes;
    for (const auto& r : sim.requests()) codes.push_back(r.cmd);
    EXPECT_EQ(codes, (std::vector<int>{74, 48, 49, 49, 51, 53, 56}));
}

}  // namespace
}  // namespace korvel::harvin::test
