// The Tessaro class served by sorvik beside Harvin: a receipt from a client in this process
// through D-Bus and sorvik to the Tessaro simulator.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using TessaroEndToEnd = ClassWorldTest<kTessaro>;

TEST_F(TessaroEndToEnd, ClientPrintsAReceiptOnTheTessaroUnit) {
    expect_receipt_session({.item = u"Хляб", .tax_group = u"Б", .price = u"1.20", .serial = u"TS123456",
                            .diagnostic_outputs = 7, .serial_output = 5},
                           u"Хляб", [this](com::IDispatch& printer) {
                               EXPECT_EQ(call(printer, u"CMD_119_0_0", {}, 1), 0);
                               EXPECT_EQ(texts[0], u"312");  // DocNum
                           });
}

}  // namespace
}  // namespace korvel::automation::test
