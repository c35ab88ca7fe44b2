// The Tessaro class served by sorvik beside Harvin: a receipt from a client in this process
// through D-Bus and sorvik to the Tessaro simulator.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using TessaroEndToEnd = ClassWorldTest<kTessaro>;

TEST_F(TessaroEndToEnd, ClientPrintsAReceiptOnTheTessaroUnit) {
    {
        com::ComPtr<com::IDispatch> printer = connect();
        ASSERT_TRUE(printer);
        print_receipt(*printer, {.item = u"Хляб", .tax_group = u"Б", .price = u"1.20", .serial = u"TS123456",
                                 .diagnostic_outputs = 7, .serial_output = 5});
        EXPECT_EQ(call(*printer, u"CMD_119_0_0", {}, 1), 0);
        EXPECT_EQ(texts[0], u"312");  // DocNum
    }

    // The sale reached the Tessaro unit in code page 1251.
    EXPECT_TRUE(printer_received(49, u"Хляб"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
