// The Lisket class served by sorvik: a receipt from a client in this process through D-Bus and
// sorvik to the Lisket simulator, with a member at an irregular DISPID on the way.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using LisketEndToEnd = ClassWorldTest<kLisket>;

constexpr Receipt kReceipt{.item = u"Сирене", .tax_group = u"Б", .price = u"6.90", .serial = u"LK001234",
                           .to_print = u"1", .to_display = u"0", .paid = u"10.00", .all_receipt = u"519",
                           .change = u"3.10"};

TEST_F(LisketEndToEnd, ClientPrintsAReceiptOnTheLisketPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = create_on_its_port();
        ASSERT_TRUE(printer);
        // INIT_Ex1 at DISPID 364, one past its place in the rule of 200 plus the position.
        invoke(*printer, 364, {com::VARIANT(port), com::VARIANT(115200)});

        print_receipt(*printer, kReceipt);
    }

    // The sale reached the Lisket printer in code page 1251.
    EXPECT_TRUE(printer_received(49, u"Сирене\tБ6.90"));
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
