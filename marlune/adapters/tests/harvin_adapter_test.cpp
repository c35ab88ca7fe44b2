// What both Harvin adapters do alike, each against the fake class of its own server, with the
// members and texts of its model.
#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>

#include "harvin_fixture.h"
#include "marlune/adapters/adapter_factory.h"
#include "opos/device_models.h"
#include "platform/rtl/codepage.h"

namespace korvel::testing {
namespace {

using marlune::StatusFlags;

TEST_P(HarvinAdapterTest, SettingsGiveTheDecimalsAndTheTaxTable) {
    // The output that lists the enabled groups has a different name per model. Its text 110 turns
    // on the first two groups; the third is off, and those past its end count as off too.
    fake().reply("CMD_83_0_1", answer(0, {{"OUTPUT_Decimals", u"3"},
                                          {model.enabled_groups, u"110"},
                                          {"OUTPUT_TaxA", u"18.00"},
                                          {"OUTPUT_TaxB", u"9.00"}}));
    ASSERT_EQ(adapter.initPrinter(1, 4, 9600, u"", 0), 0);
    // Reading the settings is the last thing initPrinter does, so a successful return means the
    // tax table is filled.
    EXPECT_EQ(members_called().back(), "CMD_83_0_1");

    int32_t decimals = 0;
    std::array<bool, 8> enabled{};
    std::array<int32_t, 8> rates{};
    adapter.getDecimalsAndTax(decimals, enabled, rates);
    EXPECT_EQ(decimals, 3);
    EXPECT_EQ(enabled, (std::array<bool, 8>{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(rates[0], 180000);
    EXPECT_EQ(rates[1], 90000);
}

TEST_P(HarvinAdapterTest, UnknownConnectionKindAndUnreadableSettings) {
    // Connection kind 3 is refused before the server is called at all.
    EXPECT_EQ(adapter.initPrinter(3, 1, 9600, u"", 0), -2);
    EXPECT_TRUE(fake().calls().empty());

    // Result -4 means failure even though Decimals came back, and so does success without
    // Decimals. Result -5 with Decimals present is accepted, so the adapter does not treat every
    // negative result as fatal.
    fake().reply("CMD_83_0_1", answer(-4, {{"OUTPUT_Decimals", u"2"}}));
    EXPECT_EQ(adapter.initPrinter(1, 1, 9600, u"", 0), -1);
    fake().reply("CMD_83_0_1", answer(0));
    EXPECT_EQ(adapter.initPrinter(1, 1, 9600, u"", 0), -1) << "no Decimals output";
    fake().reply("CMD_83_0_1", answer(-5, {{"OUTPUT_Decimals", u"2"}}));
    EXPECT_EQ(adapter.initPrinter(1, 1, 9600, u"", 0), 0) << "other failures go on";
}

TEST_P(HarvinAdapterTest, FiscalReceiptOpening) {
    EXPECT_EQ(adapter.openFiscalReceipt(1, u"0000", 12, false), 0);
    // The numbers are recorded as decimal text. The last two arguments go out empty.
    EXPECT_EQ(last_args("CMD_48_0_0"), (Args{u"1", u"0000", u"12", u"", u""}));
    EXPECT_EQ(calls_of("CMD_48_0_0")[0].position, model.receipt_position);

    fake().reset();
    // These are the values just outside the ranges: 0 and 17 for the first argument, 0 and 100000
    // for the third. None of them reaches the server, which the empty call list shows.
    EXPECT_EQ(adapter.openFiscalReceipt(17, u"", 1, false), -1);
    EXPECT_EQ(adapter.openFiscalReceipt(0, u"", 1, false), -1);
    EXPECT_EQ(adapter.openFiscalReceipt(1, u"", 100000, false), -1);
    EXPECT_EQ(adapter.openFiscalReceipt(1, u"", 0, false), -1);
    EXPECT_EQ(adapter.openFiscalReceipt(17, u"pw", 1, true), -1) << "the range comes first";
    EXPECT_TRUE(fake().calls().empty());

    // The printer's own error comes back unchanged, unlike the -1 of the range check.
    fake().reply("CMD_48_0_0", answer(-5));
    EXPECT_EQ(adapter.openFiscalReceipt(1, u"", 1, false), -5);
}

TEST_P(HarvinAdapterTest, SaleTextsAndTheGroupLetters) {
    // The price 12500 has four implied decimals and goes out as 1.25; the quantity 1500 is in
    // thousandths and goes out as 1.500. Group 2 becomes the model's letter for it.
    EXPECT_EQ(adapter.sell(u"Bread", 2, 12500, 1500, u"kg"), 0);
    auto calls = calls_of(model.sale);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].position, model.sale_position);
    EXPECT_EQ(calls[0].args, (Args{u"Bread", model.letter(2), u"1.25", u"1.500", u"kg"}));

    fake().reset();
    // Goes two groups past the model's last one. Those sales are still sent, with an empty group
    // letter, so the count of calls equals the count of sales.
    const int beyond = model.groups + 2;
    for (int group = 1; group <= beyond; ++group) adapter.sell(u"A", group, 10000, 1000, u"");
    calls = calls_of(model.sale);
    ASSERT_EQ(calls.size(), static_cast<size_t>(beyond));
    for (int group = 1; group <= model.groups; ++group) EXPECT_EQ(calls[group - 1].args[1], model.letter(group));
    for (int group = model.groups + 1; group <= beyond; ++group)
        EXPECT_EQ(calls[group - 1].args[1], u"") << "the driver's input check answers an unknown group";
}

// The sale rule lets VatInfo 1 to the device record's count through: the adapter of each of its
// devices books to exactly those groups.
TEST_P(HarvinAdapterTest, TheDeviceRecordsGroupCountIsTheAdapters) {
    int devices = 0;
    for (const opos::DeviceModel& device : opos::device_models()) {
        const auto made = marlune::create_adapter(rtl::utf16_to_utf8(device.device_name));
        // Keeps only the devices whose adapter has the same dynamic type as the one under test.
        // Names without an adapter are skipped as well.
        if (!made || typeid(*made) != typeid(adapter)) continue;
        ++devices;
        fake().reset();
        adapter.sell(u"A", device.tax_groups, 10000, 1000, u"");
        // One group more than the record allows has to get no letter. Together with the sale
        // before it, this pins the record's count to the adapter's from both sides.
        adapter.sell(u"A", device.tax_groups + 1, 10000, 1000, u"");
        const auto calls = calls_of(model.sale);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].args[1], model.letter(device.tax_groups)) << rtl::utf16_to_utf8(device.device_name);
        EXPECT_EQ(calls[1].args[1], u"") << rtl::utf16_to_utf8(device.device_name);
    }
    // Without this the test would pass with nothing checked if no device record led to this
    // adapter.
    EXPECT_GT(devices, 0);
}

TEST_P(HarvinAdapterTest, SaleAdjustmentsApplyOnceWithTheirSign) {
    // The caller gives a positive value and a type. For the discounts, types 1 and 3, the adapter
    // negates it, so 5000 goes out as -0.50; for the surcharges, types 2 and 4, it goes out as
    // given.
    adapter.setAdjustmentOnNextSale(1, 5000);  // amount discount 0.50
    adapter.sell(u"A", 1, 100000, 1000, u"");
    EXPECT_EQ(last_args(model.sale_with_amount), (Args{u"A", model.letter(1), u"10.00", u"1.000", u"", u"-0.50"}));
    EXPECT_EQ(calls_of(model.sale_with_amount)[0].position, model.sale_with_amount_position);

    adapter.sell(u"B", 1, 100000, 1000, u"");
    // The adjusted sale used another member, so the single plain sale here is the second one.
    EXPECT_EQ(calls_of(model.sale).size(), 1u) << "the adjustment was used up";

    adapter.setAdjustmentOnNextSale(2, 10000);  // amount surcharge 1.00
    adapter.sell(u"A", 1, 25000, 1000, u"");
    EXPECT_EQ(last_args(model.sale_with_amount), (Args{u"A", model.letter(1), u"2.50", u"1.000", u"", u"1.00"}));

    // Percentages share the scale of four implied decimals: 100000 is written as 10.00 and means
    // 10 %.
    adapter.setAdjustmentOnNextSale(4, 100000);  // percentage surcharge 10 %
    adapter.sell(u"C", 1, 100000, 1000, u"");
    EXPECT_EQ(last_args(model.sale_with_percentage).back(), u"10.00");
    EXPECT_EQ(calls_of(model.sale_with_percentage)[0].position, model.sale_with_percentage_position);

    adapter.setAdjustmentOnNextSale(3, 100000);  // percentage discount
    adapter.sell(u"D", 1, 100000, 1000, u"");
    EXPECT_EQ(last_args(model.sale_with_percentage).back(), u"-10.00");

    fake().reset();
    // An unknown type is not refused when it is set but at the next sale, which then returns 106
    // and sends nothing. That sale still uses the adjustment up, so the one after it goes out
    // plain.
    adapter.setAdjustmentOnNextSale(5, 100000);
    EXPECT_EQ(adapter.sell(u"E", 1, 100000, 1000, u""), 106);
    EXPECT_TRUE(fake().calls().empty());
    adapter.sell(u"F", 1, 100000, 1000, u"");
    EXPECT_EQ(members_called(), (std::vector<std::string>{model.sale})) << "refused adjustment cleared";
}

// The negation of the smallest amount has no 64-bit value: it stops at the largest, so the sign
// that goes out is still the negated one.
TEST_P(HarvinAdapterTest, TheSmallestAmountIsNegatedWithoutWrappingRound) {
    constexpr int64_t kSmallest = std::numeric_limits<int64_t>::min();
    // The value is -9223372036854775808. Its negation is held at 9223372036854775807, or
    // 922337203685477.5807, and cutting to two places gives the text expected here.
    adapter.setAdjustmentOnNextSale(1, kSmallest);
    adapter.sell(u"A", 1, 100000, 1000, u"");
    EXPECT_EQ(last_args(model.sale_with_amount).back(), u"922337203685477.58");
    // Type 3 is a percentage discount and goes to another member, where the adjustment is the
    // third argument. The same limit has to hold there.
    adapter.setAdjustmentOnNextSubtotal(3, kSmallest);
    adapter.subtotal();
    EXPECT_EQ(last_args("CMD_51_0_1")[2], u"922337203685477.58");
    fake().reset();
    // A refund is sent as a sale with the negated price, so the price in the third argument meets
    // the same limit.
    adapter.refund(u"Back", 1, kSmallest);
    ASSERT_EQ(fake().calls().size(), 1u);
    EXPECT_EQ(fake().calls()[0].args[2], u"922337203685477.58") << "the refund's price is the negated amount";
}

TEST_P(HarvinAdapterTest, SubtotalWithAndWithoutAdjustment) {
    EXPECT_EQ(adapter.subtotal(), 0);
    Args plain{u"1", u"1"};
    // After the two leading flags come one place for the subtotal and one for each tax group: with
    // 8 groups, 11 arguments in all.
    plain.resize(plain.size() + 1 + model.groups);  // SubTotal and the group sums come back empty
    EXPECT_EQ(last_args("CMD_51_0_0"), plain);

    adapter.setAdjustmentOnNextSubtotal(2, 20000);
    // An amount goes to CMD_51_0_2 and a percentage to CMD_51_0_1. The sign follows the sale's
    // rule: surcharge 20000 goes out as 2.00, discount 50000 as -5.00.
    adapter.subtotal();
    EXPECT_EQ(last_args("CMD_51_0_2")[2], u"2.00");
    adapter.setAdjustmentOnNextSubtotal(3, 50000);
    adapter.subtotal();
    EXPECT_EQ(last_args("CMD_51_0_1")[2], u"-5.00");

    fake().reset();
    // An unknown type gives -1 here, where a sale gives 106. It is used up in the same way, so the
    // next subtotal is plain.
    adapter.setAdjustmentOnNextSubtotal(6, 50000);
    EXPECT_EQ(adapter.subtotal(), -1);
    EXPECT_TRUE(fake().calls().empty());
    adapter.subtotal();
    EXPECT_EQ(members_called(), (std::vector<std::string>{"CMD_51_0_0"}));
}

TEST_P(HarvinAdapterTest, PaymentAnswersRemainderOrChange) {
    int64_t balance = 0;
    // Code D says something is still to be paid, so the balance is positive: 2.50 becomes 25000.
    // The payment mode 1 goes out as P, as the next check shows.
    fake().reply(model.payment, answer(0, {{"PaidCode", u"D"}, {"Amount_Out", u"2.50"}}));
    EXPECT_EQ(adapter.total(u"", u"1", 200000, balance), 0);
    EXPECT_EQ(last_args(model.payment), (Args{u"P", u"20.00", u"", u""}));
    EXPECT_EQ(balance, 25000);

    fake().reply(model.payment, answer(0, {{"PaidCode", u"D"}, {"Amount_Out", u"0.50"}}));
    adapter.total(u"", u"C", 10000, balance);
    // A mode other than 1 is passed on as it is.
    EXPECT_EQ(last_args(model.payment)[0], u"C");
    EXPECT_EQ(balance, 5000) << "a remainder below one unit is still a remainder";

    // Code R means change, and the balance turns negative: 0.30 becomes -3000. The sign is the
    // only thing that tells change from a remainder.
    fake().reply(model.payment, answer(0, {{"PaidCode", u"R"}, {"Amount_Out", u"0.30"}}));
    adapter.total(u"", u"P", 10000, balance);
    EXPECT_EQ(balance, -3000);

    // Code F makes the call fail with -1 although the server's result was 0. A result that is
    // itself an error, as in the next reply, comes back unchanged.
    fake().reply(model.payment, answer(0, {{"PaidCode", u"F"}, {"Amount_Out", u"1.00"}}));
    EXPECT_EQ(adapter.total(u"", u"P", 10000, balance), -1);
    fake().reply(model.payment, answer(-5));
    EXPECT_EQ(adapter.total(u"", u"P", 10000, balance), -5);
}

TEST_P(HarvinAdapterTest, FiscalTextIsSplitIntoLinesOfTheLineWidth) {
    struct Case {
        std::u16string text;
        Args lines;
    };
    const size_t width = static_cast<size_t>(model.line_width);
    const std::u16string full(width, u'x');
    // The first case needs a line width from 34 to 49, so that 100 characters make two full lines
    // and a shorter rest; at 42 that rest is 16. A carriage return inside a line is kept, but one
    // that ends a line is dropped, even where the line ends only because the width is reached. A
    // line end right after a full line adds no empty line.
    for (const Case& c : std::vector<Case>{
             {std::u16string(100, u'x'), {full, full, std::u16string(100 - 2 * width, u'x')}},
             {std::u16string(width + 1, u'x'), {full, u"x"}},
             {u"A\r\n\r\nB", {u"A", u"B"}},
             {full + u"\n", {full}},
             {u"ab\rcd", {u"ab\rcd"}},
             {std::u16string(width - 1, u'y') + u"\rz", {std::u16string(width - 1, u'y'), u"z"}},
             {u"", {}},
         }) {
        fake().reset();
        // The empty text also returns 0, with no line sent.
        EXPECT_EQ(adapter.printFiscalText(c.text), 0);
        Args sent;
        for (const auto& call : calls_of("CMD_54_0_0")) sent.push_back(call.args[0]);
        EXPECT_EQ(sent, c.lines);
    }
}

TEST_P(HarvinAdapterTest, AFailedLineIsSentOnceMore) {
    // Two lines: one full line of a and a short one of b.
    const std::u16string text = std::u16string(model.line_width, u'a') + std::u16string(4, u'b');
    fake().reply("CMD_54_0_0", answer(-5));
    EXPECT_EQ(adapter.printFiscalText(text), 0);
    // Three calls: the first line refused, the same line again, then the second line. One failure
    // does not show in the result, which is that of the last call.
    EXPECT_EQ(calls_of("CMD_54_0_0").size(), 3u) << "the retried line succeeded, so the rest follows";

    fake().reset();
    // Both queued failures fall on the first line, so the second line is never sent, and the text
    // returns the printer's error.
    fake().reply("CMD_54_0_0", answer(-5));
    fake().reply("CMD_54_0_0", answer(-5));
    EXPECT_EQ(adapter.printFiscalText(text), -5);
    EXPECT_EQ(calls_of("CMD_54_0_0").size(), 2u) << "a line failing twice stops the text";
}

TEST_P(HarvinAdapterTest, DateAndTime) {
    fake().reply("CMD_62_0_0", answer(0, {{"FP_ANSWER", u"31-01-24 15:30:07"}}));
    std::u16string date;
    EXPECT_EQ(adapter.getDateAndTime(date, 19), 0);
    EXPECT_EQ(date, u"31012024153007");
    fake().reply("CMD_62_0_0", answer(0, {{"FP_ANSWER", u"31-01-24 15:30:07"}}));
    // The reply is as good as the one before, so the -1 comes from the smaller buffer size alone.
    EXPECT_EQ(adapter.getDateAndTime(date, 16), -1);

    EXPECT_EQ(adapter.setDateAndTime(u"310120241530"), 0);
    // The twelve digits are split into a date and a time argument; no seconds are sent.
    EXPECT_EQ(last_args("CMD_61_0_0"), (Args{u"31-01-24", u"15:30"}));
}

TEST_P(HarvinAdapterTest, HeaderCashAndNonFiscalCommands) {
    adapter.setHeaderLine(5, u"Shop");
    EXPECT_EQ(last_args("CMD_43_0_0"), (Args{u"5", u"Shop"}));
    // The sign of the amount goes out with the text: a negative amount takes cash out.
    adapter.cashInOut(-50000);
    EXPECT_EQ(last_args("CMD_70_0_0")[0], u"-5.00");
    adapter.openNonFiscalReceipt();
    adapter.printNonFiscalText(u"hello");
    adapter.closeNonFiscalReceipt();
    EXPECT_EQ(last_args("CMD_42_0_0"), (Args{u"hello"}));
    adapter.cancelFiscalReceipt();
    adapter.closeFiscalReceipt();
    // The full list shows that each of these methods makes exactly one call, with no status query
    // or retry between them.
    EXPECT_EQ(members_called(), (std::vector<std::string>{"CMD_43_0_0", "CMD_70_0_0", "CMD_38_0_0", "CMD_42_0_0",
                                                          "CMD_39_0_0", "CMD_60_0_0", "CMD_56_0_0"}));
}

TEST_P(HarvinAdapterTest, DayTotalsAreWrittenFrom64BitAmounts) {
    // The day total is the sum over the groups: 30000000000.00 plus 0.50 plus 1.00 is
    // 30000000001.50, written as 300000000015000. The model's last output is filled so that a sum
    // that stops one group early is noticed, and the size of the first needs 64 bits.
    fake().reply("CMD_65_0_0",
                 answer(0, {{"TotA", u"30000000000.00"}, {"TotB", u"0.50"}, {model.last_day_output, u"1.00"}}));
    std::u16string text;
    EXPECT_EQ(adapter.getDayTotal(text), 0);
    EXPECT_EQ(last_args("CMD_65_0_0")[0], u"0");
    EXPECT_EQ(text, u"300000000015000");

    fake().reply("CMD_65_0_0", answer(0, {{"TotB", u"25000000000.00"}}));
    EXPECT_EQ(adapter.getTotalizerGrossDay(2, text), 0);
    EXPECT_EQ(text, u"250000000000000");
    // The third call has no scripted reply and so succeeds with empty outputs; the 106 therefore
    // comes from the group check.
    EXPECT_EQ(adapter.getTotalizerGrossDay(model.groups + 1, text), 106);
    EXPECT_EQ(calls_of("CMD_65_0_0").size(), 3u) << "the group is checked after the call";
}

TEST_P(HarvinAdapterTest, ReceiptAndNetTotalizers) {
    // The name of the last group's output follows from the group count: with 8 groups it is TaxH.
    const std::string last_tax = std::string("Tax") + static_cast<char>('A' + model.groups - 1);
    // A standing reply, because each totalizer query below asks the printer again.
    fake().always("CMD_103_0_0", answer(0, {{"TaxA", u"12.50"}, {"TaxC", u"10.90"}, {last_tax, u"2.00"}}));
    std::u16string text;
    EXPECT_EQ(adapter.getTotalizerGrossReceipt(1, text), 0);
    EXPECT_EQ(text, u"125000");
    EXPECT_EQ(adapter.getTotalizerGrossReceipt(model.groups, text), 0);
    EXPECT_EQ(text, u"20000");
    EXPECT_EQ(adapter.getTotalizerGrossReceipt(model.groups + 1, text), 106);
    // The net value is worked out by the adapter from the gross one: 12.50 over 1.25 is 10.00. For
    // group 3, 10.90 over 1.09 is 10.00 as well.
    EXPECT_EQ(adapter.getTotalizerNetReceipt(1, text), 0);
    EXPECT_EQ(text, u"100000") << "12.50 at 25 % VAT";
    EXPECT_EQ(adapter.getTotalizerNetReceipt(3, text), 0);
    EXPECT_EQ(text, u"100000") << "10.90 at 9 % VAT";
    EXPECT_EQ(adapter.getTotalizerNetReceipt(0, text), 106);

    // The net day total takes two queries, and their order matters to the queue: the first, sent
    // with 1, brings 2.00, the second, sent with 0, brings 12.00. The result is the second less
    // the first, 10.00.
    fake().reply("CMD_65_0_0", answer(0, {{"TotB", u"2.00"}}));
    fake().reply("CMD_65_0_0", answer(0, {{"TotB", u"12.00"}}));
    EXPECT_EQ(adapter.getTotalizerNetDay(2, text), 0);
    EXPECT_EQ(text, u"100000");
    EXPECT_EQ(calls_of("CMD_65_0_0")[0].args[0], u"1");
    EXPECT_EQ(calls_of("CMD_65_0_0")[1].args[0], u"0");
}

TEST_P(HarvinAdapterTest, GrandTotalsSinceTheFirstClosure) {
    const std::string last_total = std::string("Tot") + static_cast<char>('A' + model.groups - 1);
    // The closure query is made anew for each grand total, hence a standing reply, while the
    // totals are queued one by one.
    fake().always("CMD_64_0_0", answer(0, {{model.closure_number, u"41"}, {"ClosureDate", u"310124"}}));
    fake().reply(model.gross_totals, answer(0, {{"TotA", u"10.25"}, {last_total, u"0.75"}}));
    std::u16string text;
    EXPECT_EQ(adapter.getGrandTotal(text), 0);
    // Again a sum over the groups: 10.25 plus 0.75 is 11.00.
    EXPECT_EQ(text, u"110000");
    EXPECT_EQ(last_args(model.gross_totals)[0], u"1");
    // The range runs from closure 1 to one past the last: 41 closures are done, so the upper end
    // is 42.
    EXPECT_EQ(last_args(model.gross_totals)[1], u"42");

    fake().reply(model.gross_totals, answer(0, {{last_total, u"99999999999.99"}}));
    EXPECT_EQ(adapter.getTotalizerGrossGrand(model.groups, text), 0);
    EXPECT_EQ(text, u"999999999999900");
    // Net grand totals come straight from the printer through a member of their own, so no rate is
    // applied, unlike the day and receipt net values.
    fake().reply(model.net_totals, answer(0, {{"NetB", u"3.00"}}));
    EXPECT_EQ(adapter.getTotalizerNetGrand(2, text), 0);
    EXPECT_EQ(text, u"30000");
    EXPECT_EQ(calls_of(model.net_totals)[0].position, model.net_totals_position);
    EXPECT_EQ(adapter.getTotalizerNetGrand(model.groups + 1, text), 106);

    fake().reply(model.gross_totals, answer(-5));
    EXPECT_EQ(adapter.getTotalizerGrossGrand(1, text), -5);
}

TEST_P(HarvinAdapterTest, LastClosure) {
    fake().reply("CMD_64_0_0", answer(0, {{model.closure_number, u"41"}, {"ClosureDate", u"310124"}}));
    int32_t number = 0;
    std::u16string date;
    EXPECT_EQ(adapter.getLastZrepDate(&number, &date), 0);
    EXPECT_EQ(number, 41);
    // The six-digit closure date gets the century 20 and a time of zeros.
    EXPECT_EQ(date, u"31012024000000");

    std::u16string text;
    // A failed closure query ends the grand total with that result: without the closure number
    // there is no range to ask for, so the totals are not requested.
    fake().reply("CMD_64_0_0", answer(-4));
    EXPECT_EQ(adapter.getGrandTotal(text), -4);
    EXPECT_TRUE(calls_of(model.gross_totals).empty());
}

TEST_P(HarvinAdapterTest, ReceiptInformation) {
    int32_t kind = -1, state = -1;
    // With no receipt open the kind is 0 and the printer state 1.
    fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u"0"}}));
    EXPECT_EQ(adapter.getRecInfo(kind, state), 0);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(state, 1);

    // The cases run from a fiscal receipt with nothing paid, through part paid, to fully paid:
    // tender 0, 500 and 1000 of 1000 give states 2, 3 and 4. With both 0x08 and 0x20 set in byte 2
    // the receipt counts as non-fiscal, state 9. The last case has neither bit: an open receipt of
    // no known kind fails with -1.
    std::vector<ReceiptCase> cases{{0, 0x08, u"0", 0, 1, 2},
                                   {0, 0x08, u"500", 0, 1, 3},
                                   {0, 0x08, u"1000", 0, 1, 4},
                                   {0, 0x28, u"0", 0, 2, 9},
                                   {0, 0, u"0", -1, 0, 77}};
    cases.insert(cases.end(), model.own_receipt_cases.begin(), model.own_receipt_cases.end());
    for (const ReceiptCase& c : cases) {
        fake().set_status({0, c.byte1, c.byte2, 0, 0x06, 0x12});
        fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u"1"}, {"Amount", u"1000"}, {"Tender", c.tender}}));
        // A marker value: the case that fails expects it back, which shows that the state is left
        // alone on failure.
        state = 77;
        EXPECT_EQ(adapter.getRecInfo(kind, state), c.result) << int{c.byte1} << " " << int{c.byte2};
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(state, c.state);
    }
}

