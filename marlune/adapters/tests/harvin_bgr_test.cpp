// The Bulgarian adapter against the fake Sorvik class: its model for the tests both adapters
// share, and what only it does (its connection, invoices, reports, diagnostics).
#include <gtest/gtest.h>

#include "harvin_fixture.h"
#include "marlune/adapters/HarvinKL_BGR.h"

namespace korvel::testing {
namespace {

// The letters string holds one character for each of the 8 groups, and letter(group) reads it at
// group - 1, so group 1 gives U+0410. Both status cases concern byte 1: bit 6 or bit 5 alone makes
// checkStatus return 208. The receipt case sets that same bit 5 (0x20) together with 0x08 in byte
// 2 and expects result -1, kind 3 and state 77.
const HarvinModel kBulgarian{
    .server = "Sorvik",
    .create = &make_adapter<marlune::HarvinKL_BGR>,
    .enabled_groups = "OUTPUT_EnabledT",
    .groups = 8,
    .letters = u"\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0417",
    .line_width = 46,
    .receipt_position = 16,
    .sale = "CMD_49_12_7",
    .sale_position = 192,
    .sale_with_amount = "CMD_49_12_4",
    .sale_with_amount_position = 189,
    .sale_with_percentage = "CMD_49_12_1",
    .sale_with_percentage_position = 186,
    .payment = "CMD_53_0_1",
    .last_day_output = "TaxH",
    .closure_number = "LastFiscNum",
    .gross_totals = "CMD_114_1_1",
    .net_totals = "CMD_114_2_1",
    .net_totals_position = 134,
    .day_info = "CMD_110_0_0",
    .settle_payment_args = {u"P", u"", u"", u""},
    .own_status_cases = {{1, 6, 208}, {1, 5, 208}},
    .own_receipt_cases = {{0x20, 0x08, u"0", -1, 3, 77}},  // service receipt
};

// Passes the model by pointer, so the shared tests read kBulgarian itself, which lives as long as
// the program.
INSTANTIATE_TEST_SUITE_P(HarvinKL_BGR, HarvinAdapterTest, ::testing::Values(&kBulgarian), server_name);

class HarvinBgrTest : public HarvinTest {
protected:
    HarvinBgrTest() : HarvinTest(kBulgarian) {}
};

// SetUp has already initialised the adapter, so this is a second initPrinter on the same object.
// The reply carries only the decimals, and initialisation still succeeds without the group and tax
// outputs.
TEST_F(HarvinBgrTest, SerialConnectionThenTheTaxSettings) {
    fake().reply("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"2"}}));
    ASSERT_EQ(adapter.initPrinter(1, 4, 9600, u"", 0), 0);
    auto calls = fake().calls();
    // Stops the test on a wrong count, because the lines below index calls 0 to 2.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].member, "INIT_Ex1");
    EXPECT_EQ(calls[0].position, 164);
    EXPECT_EQ(calls[0].args, (Args{u"4", u"9600"}));
    EXPECT_EQ(calls[1].member, "SILENT_AFTER");
    EXPECT_EQ(calls[1].args, (Args{u"3200"})) << "a printer that sends nothing for 3.2 s is silent";
    EXPECT_EQ(calls[2].member, "CMD_83_0_1");
    EXPECT_EQ(calls[2].position, 84);
}

TEST_F(HarvinBgrTest, TcpConnectionSendsAddressAndPort) {
    fake().reply("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"2"}}));
    // Type 2 selects the network call; the port number and baud rate of a serial line are passed
    // as 0 and do not reach the server.
    EXPECT_EQ(adapter.initPrinter(2, 0, 0, u"192.168.1.5", 4999), 0);
    EXPECT_EQ(members_called(), (std::vector<std::string>{"INIT_EX2", "SILENT_AFTER", "CMD_83_0_1"}));
    EXPECT_EQ(last_args("INIT_EX2"), (Args{u"192.168.1.5", u"4999"}));
}

TEST_F(HarvinBgrTest, FailingSerialInitIsNoConnection) {
    fake().reply("INIT_Ex1", failing());
    EXPECT_EQ(adapter.initPrinter(1, 1, 9600, u"", 0), -2);
}

// Numbers travel as decimal text, and the two trailing arguments are sent empty rather than left
// out.
TEST_F(HarvinBgrTest, InvoiceReceiptOpening) {
    EXPECT_EQ(adapter.openFiscalReceipt(16, u"pw", 99999, true), 0);
    EXPECT_EQ(last_args("CMD_48_0_1"), (Args{u"16", u"pw", u"99999", u"", u""}));
}

TEST_F(HarvinBgrTest, ReportsClientNumberAndRefund) {
    // The date arrives as day, month, four-digit year and time; the century and the time are
    // dropped, so 31012024235900 becomes 310124.
    adapter.printFMReportDate(u"01012024000000", u"31012024235900");
    EXPECT_EQ(last_args("CMD_94_0_0"), (Args{u"010124", u"310124"}));
    adapter.printFMReportNumber(3, 7);
    EXPECT_EQ(last_args("CMD_73_0_0"), (Args{u"3", u"7"}));
    adapter.printZrepNumber(1, 20);
    EXPECT_EQ(last_args("CMD_95_0_0"), (Args{u"1", u"20"}));
    // Both reports go through one member, and the first argument tells them apart: 2 for xReport,
    // 0 for zReport.
    adapter.xReport();
    EXPECT_EQ(last_args("CMD_69_0_0")[0], u"2");
    adapter.zReport();
    EXPECT_EQ(last_args("CMD_69_0_0")[0], u"0");
    EXPECT_EQ(calls_of("CMD_69_0_0")[0].position, 74);
    adapter.printDuplicate();
    EXPECT_EQ(last_args("CMD_109_0_0"), (Args{u"1"}));
    adapter.printClientInfo(u"123456789");
    EXPECT_EQ(last_args("CMD_57_0_1"), (Args{u"123456789"}));
    // Amounts are in ten-thousandths: 50000 / 10000 gives 5.00, and the minus sign marks the
    // refund. Group 1 becomes the first letter of the model.
    adapter.refund(u"Back", 1, 50000);
    EXPECT_EQ(last_args("CMD_49_6_1"), (Args{u"Back", u"\u0410", u"-5.00"}));
    // The full list also proves that no method made an extra call.
    EXPECT_EQ(members_called(), (std::vector<std::string>{"CMD_94_0_0", "CMD_73_0_0", "CMD_95_0_0", "CMD_69_0_0",
                                                          "CMD_69_0_0", "CMD_109_0_0", "CMD_57_0_1", "CMD_49_6_1"}));
}

// The call itself succeeds with 0, yet a set ErrCode turns the result into -1 even though a number
// and a date came with it.
TEST_F(HarvinBgrTest, LastClosureWithAnErrorCode) {
    fake().reply("CMD_64_0_0", answer(0, {{"ErrCode", u"F"}, {"LastFiscNum", u"7"}, {"ClosureDate", u"310124"}}));
    int32_t number = 41;
    std::u16string date = u"kept";
    EXPECT_EQ(adapter.getLastZrepDate(&number, &date), -1);
    EXPECT_EQ(number, 41) << "outputs untouched";
    EXPECT_EQ(date, u"kept");
}

TEST_F(HarvinBgrTest, DiagnosticsCopyEveryOutput) {
    fake().reply("CMD_90_0_0",
                 answer(0, {{"PrinterName", u"FP-1"}, {"FwRev", u"1.00"}, {"Serial", u"DT1"}, {"FM", u"02"}}));
    std::u16string name, revision, serial;
    // Null pointers mark outputs the caller does not want; they do not make the call fail.
    EXPECT_EQ(adapter.getDiagnosticInfo(&name, &revision, nullptr, nullptr, nullptr, nullptr, &serial, nullptr), 0);
    EXPECT_EQ(name, u"FP-1");
    EXPECT_EQ(revision, u"1.00");
    EXPECT_EQ(serial, u"DT1");
}

TEST_F(HarvinBgrTest, ResetOfAnOpenInvoiceGivesTheClientNumber) {
    // The healthy status plus 0x08 in byte 2, the bit of an open receipt.
    fake().set_status({0, 0, 0x08, 0, 0x06, 0x12});
    // This failure stands for both resets below, while a reply serves one call. CMD_56_0_0
    // therefore fails once and can succeed when it is tried again after the client number.
    fake().always("CMD_60_0_0", answer(-5));
    fake().reply("CMD_56_0_0", answer(-5));
    fake().reply("CMD_53_0_1", answer(-5));
    fake().reply("CMD_103_0_0", answer(0, {{"Inv", u"1"}}));
    EXPECT_EQ(adapter.resetFiscPrinter(), 0);
    EXPECT_EQ(last_args("CMD_57_0_1"), (Args{u"111111111"}));
    EXPECT_EQ(members_called().back(), "CMD_56_0_0");

    // The first reset used up its replies, so they are queued again. With Inv at 0 no client
    // number can help, and the reset returns 208.
    fake().reply("CMD_56_0_0", answer(-5));
    fake().reply("CMD_53_0_1", answer(-5));
    fake().reply("CMD_103_0_0", answer(0, {{"Inv", u"0"}}));
    EXPECT_EQ(adapter.resetFiscPrinter(), 208) << "not an invoice: the receipt cannot be closed";
}

}  // namespace
}  // namespace korvel::testing
