// The Tanzania adapter against the fake Pelmora class: its model for the tests both adapters
// share, and where it differs from the Bulgarian one: connection and release, no invoices,
// the refund, report inputs, diagnostics, the drawer command, the reset.
#include "marlune/adapters/Harvin_TZA.h"

#include <gtest/gtest.h>

#include "harvin_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::testing {
namespace {

// One record serves twice: the shared suite takes its address as a parameter, and HarvinTzaTest
// passes it to its base. The groups count and the letters belong together: six groups, A to F, so
// a group number above 6 has no letter.
const HarvinModel kTanzanian{
    .server = "Pelmora",
    .create = &make_adapter<marlune::Harvin_TZA>,
    .enabled_groups = "OUTPUT_EnabledSwitches",
    .groups = 6,
    .letters = u"ABCDEF",
    .line_width = 42,
    .receipt_position = 17,
    .sale = "CMD_49_0_11",
    .sale_position = 158,
    .sale_with_amount = "CMD_49_0_3",
    .sale_with_amount_position = 22,
    .sale_with_percentage = "CMD_49_0_6",
    .sale_with_percentage_position = 25,
    .payment = "CMD_53_0_0",
    .last_day_output = "TotF",
    .closure_number = "Closure",
    .gross_totals = "CMD_114_2",
    .net_totals = "CMD_114_4",
    .net_totals_position = 110,
    .day_info = "CMD_110_0",
    .settle_payment_args = {u"", u""},
    .own_status_cases = {{1, 6, 0}, {1, 5, 0}},
    // No service receipt: bit 1.5 leaves the kind as it is.
    .own_receipt_cases = {{0x20, 0x08, u"0", 0, 1, 2}, {0x20, 0x28, u"0", 0, 2, 9}},
};

INSTANTIATE_TEST_SUITE_P(Harvin_TZA, HarvinAdapterTest, ::testing::Values(&kTanzanian), server_name);

// Tests of this adapter alone. The base class brings the adapter and the fake server; the
// constructor only hands it the Tanzanian model.
class HarvinTzaTest : public HarvinTest {
protected:
    HarvinTzaTest() : HarvinTest(kTanzanian) {}
};

TEST_F(HarvinTzaTest, SerialConnectionOpensTheLinkThenReadsTheTaxSettings) {
    // The answer leaves B without a rate although its switch is on, and gives F a rate although
    // its switch is off. The rates below show that a rate is taken from its own output, whatever
    // the switch says.
    fake().reply("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"2"},
                                          {"OUTPUT_EnabledSwitches", u"110000"},
                                          {"OUTPUT_TaxA", u"18.00"},
                                          {"OUTPUT_TaxF", u"10.00"}}));
    ASSERT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), 0);
    // The size is asserted before the indexing below, so a missing call ends the test instead of
    // reading past the end.
    auto calls = fake().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].member, "INIT_MY_FP");
    EXPECT_EQ(calls[0].position, 1);
    // Port 2 and speed 19200 come from the call to initPrinter; the last three inputs are the
    // adapter's own.
    EXPECT_EQ(calls[0].args, (Args{u"2", u"19200", u"false", u"false", u"7300"}));
    EXPECT_EQ(calls[1].member, "CONNECT_TO_PRINTER");
    EXPECT_EQ(calls[2].member, "CMD_83_0_1");
    EXPECT_EQ(calls[2].position, 64);

    int32_t decimals = 0;
    std::array<bool, 8> enabled{};
    // Rates come out in ten-thousandths of a percent: 18.00 becomes 180000 and 10.00 becomes
    // 100000.
    std::array<int32_t, 8> rates{};
    adapter.getDecimalsAndTax(decimals, enabled, rates);
    EXPECT_EQ(rates, (std::array<int32_t, 8>{180000, 0, 0, 0, 0, 100000, 0, 0})) << "G and H are never filled";
}

TEST_F(HarvinTzaTest, ConnectionResults) {
    // The tax settings answer stands for the whole block, while an answer given with reply serves
    // one call. That is why the third connection gets past INIT_MY_FP after the first one failed
    // there.
    fake().always("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"0"}}));
    fake().reply("INIT_MY_FP", answer(-1));
    EXPECT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), -2);
    // Of the link results tried here, -4 refuses the connection and -1 lets it through to the tax
    // settings.
    fake().reply("CONNECT_TO_PRINTER", answer(-4));
    EXPECT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), -2);
    fake().reply("CONNECT_TO_PRINTER", answer(-1));
    EXPECT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), 0) << "other link failures show at the next command";

    // Emptying the call record lets the member list below hold the network connection alone; the
    // tax settings answer is then given anew.
    fake().reset();
    fake().always("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"0"}}));
    // Connection type 2 goes over the network: the address and its port go to INIT_MY_FP2, and the
    // serial port and speed, both 0 here, are not sent.
    EXPECT_EQ(adapter.initPrinter(2, 0, 0, u"10.0.0.7", 8000), 0);
    EXPECT_EQ(members_called(), (std::vector<std::string>{"INIT_MY_FP2", "CONNECT_TO_PRINTER", "CMD_83_0_1"}));
    EXPECT_EQ(last_args("INIT_MY_FP2"), (Args{u"10.0.0.7", u"8000"}));
    fake().reply("INIT_MY_FP2", answer(1));
    EXPECT_EQ(adapter.initPrinter(2, 0, 0, u"10.0.0.7", 8000), -2);
    // Type 0 is neither serial nor network and gets the same -2 as a failed connection.
    EXPECT_EQ(adapter.initPrinter(0, 0, 0, u"", 0), -2);
}