TEST_P(HarvinAdapterTest, CurrentReceiptTotal) {
    std::u16string text;
    // The amount left over in the reply is ignored when no receipt is open; the text is a plain 0.
    fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u"0"}, {"Amount", u"1250"}}));
    EXPECT_EQ(adapter.getCurRecTotal(text), 0);
    EXPECT_EQ(text, u"0");
    // The total is what is left to pay: 1250 less 250 is 1000 printer units, which at two decimals
    // is 10.00 or 100000.
    fake().reply("CMD_76_0_0", answer(0, {{"FT_Opened", u"1"}, {"Amount", u"1250"}, {"Tender", u"250"}}));
    EXPECT_EQ(adapter.getCurRecTotal(text), 0);
    EXPECT_EQ(text, u"100000");
}

TEST_P(HarvinAdapterTest, DayOpenedFreeRecordsAndDayInformation) {
    bool opened = true;
    // The day counts as open once a group total is not zero. A total in the last group alone is
    // enough, as the next reply shows.
    fake().reply("CMD_65_0_0", answer(0, {{"TotA", u"0.00"}}));
    EXPECT_EQ(adapter.getDayOpened(opened), 0);
    EXPECT_FALSE(opened);
    fake().reply("CMD_65_0_0", answer(0, {{model.last_day_output, u"12.00"}}));
    adapter.getDayOpened(opened);
    EXPECT_TRUE(opened);

    int32_t records = 5;
    // Zero free records is reported as a failure, and the caller's value keeps its 5.
    fake().reply("CMD_68_0_0", answer(0, {{"Logical", u"0"}}));
    EXPECT_EQ(adapter.getFMFreeRecs(records), -1);
    EXPECT_EQ(records, 5);
    fake().reply("CMD_68_0_0", answer(0, {{"Logical", u"1830"}}));
    EXPECT_EQ(adapter.getFMFreeRecs(records), 0);
    EXPECT_EQ(records, 1830);

    fake().reply(model.day_info, answer(0, {{"Cash", u"10.00"}, {"Receipt", u"17"}}));
    std::u16string cash, receipt;
    // Null pointers mark values the caller does not want and are skipped. The texts are handed
    // over as the printer sent them, so the cash amount is 10.00 and not OPOS digits.
    EXPECT_EQ(adapter.getAdditionalDayInfo(&cash, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, &receipt),
              0);
    EXPECT_EQ(cash, u"10.00");
    EXPECT_EQ(receipt, u"17");
}

