// The KalmetD class served by sorvik: a receipt from a client in this process through D-Bus and
// sorvik to the KalmetD simulator.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using KalmetDEndToEnd = ClassWorldTest<kKalmetD>;

constexpr Receipt kReceipt{.item = u"Хляб", .tax_group = u"Б", .price = u"1.20", .serial = u"KD001804",
                           .subtotal = u"6.60", .to_print = u"1", .to_display = u"0", .paid = u"10.00",
                           .all_receipt = u"5121", .change = u"3.40"};

TEST_F(KalmetDEndToEnd, ClientPrintsAReceiptOnTheKalmetDPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = connect();
        ASSERT_TRUE(printer);
        print_receipt(
            *printer, kReceipt,
            [&] { EXPECT_EQ(call(*printer, u"CMD_49_9_1", {u"Сирене", u"1200", u"5.40"}), 0); },
            [&] { EXPECT_EQ(texts[2], u"1.20"); });  // TaxB
    }

    // The department sale reached the KalmetD printer in code page 1251, and nothing reached the
    // Harvin one.
    EXPECT_TRUE(printer_received(49, u"Сирене\t1200\t5.40"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