TEST_F(HarvinTzaTest, ReleaseClosesTheLinkFirst) {
    adapter.Release();
    EXPECT_EQ(members_called(), (std::vector<std::string>{"CLOSE_CONNECTION"}));
    EXPECT_EQ(fake().live_objects(), 0);
    // A second release finds no server object, so the call count stays at the one
    // CLOSE_CONNECTION.
    adapter.Release();
    EXPECT_EQ(fake().calls().size(), 1u);
    EXPECT_EQ(adapter.xReport(), -4) << "no server object after release";
}

TEST_F(HarvinTzaTest, NoInvoiceAndNoClientNumber) {
    // The last argument, true, asks for an invoice. Both refusals are decided in the adapter,
    // which is why the call list is still empty afterwards.
    EXPECT_EQ(adapter.openFiscalReceipt(1, u"pw", 1, true), 106);
    EXPECT_EQ(adapter.printClientInfo(u"123"), 106);
    EXPECT_TRUE(fake().calls().empty());
    // Without an invoice the same operation goes through: its three values are sent in their order
    // as text, followed by two empty inputs.
    EXPECT_EQ(adapter.openFiscalReceipt(3, u"pw", 7, false), 0);
    EXPECT_EQ(last_args("CMD_48_0_0"), (Args{u"3", u"pw", u"7", u"", u""}));
}

TEST_F(HarvinTzaTest, RefundIsASaleOfOnePiece) {
    // The amount is in ten-thousandths, so 30000 is sent as a price of -3.00 with quantity 1.000;
    // the minus sign makes the sale a refund. Group 2 becomes the letter B.
    adapter.refund(u"Back", 2, 30000);
    EXPECT_EQ(last_args("CMD_49_0_11"), (Args{u"Back", u"B", u"-3.00", u"1.000", u""}));
    // Group 7 lies beyond the six letters; the command is still sent, with an empty group.
    adapter.refund(u"Back", 7, 30000);
    EXPECT_EQ(last_args("CMD_49_0_11")[1], u"");
}

TEST_F(HarvinTzaTest, ReportsTakeTheirExtraInputsAndTheDuplicateItsOwnMember) {
    adapter.xReport();
    EXPECT_EQ(last_args("CMD_69_0_0"), (Args{u"2", u"", u"", u"", u"", u"", u"", u"", u"", u""}));
    adapter.printFMReportNumber(1, 9);
    EXPECT_EQ(last_args("CMD_73_0_0"), (Args{u"", u"1", u"9"}));
    // The dates lose their century on the way: 01022024 is sent as 010224.
    adapter.printFMReportDate(u"01022024", u"29022024");
    EXPECT_EQ(last_args("CMD_94_0_0"), (Args{u"", u"010224", u"290224"}));
    adapter.printZrepNumber(4, 5);
    EXPECT_EQ(last_args("CMD_95_0_0"), (Args{u"", u"4", u"5"}));
    adapter.printDuplicate();
    EXPECT_EQ(last_args("CMD_109_0"), (Args{u"1"}));
    EXPECT_EQ(calls_of("CMD_109_0")[0].position, 100);
}

TEST_F(HarvinTzaTest, ReceiptAndClosureMembersTakeAnOption) {
    // Both outputs start at -1, a value that cannot be mistaken for the expected state 1.
    int32_t kind = -1, state = -1;
    fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u""}}));
    EXPECT_EQ(adapter.getRecInfo(kind, state), 0);
    EXPECT_EQ(state, 1) << "an empty FT_Opened is no open receipt";
    EXPECT_EQ(last_args("CMD_76_0_0")[0], u"T");
    std::u16string text;
    adapter.getCurRecTotal(text);
    EXPECT_EQ(last_args("CMD_76_0_0")[0], u"T");

    int32_t number = 0;
    // Either output may be null when the caller does not want it; here only the number is asked
    // for.
    adapter.getLastZrepDate(&number, nullptr);
    EXPECT_EQ(last_args("CMD_64_0_0")[0], u"0");
}