TEST_P(HarvinAdapterTest, StatusBitsGiveFlagsAndTheFirstMatchingCode) {
    // Each case is a byte, a bit and the code expected when that bit alone leaves its healthy
    // state. Byte 2 bit 1, paper near end, sets a flag but gives 0, because it is a warning and
    // not an error.
    std::vector<StatusCase> cases{{5, 5, 208}, {5, 4, 208}, {5, 2, 208}, {0, 6, 201}, {0, 4, 208},
                                  {0, 2, 209}, {0, 1, 106}, {1, 4, 208}, {1, 3, 209}, {1, 1, 207},
                                  {2, 0, 203}, {4, 2, 208}, {4, 1, 208}, {4, 0, 208}, {2, 1, 0}};
    cases.insert(cases.end(), model.own_status_cases.begin(), model.own_status_cases.end());
    for (const StatusCase& c : cases) {
        auto status = kHealthy;
        // Flips the bit: one that is set in the healthy status is tested cleared, one that is
        // clear is tested set. Both kinds of rule are covered by the same loop.
        status[c.byte] ^= static_cast<uint8_t>(1 << c.bit);
        answered_with(status);
        StatusFlags flags;
        // A leftover value, so that the check for 0 below proves the flags are cleared first.
        flags.spare = 1;
        EXPECT_EQ(adapter.checkStatus(flags), c.result) << c.byte << "." << c.bit;
        EXPECT_EQ(flags.coverOpen, c.byte == 0 && c.bit == 6);
        EXPECT_EQ(flags.recEmpty, c.byte == 2 && c.bit == 0);
        EXPECT_EQ(flags.recNearEnd, c.byte == 2 && c.bit == 1);
        EXPECT_EQ(flags.spare, 0);
    }
    // Sets bit 6 of byte 0 and bit 0 of byte 2 together, which alone would give 201 and 203. The
    // order of the rules decides.
    answered_with({0x40, 0, 0x01, 0, 0x06, 0x12});
    const size_t calls = fake().calls().size();
    StatusFlags flags;
    EXPECT_EQ(adapter.checkStatus(flags), 201) << "cover open comes before no paper";
    EXPECT_EQ(fake().calls().size(), calls) << "the status came with the last answer";
}

