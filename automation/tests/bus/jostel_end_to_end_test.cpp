// The Jostel class served by sorvik beside Harvin: a receipt from a client in this process through
// D-Bus and sorvik to the Jostel simulator.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

class JostelEndToEnd : public ModelWorld {
protected:
    JostelEndToEnd() : ModelWorld(kJostel) {}
};

TEST_F(JostelEndToEnd, ClientPrintsAReceiptOnTheJostelPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = connect();
        ASSERT_TRUE(printer);
        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Хляб", u"Б", u"1.20"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"", u""}, 9), 0);
        EXPECT_EQ(texts[0], u"1.20");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u""}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"JS004512");  // Serial
    }

    // The sale reached the Jostel printer in code page 1251.
    EXPECT_TRUE(printer_received(49, u"Хляб"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
