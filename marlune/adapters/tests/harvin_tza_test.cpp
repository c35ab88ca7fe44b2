// The Tanzania adapter against the fake Pelmora class, where it differs from the Bulgarian one:
// connection, six Latin groups, lines of 42, other command variants, the drawer command.
#include "marlune/adapters/Harvin_TZA.h"

#include <gtest/gtest.h>

#include "fake_servers_env.h"

namespace korvel::testing {
namespace {

using marlune::Harvin_TZA;
using marlune::StatusFlags;
using Args = std::vector<std::u16string>;

constexpr std::array<uint8_t, 6> kHealthy{0, 0, 0, 0, 0x06, 0x12};

class HarvinTzaTest : public FakeServerTest {
protected:
    void SetUp() override {
        FakeServerTest::SetUp();
        ASSERT_EQ(adapter.Open(), 0);
        fake().reply("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"2"},
                                              {"OUTPUT_EnabledSwitches", u"111111"},
                                              {"OUTPUT_TaxA", u"18.00"},
                                              {"OUTPUT_TaxF", u"10.00"}}));
        ASSERT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), 0);
        fake().reset();
        fake().set_status(kHealthy);
    }
    void TearDown() override { adapter.Release(); }

    static Args last_args(const std::string& member) {
        auto calls = calls_of(member);
        return calls.empty() ? Args{} : calls.back().args;
    }

    Harvin_TZA adapter;
};

TEST_F(HarvinTzaTest, SerialConnectionOpensTheLinkThenReadsTheTaxSettings) {
    fake().reply("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"2"},
                                          {"OUTPUT_EnabledSwitches", u"110000"},
                                          {"OUTPUT_TaxA", u"18.00"},
                                          {"OUTPUT_TaxF", u"10.00"}}));
    ASSERT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), 0);
    auto calls = fake().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].member, "INIT_MY_FP");
    EXPECT_EQ(calls[0].position, 1);
    EXPECT_EQ(calls[0].args, (Args{u"2", u"19200", u"false", u"false", u"7300"}));
    EXPECT_EQ(calls[1].member, "CONNECT_TO_PRINTER");
    EXPECT_EQ(calls[2].member, "CMD_83_0_1");
    EXPECT_EQ(calls[2].position, 64);

    int32_t decimals = 0;
    std::array<bool, 8> enabled{};
    std::array<int32_t, 8> rates{};
    adapter.getDecimalsAndTax(decimals, enabled, rates);
    EXPECT_EQ(enabled, (std::array<bool, 8>{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(rates, (std::array<int32_t, 8>{180000, 0, 0, 0, 0, 100000, 0, 0})) << "G and H are never filled";
}

TEST_F(HarvinTzaTest, ConnectionResults) {
    fake().always("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"0"}}));
    fake().reply("INIT_MY_FP", answer(-1));
    EXPECT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), -2);
    fake().reply("CONNECT_TO_PRINTER", answer(-4));
    EXPECT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), -2);
    fake().reply("CONNECT_TO_PRINTER", answer(-1));
    EXPECT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), 0) << "other link failures show at the next command";

    fake().reset();
    fake().always("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"0"}}));
    EXPECT_EQ(adapter.initPrinter(2, 0, 0, u"10.0.0.7", 8000), 0);
    EXPECT_EQ(members_called(), (std::vector<std::string>{"INIT_MY_FP2", "CONNECT_TO_PRINTER", "CMD_83_0_1"}));
    EXPECT_EQ(last_args("INIT_MY_FP2"), (Args{u"10.0.0.7", u"8000"}));
    fake().reply("INIT_MY_FP2", answer(1));
    EXPECT_EQ(adapter.initPrinter(2, 0, 0, u"10.0.0.7", 8000), -2);
    EXPECT_EQ(adapter.initPrinter(0, 0, 0, u"", 0), -2);
    fake().reply("CMD_83_0_1", answer(-4, {{"OUTPUT_Decimals", u"2"}}));
    EXPECT_EQ(adapter.initPrinter(1, 2, 19200, u"", 0), -1);
}

TEST_F(HarvinTzaTest, ReleaseClosesTheLinkFirst) {
    adapter.Release();
    EXPECT_EQ(members_called(), (std::vector<std::string>{"CLOSE_CONNECTION"}));
    EXPECT_EQ(fake().live_objects(), 0);
    adapter.Release();
    EXPECT_EQ(fake().calls().size(), 1u);
    EXPECT_EQ(adapter.xReport(), -4) << "no server object after release";
}

TEST_F(HarvinTzaTest, NoInvoiceAndNoClientNumber) {
    EXPECT_EQ(adapter.openFiscalReceipt(1, u"pw", 1, true), 106);
    EXPECT_EQ(adapter.openFiscalReceipt(17, u"pw", 1, true), -1);
    EXPECT_EQ(adapter.printClientInfo(u"123"), 106);
    EXPECT_TRUE(fake().calls().empty());
    EXPECT_EQ(adapter.openFiscalReceipt(3, u"pw", 7, false), 0);
    EXPECT_EQ(last_args("CMD_48_0_0"), (Args{u"3", u"pw", u"7", u"", u""}));
}

