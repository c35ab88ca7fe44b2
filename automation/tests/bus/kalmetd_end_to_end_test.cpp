// The KalmetD class served by sorvik: a receipt from a client in this process through D-Bus and
// sorvik to the KalmetD simulator.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using KalmetDEndToEnd = ClassWorldTest<kKalmetD>;

TEST_F(KalmetDEndToEnd, ClientPrintsAReceiptOnTheKalmetDPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = connect();
        ASSERT_TRUE(printer);
        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(texts[0], u"5121");   // AllReceipt
        EXPECT_EQ(call(*printer, u"CMD_49_9_1", {u"Сирене", u"1200", u"5.40"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Хляб", u"Б", u"1.20"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"1", u"0"}, 9), 0);
        EXPECT_EQ(texts[0], u"6.60");   // SubTotal
        EXPECT_EQ(texts[2], u"1.20");   // TaxB
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"10.00"}, 2), 0);
        EXPECT_EQ(texts[0], u"R");      // PaidCode: the change follows
        EXPECT_EQ(texts[1], u"3.40");
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"KD001804");   // Serial
    }

    // The department sale reached the KalmetD printer in code page 1251, and nothing reached the
    // Harvin one.
    EXPECT_TRUE(printer_received(49, u"Сирене\t1200\t5.40"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
