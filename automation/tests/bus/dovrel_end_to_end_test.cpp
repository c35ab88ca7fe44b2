// The Dovrel class served by sorvik: a receipt from a client in this process through D-Bus and
// sorvik to the Dovrel simulator, with members called by DISPID on the way.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using com::VARIANT;

using DovrelEndToEnd = ClassWorldTest<kDovrel>;

TEST_F(DovrelEndToEnd, ClientPrintsAReceiptOnTheDovrelPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = create_on_its_port();
        ASSERT_TRUE(printer);
        invoke(*printer, 352, {VARIANT(port), VARIANT(115200)});   // INIT_Ex1

        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(texts[0], u"343");  // AllReceipt
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Баница", u"Б", u"2.20"}), 0);
        // CMD_49_9_3 at DISPID 379, past the built-in members.
        EXPECT_EQ(invoke(*printer, 379, {VARIANT(u"1"), VARIANT(u"1.30")}).i4(), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"1", u"0"}, 9), 0);
        EXPECT_EQ(texts[0], u"3.50");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"5.00"}, 2), 0);
        EXPECT_EQ(texts[0], u"R");     // PaidCode: change is due
        EXPECT_EQ(texts[1], u"1.50");
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"DV000731");  // Serial
        // GET_STATUS_DESCRIPTION at DISPID 353 reads the driver's table.
        EXPECT_EQ(invoke(*printer, 353, {VARIANT(0), VARIANT(7)}).bstr(), u"Резервиран – винаги е 1.");
    }

    // The sale reached the Dovrel printer in code page 1251.
    EXPECT_TRUE(printer_received_exactly(49, u"Баница\tБ2.20"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
