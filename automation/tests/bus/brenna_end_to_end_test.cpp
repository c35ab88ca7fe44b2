// The Brenna class served by sorvik: created by its CLSID and by its ProgID, and a receipt from a
// client in this process through D-Bus and sorvik to the Brenna simulator, with members reached
// at the irregular DISPIDs of the interface.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

class BrennaEndToEnd : public ClassWorldTest<kBrenna> {
protected:
    void SetUp() override {
        ModelWorld::SetUp();
        map_its_port();
    }
};

constexpr Receipt kReceipt{.item = u"Кашкавал", .tax_group = u"Б", .price = u"12.40", .serial = u"BR005071",
                           .to_print = u"1", .to_display = u"0", .paid = u"20.00", .all_receipt = u"732",
                           .change = u"7.60"};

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
        print_receipt(*printer, kReceipt);
        BSTR rot_rec;
        EXPECT_EQ(invoke(*printer, 367, {VARIANT::by_ref(&rot_rec)}).i4(), 0);   // CMD_124_0_0
        EXPECT_EQ(rot_rec, u"0");
        EXPECT_EQ(invoke(*printer, 364, {VARIANT(1)}).bstr(), u"Unknown error.");   // GET_LASTERROR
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
