// The Lisket class served by sorvik: a receipt from a client in this process through D-Bus and
// sorvik to the Lisket simulator, with a member at an irregular DISPID on the way.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

class LisketEndToEnd : public ModelWorld {
protected:
    LisketEndToEnd() : ModelWorld(kLisket) {}
};

TEST_F(LisketEndToEnd, ClientPrintsAReceiptOnTheLisketPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = create_on_its_port();
        ASSERT_TRUE(printer);
        // INIT_Ex1 at DISPID 364, one past its place in the rule of 200 plus the position.
        invoke(*printer, 364, {com::VARIANT(port), com::VARIANT(115200)});

        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(texts[0], u"519");  // Allreceipt
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Сирене", u"Б", u"6.90"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"1", u"0"}, 9), 0);
        EXPECT_EQ(texts[0], u"6.90");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"10.00"}, 2), 0);
        EXPECT_EQ(texts[0], u"R");     // PaidCode: change is due
        EXPECT_EQ(texts[1], u"3.10");
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"LK001234");  // Serial
    }

    // The sale reached the Lisket printer in code page 1251.
    EXPECT_TRUE(printer_received(49, u"Сирене\tБ6.90"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