TEST_P(HarvinAdapterTest, StatusQueriesAskForAFreshStatusFirst) {
    // 0x40 in byte 0 is the cover bit and 0x02 in byte 2 the near-end bit. Bit 0 of byte 2, paper
    // empty, stays clear, so that query has to come back false.
    fake().set_status({0x40, 0, 0x02, 0, 0x06, 0x12});
    bool state = false;
    EXPECT_EQ(adapter.getCoverStatus(state), 0);
    EXPECT_TRUE(state);
    EXPECT_EQ(adapter.getRecPaperNearEndStatus(state), 0);
    EXPECT_TRUE(state);
    EXPECT_EQ(adapter.getRecPaperEmptyStatus(state), 0);
    EXPECT_FALSE(state);
    // One fresh status for each of the three queries: none relies on the one before.
    EXPECT_EQ(calls_of("CMD_74_0_1").size(), 3u);

    fake().reply("CMD_74_0_1", answer(-5));
    // Set to true beforehand, so that a query which wrote false after the failed command would be
    // noticed.
    state = true;
    EXPECT_EQ(adapter.getRecPaperEmptyStatus(state), -5);
    EXPECT_TRUE(state) << "no bit read after a failed status";

    EXPECT_TRUE(adapter.getTrainingModeStatus());
    // 0x1A differs from the earlier 0x12 only in bit 3 of byte 5. Training mode is reported while
    // that bit is clear.
    answered_with({0, 0, 0, 0, 0x06, 0x1A});
    EXPECT_FALSE(adapter.getTrainingModeStatus());
}