// This printer answers the receipt's amount and what was paid as decimal numbers.
TEST_F(HarvinTzaTest, ReceiptAmountsAreReadAsDecimals) {
    std::u16string text;
    // The text is the amount less what was paid, in ten-thousandths: 5.90 - 0.00 gives 59000.
    fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u"1"}, {"Sales_Num", u"2"}, {"Amount", u"5.90"},
                                          {"Tender", u"0.00"}}));
    EXPECT_EQ(adapter.getCurRecTotal(text), 0);
    EXPECT_EQ(text, u"59000");
    // A single decimal counts as tenths: 5.90 - 2.5 leaves 3.40, so 34000.
    fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u"1"}, {"Amount", u"5.90"}, {"Tender", u"2.5"}}));
    EXPECT_EQ(adapter.getCurRecTotal(text), 0);
    EXPECT_EQ(text, u"34000");

    struct Case {
        const char16_t* tender;
        int32_t state;
    };
    // Nothing paid: fiscal receipt; part paid: total; all paid: ending.
    for (const Case& c : {Case{u"0.00", 2}, Case{u"0.50", 3}, Case{u"5.50", 3}, Case{u"5.90", 4}}) {
        // 0x08 in the third byte says that a fiscal receipt is open. The status is the same in
        // each round, so the differing states can come only from the amounts.
        fake().set_status({0, 0, 0x08, 0, 0x06, 0x12});
        fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u"1"}, {"Amount", u"5.90"}, {"Tender", c.tender}}));
        int32_t kind = -1, state = -1;
        EXPECT_EQ(adapter.getRecInfo(kind, state), 0);
        EXPECT_EQ(kind, 1);
        // 5.50 of 5.90 is still part paid and gives 3; only when the paid sum reaches the amount
        // does the state become 4.
        EXPECT_EQ(state, c.state) << "paid " << rtl::utf16_to_utf8(c.tender);
    }
}

TEST_F(HarvinTzaTest, DiagnosticsSplitFirmwareRevisionAndDate) {
    // Revision and date arrive in one output, parted by a space, and go to the second and third
    // results.
    fake().reply("CMD_90_0_0",
                 answer(0, {{"PrinterName", u"TZ"}, {"FwRev_FwDate", u"1.02 05Mar24"}, {"Serial", u"S9"}}));
    std::array<std::u16string, 8> out;
    // Old text in all eight outputs shows that those this printer has no value for are emptied,
    // not left alone.
    for (auto& s : out) s = u"old";
    EXPECT_EQ(adapter.getDiagnosticInfo(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7]), 0);
    EXPECT_EQ(out, (std::array<std::u16string, 8>{u"TZ", u"1.02", u"05Mar24", u"", u"", u"", u"S9", u""}));
}

TEST_F(HarvinTzaTest, DrawerCommandReadsTheDrawerBit) {
    std::u16string buffer;
    // Bit 5 of the second byte is the drawer bit. Command 500 is not passed on by number: the
    // adapter sends CMD_74_0_1 and takes the bit from its answer.
    fake().set_status({0, 0x20, 0, 0, 0x06, 0x12});
    EXPECT_EQ(adapter.customCMD(500, buffer, 200), 0);
    EXPECT_EQ(buffer, u"1");
    EXPECT_EQ(members_called(), (std::vector<std::string>{"CMD_74_0_1"})) << "the bit came with its answer";
    fake().set_status(kHealthy);
    adapter.customCMD(500, buffer, 200);
    EXPECT_EQ(buffer, u"0");

    buffer = u"data";
    fake().reply("CUSTOM_CMD", FakeReply{0, true, {}, {{"OUTPUT_STR", u"done"}}});
    EXPECT_EQ(adapter.customCMD(33, buffer, 3), 0);
    EXPECT_EQ(last_args("CUSTOM_CMD"), (Args{u"33", u"data", u""})) << "the input travels in/out";
    // The size of 3 includes the terminator, so two characters of "done" fit.
    EXPECT_EQ(buffer, u"do");
}

TEST_F(HarvinTzaTest, ResetOrderAndPayment) {
    // No paper comes before cover open here.
    fake().set_status({0x40, 0, 0x09, 0, 0x06, 0x12});
    // The status has both cover open (0x40, first byte) and no paper (0x01, third byte), so the
    // result tells which rule is asked first. checkStatus has the opposite order and answers 201
    // for such a pair.
    EXPECT_EQ(adapter.resetFiscPrinter(), 203);

    // A non-fiscal receipt ends the reset even with a fiscal receipt open.
    fake().reset();
    // 0x28 is both receipt bits at once: 0x20 for the non-fiscal and 0x08 for the fiscal one. The
    // reset closes the non-fiscal receipt with CMD_39_0_0 and stops, so no cancel (CMD_60_0_0)
    // follows.
    fake().set_status({0, 0, 0x28, 0, 0x06, 0x12});
    EXPECT_EQ(adapter.resetFiscPrinter(), 0);
    EXPECT_EQ(members_called().back(), "CMD_39_0_0");
    EXPECT_TRUE(calls_of("CMD_60_0_0").empty());

    // Paying the rest takes no inputs; when it fails the receipt stays open.
    fake().reset();
    fake().set_status({0, 0, 0x08, 0, 0x06, 0x12});
    // With the cancel and the other two commands failing, no step can end the receipt, and the
    // reset reports 208.
    fake().always("CMD_60_0_0", answer(-4));
    fake().always("CMD_56_0_0", answer(-4));
    fake().reply("CMD_53_0_1", answer(-4));
    EXPECT_EQ(adapter.resetFiscPrinter(), 208);
    EXPECT_EQ(calls_of("CMD_53_0_1")[0].position, 36);
}

}  // namespace
}  // namespace korvel::testing
