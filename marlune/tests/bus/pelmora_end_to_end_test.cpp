// An OPOS application's road to the Tanzania printer, for both device names that lead there:
// the control object loads libmarlune.so, whose Tanzania adapter drives pelmora over the session
// bus, whose driver talks to the printer simulator in the Tanzania form.
#include <string>
#include <vector>

#include "opos_world.h"

namespace korvel::marlune::test {
namespace {

// Runs the same tests for each device name against pelmora and a simulated printer, and judges the
// calls by the results the application gets and, in some tests, by the requests the printer
// received. The fixture passes the server and the device name to DeviceWorld. A test that compares
// requests opens, claims and enables the printer first, then clears the simulator's log, so that
// commands() returns only what the calls under test sent. The later tests hand over to shared
// expect_ checks.
constexpr DeviceServer kPelmora{PELMORA_EXE, "com.korvel.Pelmora", "tanzania"};

class PelmoraEndToEnd : public DeviceWorld, public ::testing::WithParamInterface<const char*> {
protected:
    PelmoraEndToEnd() : DeviceWorld("marlune_pelmora_world", kPelmora) {}
    std::string device() const override { return GetParam(); }

    // The commands the printer received, without the status command that goes before each.
    std::vector<testing::Request> commands() const {
        std::vector<testing::Request> found;
        // Only a 74 without data is dropped; a 74 that carries data stays in the list and would
        // show up as an extra command.
        for (const auto& r : simulator.requests())
            if (!(r.cmd == 74 && r.data.empty())) found.push_back(r);
        return found;
    }
};

TEST_P(PelmoraEndToEnd, FiscalReceiptAndDailyReports) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
    EXPECT_EQ(printer.number("AmountDecimalPlaces"), 2) << "read from the printer's fiscal settings";
    // Forgets what opening, claiming and enabling sent, since the receipt below is compared by
    // exact count and position.
    simulator.clear_requests();

    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    // One loaf at 1.20 in group A, the price given as the line's amount.
    EXPECT_EQ(print_item(printer, u"Bread", 12000, 1000, 1, 0, u""), OPOS_SUCCESS);
    // Two bottles of juice at 0.80 in group B, the price given per unit.
    EXPECT_EQ(print_item(printer, u"Juice", 16000, 2000, 2, 8000, u"btl"), OPOS_SUCCESS);
    // The total is the sum of both lines, 12000 + 16000 = 28000. The 50000 paid covers it, so the
    // state moves on to the receipt's ending and returns to monitor only after EndFiscalReceipt.
    VARIANT total[] = {money(28000), money(50000), VARIANT(u"P")};
    EXPECT_EQ(printer.call("PrintRecTotal", total), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT_ENDING);
    EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);

    struct Expected {
        uint8_t cmd;
        std::string data;
    };
    // Amounts are in ten-thousandths and quantities in thousandths: 12000 becomes 1.20 and 2000
    // becomes 2.000. Juice carries its unit price 8000 as 0.80, not its amount 16000; VAT numbers
    // 1 and 2 become the letters A and B. The payment line shows the 5.00 paid, not the 2.80 due.
    const Expected receipt[] = {
        {48, "1,0000,7"},
        {49, "Bread\tA1.20*1.000#"},
        {49, "Juice\tB0.80*2.000#btl"},
        {53, "P+5.00"},
        {56, ""},
    };
    const std::vector<testing::Request> seen = commands();
    // Stops the test on a different count, because the loop indexes receipt by the position in
    // seen.
    ASSERT_EQ(seen.size(), std::size(receipt));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].valid) << i;
        EXPECT_EQ(seen[i].cmd, receipt[i].cmd) << i;
        EXPECT_EQ(seen[i].data, receipt[i].data) << i;
    }
    // Counts the unfiltered log: five commands and five status requests make ten.
    EXPECT_EQ(simulator.requests().size(), 2 * seen.size()) << "the status command before every command";

    simulator.clear_requests();
    EXPECT_EQ(printer.call("PrintZReport"), OPOS_SUCCESS);
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS);
    std::vector<std::string> reports;
    // Keeps only the report command, so other commands sent along with the reports do not matter;
    // the order of the two still does.
    for (const auto& r : commands())
        if (r.cmd == 69) reports.push_back(r.data);
    EXPECT_EQ(reports, (std::vector<std::string>{"0", "2"})) << "the closing report, then the one without closing";
}

TEST_P(PelmoraEndToEnd, TheCurrentTotalReadsThePrintersDecimalAmount) {
    constexpr int32_t FPTR_GD_CURRENT_TOTAL = 1;
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    EXPECT_EQ(print_item(printer, u"Bread", 59000, 1000, 1, 0, u""), OPOS_SUCCESS);
    // Leaves out the sale, so that the single command counted below belongs to GetData.
    simulator.clear_requests();

    com::BSTR data;
    int32_t optArgs = 0;
    // The call writes its answer through the references, so both variables must outlive it.
    VARIANT args[] = {VARIANT(FPTR_GD_CURRENT_TOTAL), VARIANT::by_ref(&optArgs), VARIANT::by_ref(&data)};
    EXPECT_EQ(printer.call("GetData", args), OPOS_SUCCESS);
    // Must hold before the first element is read below.
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].cmd, 76);
    EXPECT_EQ(data, u"59000") << "5.90 in ten-thousandths";
}

// The simulator's printer is fiscalised by default: the reset's status check passes.
TEST_P(PelmoraEndToEnd, ResetPrinterOnTheDefaultPrinter) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    EXPECT_EQ(printer.call("ResetPrinter"), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("ResultCodeExtended"), 0);
    EXPECT_EQ(printer.number("PrinterState"), 1) << "monitor";
}

TEST_P(PelmoraEndToEnd, GetDataAnswersEachItem) { expect_get_data_answers_each_item(21); }

TEST_P(PelmoraEndToEnd, AVoidedReceiptLeavesThePrinterIdle) { expect_a_voided_receipt_leaves_the_printer_idle(); }

TEST_P(PelmoraEndToEnd, CloseReleasesTheServerAndThePort) { expect_close_releases_the_server_and_the_port(); }

TEST_P(PelmoraEndToEnd, ASilentPrinterAnswersTheClaimAtItsTimeOutAndFreesThePort) {
    expect_a_silent_printer_answers_the_claim_at_its_time_out();
}

TEST_P(PelmoraEndToEnd, AStoppedServerEndsTheClaimAtItsTimeOut) {
    expect_a_stopped_server_ends_the_claim_at_its_time_out();
}

TEST_P(PelmoraEndToEnd, APrinterThatIsGoneIsOffline) { expect_a_printer_that_is_gone_is_offline(); }

TEST_P(PelmoraEndToEnd, AServerThatIsGoneAnswersNotClaimedFromTheFirstCall) { expect_a_server_that_is_gone_answers_not_claimed(); }

TEST_P(PelmoraEndToEnd, AStoppedServerAnswersInTimeWithItsReason) {
    expect_a_stopped_server_answers_in_time_with_its_reason();
}

TEST_P(PelmoraEndToEnd, AConnectionThePrinterClosedWhileIdleIsConnectedAgain) {
    expect_a_connection_the_printer_closed_while_idle_is_connected_again();
}

// The device name becomes the suffix of each test's name, so a new value may hold only letters,
// digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(DeviceNames, PelmoraEndToEnd, ::testing::Values("KorvelHarvin_TZA", "KorvelHarvin_ZWE"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace korvel::marlune::test