TEST_P(HarvinAdapterTest, ConnectionStatusIsAnySetBit) {
    answered_with({});
    const size_t calls = fake().calls().size();
    EXPECT_FALSE(adapter.checkConnectionStatus());
    // A single bit in byte 3 is enough: what it means does not matter, only that the printer
    // answered with something.
    answered_with({0, 0, 0, 0x80, 0, 0});
    EXPECT_TRUE(adapter.checkConnectionStatus());
    EXPECT_EQ(fake().calls().size(), calls + 1) << "only the command that brought the status";
}

TEST_P(HarvinAdapterTest, ResetClosesWhatIsOpen) {
    // Non-fiscal receipt open, no fiscal receipt.
    fake().set_status({0, 0, 0x20, 0, 0x06, 0x12});
    // Byte 2 holds 0x20, so the non-fiscal receipt is closed. Bit 0x08 is clear, so there is no
    // fiscal receipt to cancel.
    EXPECT_EQ(adapter.resetFiscPrinter(), 0);
    EXPECT_EQ(calls_of("CMD_39_0_0").size(), 1u);
    EXPECT_TRUE(calls_of("CMD_60_0_0").empty());

    // Fiscal receipt open: cancelled.
    fake().reset();
    fake().set_status({0, 0, 0x08, 0, 0x06, 0x12});
    // A cancel that succeeds finishes the job, so no close is sent after it.
    EXPECT_EQ(adapter.resetFiscPrinter(), 0);
    EXPECT_EQ(calls_of("CMD_60_0_0").size(), 1u);
    EXPECT_TRUE(calls_of("CMD_56_0_0").empty());

    // Cancel and close refused: the rest paid, then closed.
    fake().reset();
    fake().set_status({0, 0, 0x08, 0, 0x06, 0x12});
    // One refusal is queued for the cancel and one for the close. The second close finds its queue
    // empty and succeeds, so the reset ends with 0 after cancel, close, payment and close again.
    fake().reply("CMD_60_0_0", answer(-5));
    fake().reply("CMD_56_0_0", answer(-5));
    EXPECT_EQ(adapter.resetFiscPrinter(), 0);
    EXPECT_EQ(calls_of("CMD_53_0_1").size(), 1u);
    EXPECT_EQ(last_args("CMD_53_0_1"), model.settle_payment_args);
    EXPECT_EQ(calls_of("CMD_56_0_0").size(), 2u);
}

