// An OPOS application's road to the printer: the control object loads libmarlune.so, whose
// adapter drives sorvik over the session bus, whose driver talks to the printer simulator.
#include "opos_world.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune::test {
namespace {

std::string cp1251(std::u16string_view text) { return rtl::wide_to_ansi(text, 1251); }

using EndToEnd = OposWorld;

TEST_F(EndToEnd, FiscalReceiptAndDailyReport) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
    EXPECT_EQ(printer.number("AmountDecimalPlaces"), 2) << "read from the printer's tax settings";
    simulator.clear_requests();

    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    // One loaf at 1.20 in group А, the price given as the line's amount.
    EXPECT_EQ(print_item(printer, u"Хляб", 12000, 1000, 1, 0, u""), OPOS_SUCCESS);
    // Two bottles at 0.80 in group Б, the price given per unit.
    EXPECT_EQ(print_item(printer, u"Мляко", 16000, 2000, 2, 8000, u"бр"), OPOS_SUCCESS);
    VARIANT total[] = {money(28000), money(50000), VARIANT(u"P")};
    EXPECT_EQ(printer.call("PrintRecTotal", total), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT_ENDING);
    EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kDeviceKey, "DayOpened"), 1u);

    struct Expected {
        uint8_t cmd;
        std::string data;
    };
    const Expected receipt[] = {
        {48, "1,0000,7"},  // operator, password and till of the device key
        {49, cp1251(u"Хляб") + "\t" + cp1251(u"А") + "1.20*1.000#"},
        {49, cp1251(u"Мляко") + "\t" + cp1251(u"Б") + "0.80*2.000#" + cp1251(u"бр")},
        {53, "\tP+5.00"},
        {56, ""},
    };
    const std::vector<testing::Request> seen = simulator.requests();
    ASSERT_EQ(seen.size(), std::size(receipt));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].valid) << i;
        EXPECT_EQ(seen[i].cmd, receipt[i].cmd) << i;
        EXPECT_EQ(seen[i].data, receipt[i].data) << i;
    }

    EXPECT_EQ(printer.call("PrintZReport"), OPOS_SUCCESS);
    const auto reports = requests_of(69);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].data, "0") << "the daily closure with clearing";
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kDeviceKey, "DayOpened"), 0u);

    EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS);
    ASSERT_EQ(requests_of(69).size(), 2u);
    EXPECT_EQ(requests_of(69)[1].data, "2");
}

TEST_F(EndToEnd, CloseReleasesTheServerAndThePort) { expect_close_releases_the_server_and_the_port(); }

TEST_F(EndToEnd, APrinterThatIsGoneIsOffline) { expect_a_printer_that_is_gone_is_offline(); }

TEST_F(EndToEnd, AServerThatIsGoneIsOffline) { expect_a_server_that_is_gone_is_offline(); }

}  // namespace
}  // namespace korvel::marlune::test
