// The Jostel class served by sorvik beside Harvin: its registration keys, and a receipt from a
// client in this process through D-Bus and sorvik to the Jostel simulator.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

class JostelEndToEnd : public ModelWorld {
protected:
    JostelEndToEnd() : ModelWorld("jostel", "Sorvik.CS_BGR_Jostel_KL", "{DF7DAB14-EADA-49BD-9EA5-D5CB9C8D6C61}", 2) {}
};

TEST_F(JostelEndToEnd, RegisteredBesideHarvin) { expect_registered(); }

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

    // The sale reached the Jostel printer in code page 1251, and nothing reached the Harvin one.
    EXPECT_TRUE(printer_received(49, u"Хляб"));
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

}  // namespace
}  // namespace korvel::automation::test
