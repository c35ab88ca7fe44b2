// The Kalmet class served by sorvik: a receipt from a client in this process through D-Bus and
// sorvik to the Kalmet simulator, with the member at the end of the method table and the member of
// command 103, whose input stands among its outputs.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

using KalmetEndToEnd = ClassWorldTest<kKalmet>;

constexpr Receipt kReceipt{.item = u"Хляб", .tax_group = u"Б", .price = u"1.20", .serial = u"KL001234",
                           .subtotal = u"8.00", .to_print = u"1", .to_display = u"1", .paid = u"10.00",
                           .all_receipt = u"513", .change = u"2.00"};

TEST_F(KalmetEndToEnd, ClientPrintsAReceiptOnTheKalmetPrinter) {
    {
        com::ComPtr<com::IDispatch> printer = connect();
        ASSERT_TRUE(printer);

        // CMD_103_0_0 after the subtotal: nine outputs, the input Inv, the last output.
        std::vector<BSTR> receipt(10);
        print_receipt(
            *printer, kReceipt,
            [&] { EXPECT_EQ(call(*printer, u"CMD_49_0_2", {u"Сирене", u"Б", u"6.80", u"1", u"0"}), 0); },
            [&] {
                std::vector<VARIANT> args;
                for (size_t i = 0; i < 9; ++i) args.push_back(VARIANT::by_ref(&receipt[i]));
                args.push_back(VARIANT(u"0"));
                args.push_back(VARIANT::by_ref(&receipt[9]));
                EXPECT_EQ(call_with(*printer, u"CMD_103_0_0", std::move(args)), 0);
                // Can be voided, the sums of groups A to H, no invoice number.
                EXPECT_EQ(receipt, (std::vector<BSTR>{u"1", u"0.00", u"8.00", u"0.00", u"0.00", u"0.00", u"0.00",
                                                      u"0.00", u"0.00", u"0"}));
            });
        VARIANT text;
        com::ErrorInfo error;
        std::vector<VARIANT> bit{VARIANT(2), VARIANT(0)};
        ASSERT_EQ(com::invoke_by_name(*printer, u"GET_STATUS_DESCRIPTION", bit, &text, &error), com::S_OK);
        EXPECT_EQ(text.bstr(), u"# Свършила е хартията.");
    }

    // The sales and the current receipt's input reached the Kalmet printer in code page 1251, and
    // nothing reached the Harvin one.
    bool sale_seen = false, receipt_seen = false;
    for (const auto& r : model_printer.requests()) {
        sale_seen |= r.cmd == 49 && r.data == "\n" + rtl::wide_to_ansi(u"Сирене\tБ6.80*1,0", 1251);
        receipt_seen |= r.cmd == 103 && r.data == "0";
    }
    EXPECT_TRUE(sale_seen);
    EXPECT_TRUE(receipt_seen);
    expect_harvin_untouched_and_server_gone();
}

}  // namespace
}  // namespace korvel::automation::test
