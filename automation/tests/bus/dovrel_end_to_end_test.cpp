// The Dovrel class served by sorvik: a receipt from a client in this process through D-Bus and
// sorvik to the Dovrel simulator, with members called by DISPID on the way.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using com::VARIANT;

using DovrelEndToEnd = ClassWorldTest<kDovrel>;

constexpr Receipt kReceipt{.item = u"Баница", .tax_group = u"Б", .price = u"2.20", .serial = u"DV000731",
                           .subtotal = u"3.50", .to_print = u"1", .to_display = u"0", .paid = u"5.00",
                           .all_receipt = u"343", .change = u"1.50"};

TEST_F(DovrelEndToEnd, ClientPrintsAReceiptOnTheDovrelPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = create_on_its_port();
        ASSERT_TRUE(printer);
        invoke(*printer, 352, {VARIANT(port), VARIANT(115200)});   // INIT_Ex1

        // CMD_49_9_3 at DISPID 379, past the built-in members.
        print_receipt(*printer, kReceipt,
                      [&] { EXPECT_EQ(invoke(*printer, 379, {VARIANT(u"1"), VARIANT(u"1.30")}).i4(), 0); });
        // GET_STATUS_DESCRIPTION at DISPID 353 reads the driver's table.
        EXPECT_EQ(invoke(*printer, 353, {VARIANT(0), VARIANT(7)}).bstr(), u"Резервиран – винаги е 1.");
    }

    // The sale reached the Dovrel printer in code page 1251.
    EXPECT_TRUE(printer_received_exactly(49, u"Баница\tБ2.20"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