TEST_P(HarvinAdapterTest, ResetStopsAtPrinterErrors) {
    struct Case {
        std::array<uint8_t, 6> status;
        int32_t result;
    };
    // Each status has a fiscal receipt open, so a reset that ignored the error would send a
    // cancel. The first three set an error bit in byte 0, the fourth adds paper empty to byte 2.
    // The last one clears bit 4 of byte 5, a bit that is an error when it is missing.
    for (const Case& c : std::vector<Case>{{{0x10, 0, 0x08, 0, 0x06, 0x12}, 208},
                                           {{0x04, 0, 0x08, 0, 0x06, 0x12}, 209},
                                           {{0x40, 0, 0x08, 0, 0x06, 0x12}, 201},
                                           {{0, 0, 0x09, 0, 0x06, 0x12}, 203},
                                           {{0, 0, 0x08, 0, 0x06, 0x02}, 208}}) {
        fake().reset();
        fake().set_status(c.status);
        EXPECT_EQ(adapter.resetFiscPrinter(), c.result);
        EXPECT_EQ(members_called().front(), "CMD_74_0_1");
        EXPECT_TRUE(calls_of("CMD_60_0_0").empty());
    }
    // When the fresh status itself fails, its result is returned and no bit is judged.
    fake().reply("CMD_74_0_1", answer(-4));
    EXPECT_EQ(adapter.resetFiscPrinter(), -4);
}