TEST_F(HarvinTzaTest, SalesUseLatinLettersAndTheirOwnVariants) {
    adapter.sell(u"Rice", 6, 25000, 2000, u"kg");
    EXPECT_EQ(last_args("CMD_49_0_11"), (Args{u"Rice", u"F", u"2.50", u"2.000", u"kg"}));
    EXPECT_EQ(calls_of("CMD_49_0_11")[0].position, 158);
    adapter.sell(u"G", 7, 25000, 1000, u"");
    EXPECT_EQ(last_args("CMD_49_0_11")[1], u"");

    adapter.setAdjustmentOnNextSale(2, 10000);
    adapter.sell(u"A", 1, 25000, 1000, u"");
    EXPECT_EQ(last_args("CMD_49_0_3"), (Args{u"A", u"A", u"2.50", u"1.000", u"", u"1.00"}));
    adapter.setAdjustmentOnNextSale(3, 50000);
    adapter.sell(u"A", 1, 25000, 1000, u"");
    EXPECT_EQ(last_args("CMD_49_0_6").back(), u"-5.00");

    adapter.refund(u"Back", 2, 30000);
    EXPECT_EQ(last_args("CMD_49_0_11"), (Args{u"Back", u"B", u"-3.00", u"1.000", u""}));
}

TEST_F(HarvinTzaTest, FiscalTextLinesOf42) {
    adapter.printFiscalText(std::u16string(43, u'x'));
    auto lines = calls_of("CMD_54_0_0");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args[0].size(), 42u);
    EXPECT_EQ(lines[1].args[0].size(), 1u);
}

TEST_F(HarvinTzaTest, PaymentReportsAndDuplicate) {
    int64_t balance = 0;
    fake().reply("CMD_53_0_0", answer(0, {{"PaidCode", u"R"}, {"Amount_Out", u"1.00"}}));
    EXPECT_EQ(adapter.total(u"", u"1", 60000, balance), 0);
    EXPECT_EQ(last_args("CMD_53_0_0")[0], u"P");
    EXPECT_EQ(balance, -10000);

    adapter.xReport();
    EXPECT_EQ(last_args("CMD_69_0_0"), (Args{u"2", u"", u"", u"", u"", u"", u"", u"", u"", u""}));
    adapter.printFMReportNumber(1, 9);
    EXPECT_EQ(last_args("CMD_73_0_0"), (Args{u"", u"1", u"9"}));
    adapter.printFMReportDate(u"01022024", u"29022024");
    EXPECT_EQ(last_args("CMD_94_0_0"), (Args{u"", u"010224", u"290224"}));
    adapter.printZrepNumber(4, 5);
    EXPECT_EQ(last_args("CMD_95_0_0"), (Args{u"", u"4", u"5"}));
    adapter.printDuplicate();
    EXPECT_EQ(last_args("CMD_109_0"), (Args{u"1"}));
    EXPECT_EQ(calls_of("CMD_109_0")[0].position, 100);
}

TEST_F(HarvinTzaTest, TotalizersHaveSixGroups) {
    std::u16string text;
    fake().always("CMD_103_0_0", answer(0, {{"TaxA", u"11.80"}, {"TaxF", u"2.00"}}));
    EXPECT_EQ(adapter.getTotalizerGrossReceipt(6, text), 0);
    EXPECT_EQ(text, u"20000");
    EXPECT_EQ(adapter.getTotalizerNetReceipt(1, text), 0);
    EXPECT_EQ(text, u"100000") << "11.80 at 18 % VAT";
    EXPECT_EQ(adapter.getTotalizerGrossReceipt(7, text), 106);

    fake().always("CMD_64_0_0", answer(0, {{"Closure", u"9"}, {"ClosureDate", u"010224"}}));
    fake().reply("CMD_114_2", answer(0, {{"TotA", u"1.10"}, {"TotF", u"2.20"}}));
    EXPECT_EQ(adapter.getGrandTotal(text), 0);
    EXPECT_EQ(text, u"33000");
    EXPECT_EQ(last_args("CMD_64_0_0")[0], u"0");
    EXPECT_EQ(last_args("CMD_114_2")[1], u"10");
    fake().reply("CMD_114_4", answer(0, {{"NetC", u"40000000000.00"}}));
    EXPECT_EQ(adapter.getTotalizerNetGrand(3, text), 0);
    EXPECT_EQ(text, u"400000000000000");
    EXPECT_EQ(adapter.getTotalizerNetGrand(8, text), 106);

    fake().reply("CMD_65_0_0", answer(0, {{"TotA", u"5.00"}, {"TotF", u"1.00"}}));
    EXPECT_EQ(adapter.getDayTotal(text), 0);
    EXPECT_EQ(text, u"60000");
}

