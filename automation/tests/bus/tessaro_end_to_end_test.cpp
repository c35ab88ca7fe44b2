// The Tessaro class served by sorvik beside Harvin: a receipt from a client in this process
// through D-Bus and sorvik to the Tessaro simulator.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

class TessaroEndToEnd : public ModelWorld {
protected:
    TessaroEndToEnd() : ModelWorld(kTessaro) {}
};

TEST_F(TessaroEndToEnd, ClientPrintsAReceiptOnTheTessaroUnit) {
    {
        com::ComPtr<com::IDispatch> printer = connect();
        ASSERT_TRUE(printer);
        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Хляб", u"Б", u"1.20"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"", u""}, 9), 0);
        EXPECT_EQ(texts[0], u"1.20");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u""}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_119_0_0", {}, 1), 0);
        EXPECT_EQ(texts[0], u"312");  // DocNum
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 7), 0);
        EXPECT_EQ(texts[5], u"TS123456");  // Serial
    }

    // The sale reached the Tessaro unit in code page 1251.
    EXPECT_TRUE(printer_received(49, u"Хляб"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