// A refused cancel lets the reset go on; one whose answer was lost may have been carried out, so
// the reset stops there. The flags come with the cancel's own answer: reading them calls nothing.
TEST_P(HarvinAdapterTest, AFailedCallBringsItsLostAndHeardFlagsWithIt) {
    struct Case {
        const char* name;
        bool lost, heard;
    };
    for (const Case& c : {Case{"answer damaged", true, true}, Case{"silence", true, false},
                          Case{"refused", false, true}}) {
        fake().reset();
        fake().set_status({0, 0, 0x08, 0, 0x06, 0x12});
        FakeReply cancel = answer(-5);
        // The flags belong to this one reply, so they reach the adapter with the cancel's answer
        // and no other.
        cancel.lost = c.lost;
        cancel.heard = c.heard;
        fake().reply("CMD_60_0_0", cancel);
        // The printer did answer and said no, so the receipt is still open and the reset moves on
        // to closing it.
        if (!c.lost) {
            adapter.resetFiscPrinter();
            EXPECT_FALSE(calls_of("CMD_56_0_0").empty()) << c.name << ": the reset goes on";
            continue;
        }
        // The result is a code of its own and not the cancel's -5, so a caller can tell a lost
        // exchange from a refusal.
        EXPECT_EQ(adapter.resetFiscPrinter(), opos::kExchangeFailed) << c.name;
        EXPECT_EQ(members_called().back(), "CMD_60_0_0") << c.name << ": nothing after it";
        // Counted before the flags are read and compared after, to show that both come from the
        // stored answer.
        const size_t calls = fake().calls().size();
        EXPECT_EQ(adapter.answerLost(), c.lost) << c.name;
        EXPECT_EQ(adapter.answerHeard(), c.heard) << c.name;
        EXPECT_EQ(fake().calls().size(), calls) << c.name << ": no call for the flags";
    }
}