TEST_F(HarvinTzaTest, LastClosureHasNoErrorCode) {
    fake().reply("CMD_64_0_0", answer(0, {{"Closure", u"12"}, {"ClosureDate", u"150324"}}));
    int32_t number = 0;
    std::u16string date;
    EXPECT_EQ(adapter.getLastZrepDate(&number, &date), 0);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(date, u"15032024000000");
}

TEST_F(HarvinTzaTest, ReceiptInformationHasNoServiceReceipt) {
    int32_t kind = -1, state = -1;
    fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u""}}));
    EXPECT_EQ(adapter.getRecInfo(kind, state), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(last_args("CMD_76_0_0")[0], u"T");

    fake().set_status({0, 0x20, 0x28, 0, 0x06, 0x12});
    fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u"1"}}));
    EXPECT_EQ(adapter.getRecInfo(kind, state), 0);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(state, 9);
}

TEST_F(HarvinTzaTest, DiagnosticsSplitFirmwareRevisionAndDate) {
    fake().reply("CMD_90_0_0",
                 answer(0, {{"PrinterName", u"TZ"}, {"FwRev_FwDate", u"1.02 05Mar24"}, {"Serial", u"S9"}}));
    std::array<std::u16string, 8> out;
    for (auto& s : out) s = u"old";
    EXPECT_EQ(adapter.getDiagnosticInfo(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7]), 0);
    EXPECT_EQ(out, (std::array<std::u16string, 8>{u"TZ", u"1.02", u"05Mar24", u"", u"", u"", u"S9", u""}));
}

TEST_F(HarvinTzaTest, DrawerCommandReadsTheDrawerBit) {
    std::u16string buffer;
    fake().set_status({0, 0x20, 0, 0, 0x06, 0x12});
    EXPECT_EQ(adapter.customCMD(500, buffer, 200), 0);
    EXPECT_EQ(buffer, u"1");
    EXPECT_EQ(members_called(), (std::vector<std::string>{"CMD_74_0_1", "GET_BIT_STATE"}));
    EXPECT_EQ(last_args("GET_BIT_STATE"), (Args{u"1", u"5"}));
    fake().set_status(kHealthy);
    adapter.customCMD(500, buffer, 200);
    EXPECT_EQ(buffer, u"0");

    buffer = u"data";
    fake().reply("CUSTOM_CMD", FakeReply{0, true, {}, {{"OUTPUT_STR", u"done"}}});
    EXPECT_EQ(adapter.customCMD(33, buffer, 3), 0);
    EXPECT_EQ(last_args("CUSTOM_CMD"), (Args{u"33", u"data", u""})) << "the input travels in/out";
    EXPECT_EQ(buffer, u"do");
}

TEST_F(HarvinTzaTest, StatusRulesOfTheTanzaniaPrinter) {
    struct Case {
        int byte, bit;
        int32_t result;
    };
    for (const Case& c : std::vector<Case>{
             {5, 2, 208}, {0, 6, 201}, {1, 6, 0}, {1, 5, 0}, {1, 4, 208}, {1, 3, 209}, {2, 0, 203}, {4, 1, 208}}) {
        auto status = kHealthy;
        status[c.byte] ^= static_cast<uint8_t>(1 << c.bit);
        fake().set_status(status);
        StatusFlags flags;
        EXPECT_EQ(adapter.checkStatus(flags), c.result) << c.byte << "." << c.bit;
    }
}

TEST_F(HarvinTzaTest, ResetOrderAndPayment) {
    // No paper comes before cover open here.
    fake().set_status({0x40, 0, 0x09, 0, 0x06, 0x12});
    EXPECT_EQ(adapter.resetFiscPrinter(), 203);

    // A non-fiscal receipt ends the reset even with a fiscal receipt open.
    fake().reset();
    fake().set_status({0, 0, 0x28, 0, 0x06, 0x12});
    EXPECT_EQ(adapter.resetFiscPrinter(), 0);
    EXPECT_EQ(members_called().back(), "CMD_39_0_0");
    EXPECT_TRUE(calls_of("CMD_60_0_0").empty());

    fake().reset();
    fake().set_status({0, 0, 0x08, 0, 0x06, 0x12});
    fake().reply("CMD_60_0_0", answer(-4));
    fake().reply("CMD_56_0_0", answer(-4));
    EXPECT_EQ(adapter.resetFiscPrinter(), 0);
    EXPECT_EQ(calls_of("CMD_53_0_1").size(), 1u);
    EXPECT_EQ(calls_of("CMD_53_0_1")[0].position, 36);
    EXPECT_EQ(calls_of("CMD_56_0_0").size(), 2u);

    fake().reply("CMD_60_0_0", answer(-4));
    fake().reply("CMD_56_0_0", answer(-4));
    fake().reply("CMD_53_0_1", answer(-4));
    EXPECT_EQ(adapter.resetFiscPrinter(), 208);
}

}  // namespace
}  // namespace korvel::testing
