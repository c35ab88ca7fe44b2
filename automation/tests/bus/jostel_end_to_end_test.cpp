// The Jostel class served by sorvik beside Harvin: a receipt from a client in this process through
// D-Bus and sorvik to the Jostel simulator.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using JostelEndToEnd = ClassWorldTest<kJostel>;

TEST_F(JostelEndToEnd, ClientPrintsAReceiptOnTheJostelPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = connect();
        ASSERT_TRUE(printer);
        print_receipt(*printer, {.item = u"Хляб", .tax_group = u"Б", .price = u"1.20", .serial = u"JS004512"});
    }

    // The sale reached the Jostel printer in code page 1251.
    EXPECT_TRUE(printer_received(49, u"Хляб"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