TEST_P(HarvinAdapterTest, ResetClearsPendingAdjustments) {
    // One adjustment of each kind is left pending across the reset. The sale and the subtotal
    // after it must both use their plain members, which are counted below.
    adapter.setAdjustmentOnNextSale(1, 10000);
    adapter.setAdjustmentOnNextSubtotal(1, 10000);
    adapter.resetFiscPrinter();
    adapter.sell(u"A", 1, 10000, 1000, u"");
    adapter.subtotal();
    EXPECT_EQ(calls_of(model.sale).size(), 1u);
    EXPECT_EQ(calls_of("CMD_51_0_0").size(), 1u);
}

TEST_P(HarvinAdapterTest, RawCommandAnswerIsBoundedByTheBuffer) {
    std::u16string buffer = u"in";
    // This member answers with a Boolean, so the flag decides: true gives 0 and false gives -1.
    // The answer text comes back through a named output.
    fake().reply("CUSTOM_CMD", FakeReply{0, true, {}, {{"OUTPUT_STR", u"answer"}}});
    EXPECT_EQ(adapter.customCMD(45, buffer, 200), 0);
    // The buffer is both input and output: its old content goes out as the second argument, and
    // the answer then replaces it.
    EXPECT_EQ(last_args("CUSTOM_CMD"), (Args{u"45", u"in", u""}));
    EXPECT_EQ(buffer, u"answer");

    fake().reply("CUSTOM_CMD", FakeReply{0, true, {}, {{"OUTPUT_STR", std::u16string(300, u'z')}}});
    EXPECT_EQ(adapter.customCMD(45, buffer, 200), 0);
    // A size of 200 leaves room for 199 characters, the last place being kept back, so an answer
    // of 300 is cut there.
    EXPECT_EQ(buffer, std::u16string(199, u'z'));

    buffer = u"kept";
    // This reply has no output text, so success alone must not empty the caller's buffer.
    fake().reply("CUSTOM_CMD", flag(true));
    EXPECT_EQ(adapter.customCMD(45, buffer, 200), 0);
    EXPECT_EQ(buffer, u"kept") << "an empty answer leaves the buffer";
    fake().reply("CUSTOM_CMD", flag(false));
    EXPECT_EQ(adapter.customCMD(45, buffer, 200), -1);
}

TEST_P(HarvinAdapterTest, HealthLevels) {
    EXPECT_EQ(adapter.checkHealth(1), 0);
    EXPECT_EQ(adapter.checkHealth(2), 0);
    // Level 3 is refused with 106. As the empty call list shows, none of the levels asks the
    // printer anything.
    EXPECT_EQ(adapter.checkHealth(3), 106);
    EXPECT_TRUE(fake().calls().empty());
}

}  // namespace
}  // namespace korvel::testing
