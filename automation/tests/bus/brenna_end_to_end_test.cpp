// The Brenna class served by sorvik: created by its CLSID and by its ProgID, and a receipt from a
// client in this process through D-Bus and sorvik to the Brenna simulator, with members reached
// at the irregular DISPIDs of the interface.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

class BrennaEndToEnd : public ModelWorld {
protected:
    BrennaEndToEnd() : ModelWorld(kBrenna) {}
    void SetUp() override {
        ModelWorld::SetUp();
        map_its_port();
    }
};

// By CLSID and by ProgID the client gets an object of the Brenna class: its own status text
// member answers with the text of the bit the Brenna printer does not use.
TEST_F(BrennaEndToEnd, CreatedByItsClsidAndByItsProgId) {
    for (const char* name : {clsid, prog_id}) {
        SCOPED_TRACE(name);
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(name, printer), com::S_OK);
        invoke(*printer, 361, {VARIANT(port), VARIANT(115200)});   // INIT_Ex1
        EXPECT_EQ(invoke(*printer, 362, {VARIANT(2), VARIANT(6)}).bstr(), u"Не се използува.");
    }
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

TEST_F(BrennaEndToEnd, ClientPrintsAReceiptOnTheBrennaPrinter) {
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object(prog_id, printer), com::S_OK);
        invoke(*printer, 361, {VARIANT(port), VARIANT(115200)});   // INIT_Ex1

        EXPECT_EQ(invoke(*printer, 207, {}).i4(), 0);   // CMD_41_0_1, at position 6
        EXPECT_EQ(call(*printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        EXPECT_EQ(texts[0], u"732");  // AllReceipt
        EXPECT_EQ(call(*printer, u"CMD_49_6_1", {u"Кашкавал", u"Б", u"12.40"}), 0);
        EXPECT_EQ(call(*printer, u"CMD_51_0_0", {u"1", u"0"}, 9), 0);
        EXPECT_EQ(texts[0], u"12.40");  // SubTotal
        EXPECT_EQ(call(*printer, u"CMD_53_0_1", {u"P", u"20.00"}, 2), 0);
        EXPECT_EQ(texts[0], u"R");      // PaidCode: change is due
        EXPECT_EQ(texts[1], u"7.60");
        EXPECT_EQ(call(*printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(*printer, u"CMD_90_0_0", {}, 8), 0);
        EXPECT_EQ(texts[6], u"BR005071");  // Serial
        BSTR rot_rec;
        EXPECT_EQ(invoke(*printer, 367, {VARIANT::by_ref(&rot_rec)}).i4(), -10524);   // CMD_124_0_0
        EXPECT_EQ(invoke(*printer, 364, {VARIANT(1)}).bstr(), u"Missing output parameter.");   // GET_LASTERROR
    }

    // The sale and the commands 41 and 124 reached the Brenna printer, and nothing reached the
    // Harvin one.
    EXPECT_TRUE(printer_received_exactly(49, u"Кашкавал\tБ12.40"));
    EXPECT_TRUE(printer_received_exactly(41, u""));
    EXPECT_TRUE(printer_received(124, u""));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
