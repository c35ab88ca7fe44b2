// The receipt methods: what the printer receives, the PrinterState they move through, and their
// refusals.
#include <functional>

#include "log_lines.h"
#include "platform/rtl/codepage.h"
#include "service_fixture.h"

namespace korvel::kestova::test {
namespace {

using Receipts = ServiceTest;

// Follows one receipt from begin to end. The adjustment is held until the next item, the two
// payments move the state from receipt to total to ending, and only EndFiscalReceipt brings it
// back to monitor.
TEST_F(Receipts, ASalesReceiptWithAnAdjustmentFirst) {
    ready();
    // The value must be missing before the receipt; otherwise the check for 1 at the end would not
    // show that this receipt wrote it.
    ASSERT_EQ(registry_dword("DayOpened"), std::nullopt);
    // Command 53 is the payment. The fake answers the first one with D2.00, which fits 3.70 less
    // 1.70, and the handler is replaced with R0.00 before the second, so the same call ends in a
    // different state.
    fp().handler = [](int32_t cmd, const std::string&) {
        return cmd == 53 ? Reply{true, "D2.00"} : Reply{};
    };
    EXPECT_EQ(so->BeginFiscalReceipt(true), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_FISCAL_RECEIPT);
    EXPECT_EQ(so->PrintRecItemAdjustment(1, u"Promotion", 10000, 1), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItem(u"Bread", 25000, 2000, 1, 0, u""), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItem(u"Milk", 12000, 0, 2, 0, u""), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecSubtotal(0), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecTotal(37000, 17000, u"P"), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_FISCAL_RECEIPT_TOTAL) << "2.00 still to pay";
    fp().handler = [](int32_t cmd, const std::string&) { return cmd == 53 ? Reply{true, "R0.00"} : Reply{}; };
    EXPECT_EQ(so->PrintRecTotal(37000, 20000, u"P"), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_FISCAL_RECEIPT_ENDING);
    EXPECT_EQ(so->EndFiscalReceipt(false), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_MONITOR);
    EXPECT_FALSE(so->headerPrinted);
    EXPECT_EQ(registry_dword("DayOpened"), 1u);

    // Amounts count ten-thousandths and quantities thousandths: 25000 for 2000 is 2.50 for 2.000,
    // so 1.25 each. The held 10000 becomes ;-1.00 on the Bread line, and its text follows as a
    // separate 54. Milk's quantity 0 is sent as 1.000, and VatInfo 1 and 2 become the letters A
    // and B.
    const std::vector<Exchange> expected{
        {48, "1,0000,7"}, {49, "Bread\tA1.25*2.000;-1.00"}, {54, "Promotion"}, {49, "Milk\tB1.20*1.000"},
        {51, "11"},       {53, "\tP+1.70"},                 {53, "\tP+2.00"},   {56, ""},
    };
    std::vector<Exchange> printed;
    // Command 74 is the status question, as the sensor test shows. Those are left out so that the
    // comparison covers only the order and data of the other commands.
    for (const Exchange& e : fp().sent)
        if (e.cmd != 74) printed.push_back(e);
    EXPECT_EQ(printed, expected);
}

// With false, beginning the receipt sends no opening command; the first item sends 48 and then its
// own line. Code that changes when the receipt opens must keep the 48 ahead of the first 49.
TEST_F(Receipts, WithoutHeaderTheFirstItemOpensTheReceipt) {
    ready();
    ASSERT_EQ(so->SetPOSID(u"12", u"3"), OPOS_SUCCESS);
    EXPECT_EQ(so->BeginFiscalReceipt(false), OPOS_SUCCESS);
    EXPECT_TRUE(fp().data_of(48).empty());
    EXPECT_EQ(so->PrintRecItem(u"Tea", 150000, 3000, 1, 0, u""), OPOS_SUCCESS);
    // SetPOSID takes the till first and the operator second, while the command carries the
    // operator first and the till last.
    EXPECT_EQ(fp().data_of(48), std::vector<std::string>{"3,4719,12"}) << "the operator and till of SetPOSID";
    EXPECT_EQ(fp().data_of(49), std::vector<std::string>{"Tea\tA5.00*3.000"}) << "15.00 for 3 is 5.00 each";
}

TEST_F(Receipts, ItemRefusals) {
    ready();
    // Beginning without a header leaves the printer's receipt unopened, so an empty sent list
    // below proves that a refusal came before the opening command and not just before the sale
    // line.
    ASSERT_EQ(so->BeginFiscalReceipt(false), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItem(u"Tea", 10000, -1000, 1, 0, u""), OPOS_E_ILLEGAL);
    EXPECT_TRUE(fp().sent.empty()) << "a negative quantity is refused before the receipt opens";
    // The printer gets a unit price in whole cents: 10.00 / 3 rounds to 3.33, and 3.33 * 3 books
    // 9.99. An amount that can't be booked exactly is refused, not rounded.
    EXPECT_EQ(so->PrintRecItem(u"Tea", 100000, 3000, 1, 0, u""), OPOS_E_ILLEGAL) << "10.00 for 3 books 9.99";
    EXPECT_TRUE(fp().sent.empty());
    // 0 and 7 are the neighbours of the valid groups 1 to 6, so both ends of the range are
    // covered.
    for (int32_t vat : {0, 7}) {
        EXPECT_EQ(so->PrintRecItem(u"Tea", 10000, 1000, vat, 0, u""), OPOS_E_ILLEGAL);
        EXPECT_EQ(rtl::utf16_to_utf8(so->ErrorString),
                  "PrintRecItem: VatInfo " + std::to_string(vat) +
                      " names no tax group of KorvelOmbrel_KEN, which books to tax groups 1 to 6");
    }
    EXPECT_TRUE(fp().sent.empty()) << "a tax group the printer lacks is refused before the receipt opens";
    // Once payment has begun, a sale and a void of the whole receipt are both refused because of
    // the state, with the extended code, although the arguments themselves are valid.
    so->PrinterState = FPTR_PS_FISCAL_RECEIPT_TOTAL;
    EXPECT_EQ(so->PrintRecItem(u"Tea", 10000, 1000, 1, 0, u""), OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_WRONG_STATE);
    EXPECT_EQ(so->PrintRecVoid(u""), OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_WRONG_STATE);
}

// Amounts at the edge of OPOS currency: what no printer amount carries is refused with nothing
// sent, what does is printed.
TEST_F(Receipts, AmountsAtTheEdgeOfTheRange) {
    constexpr int64_t kNearMost = 9'000'000'000'000'000'000;   // 900000000000000.00
    // One row is one call on a freshly prepared receipt. The receipt type is part of the row
    // because cash movements need a receipt of their own type.
    struct Case {
        const char* what;
        int32_t receiptType;
        std::function<int32_t(TKENOmbrelSO&)> call;
        std::vector<Exchange> sent{}; // nothing sent: refused
    };
    // INT64_MIN has no positive counterpart in 64 bits, so code that flips the sign of a void or
    // discount must check first. Quantity 1 means 0.001, so kNearMost for it would need a unit
    // price a thousand times larger, beyond int64_t. The largest accepted price, 9'999'999'900, is
    // 999999.99 in nine characters; one cent more needs ten. For a void the minus sign comes on
    // top of the nine.
    const Case cases[] = {
        {"the largest unit price", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecItem(u"Tea", 0, 1000, 1, INT64_MAX, u""); }},
        {"the smallest unit price", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecItem(u"Tea", 0, 1000, 1, INT64_MIN, u""); }},
        {"a price per unit beyond the range", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecItem(u"Tea", kNearMost, 1, 1, 0, u""); }},
        {"a price beyond the printer's nine characters", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecItem(u"Tea", kNearMost, 1000, 1, 0, u""); }},
        {"the largest price the printer takes", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecItem(u"Tea", 9'999'999'900, 1000, 1, 0, u""); },
         {{49, "Tea\tA999999.99*1.000"}}},
        {"a void of the smallest price", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecItemVoid(u"Tea", INT64_MIN, 1000, 1, 0, u""); }},
        {"a void beyond the printer's nine characters", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecItemVoid(u"Tea", kNearMost, 1000, 1, 0, u""); }},
        {"the largest void the printer takes", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecItemVoid(u"Tea", 9'999'999'900, 1000, 1, 0, u""); },
         {{49, "Tea\tA-999999.99*1.000"}}},
        {"a void item of the smallest amount", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecVoidItem(u"Tea", INT64_MIN, 1000, 0, 0, 1); }},
        {"the smallest amount discount", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecItemAdjustment(FPTR_AT_AMOUNT_DISCOUNT, u"", INT64_MIN, 1); }},
        {"the smallest subtotal discount", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecSubtotalAdjustment(FPTR_AT_AMOUNT_DISCOUNT, u"", INT64_MIN); }},
        {"the largest subtotal surcharge", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecSubtotalAdjustment(FPTR_AT_AMOUNT_SURCHARGE, u"", INT64_MAX); }},
        {"the smallest correction", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecRefund(u"Tea", INT64_MIN, 1); }},
        {"the largest correction", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecRefund(u"Tea", INT64_MAX, 1); }},
        {"the largest payment", FPTR_RT_SALES,
         [](TKENOmbrelSO& so) { return so.PrintRecTotal(0, INT64_MAX, u"P"); }},
        {"the largest cash in", FPTR_RT_CASH_IN, [](TKENOmbrelSO& so) { return so.PrintRecCash(INT64_MAX); }},
        {"the smallest cash out", FPTR_RT_CASH_OUT, [](TKENOmbrelSO& so) { return so.PrintRecCash(INT64_MIN); }},
    };
    ready();
    for (const Case& c : cases) {
        // The type can be written only outside a receipt, so the state goes back to monitor first
        // and to the receipt state after the type is set. Without this the previous row's state
        // would refuse the write.
        so->PrinterState = FPTR_PS_MONITOR;
        so->SetPropertyNumber(16034, c.receiptType);
        ASSERT_EQ(so->FiscalReceiptType, c.receiptType);
        so->PrinterState = FPTR_PS_FISCAL_RECEIPT;
        // These marks stand in for a real beginning. With the header counted as printed, no
        // opening command precedes the item line, and the sent list holds the row's own command or
        // nothing.
        so->receiptBegun = true;
        so->headerPrinted = true;
        so->lost_.learned(opos::PrinterReceipt{.fiscal_open = true});  // the receipt this object opened
        fp().sent.clear();
        const int32_t expected = c.sent.empty() ? OPOS_E_ILLEGAL : OPOS_SUCCESS;
        EXPECT_EQ(c.call(*so), expected) << c.what;
        EXPECT_EQ(so->ResultCode, expected) << c.what;
        // Commands and data are joined into strings so that a failed comparison prints them
        // readably.
        std::vector<std::string> sent, wanted;
        for (const Exchange& e : fp().sent) sent.push_back(std::to_string(e.cmd) + " " + e.data);
        for (const Exchange& e : c.sent) wanted.push_back(std::to_string(e.cmd) + " " + e.data);
        EXPECT_EQ(sent, wanted) << c.what;
    }
    // The discount rows come after the last accepted sale, so this sale is the first that could
    // pick up a discount wrongly held by a refused call. A plain A1.00*1.000 shows that none was.
    fp().sent.clear();
    EXPECT_EQ(so->PrintRecItem(u"Tea", 10000, 1000, 1, 0, u""), OPOS_SUCCESS);
    EXPECT_EQ(fp().data_of(49), std::vector<std::string>{"Tea\tA1.00*1.000"}) << "no refused discount was held";
}

// A refused call gets one line in the log: the call and its cause, without the advice and the
// lists that ErrorString gives the application in full.
TEST_F(Receipts, ARefusalGetsOneShortLineInTheLog) {
    ready();
    // ready() may have logged lines of its own; counting them first lets the test compare only
    // what the calls below add.
    const size_t before = log_lines(dir).size();
    std::u16string data;
    EXPECT_EQ(so->GetData(7, 0, data), OPOS_E_ILLEGAL);
    // ErrorString goes on after the semicolon with the list of items or the advice. The log lines
    // expected below stop before that point, while the VatInfo reason, which has no such part, is
    // logged whole.
    EXPECT_NE(rtl::utf16_to_utf8(so->ErrorString).find("; it answers items 1, 2, 9"), std::string::npos);
    ASSERT_EQ(so->BeginFiscalReceipt(false), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItem(u"Tea", 10000, 1000, 7, 0, u""), OPOS_E_ILLEGAL);
    so->PrinterState = FPTR_PS_FISCAL_RECEIPT_ENDING;
    EXPECT_EQ(so->PrintRecItem(u"LATE", 10000, 1000, 1, 0, u""), OPOS_E_EXTENDED);
    EXPECT_NE(rtl::utf16_to_utf8(so->ErrorString).find("; end it with EndFiscalReceipt"), std::string::npos);
    const std::vector<std::string> log = log_lines(dir);
    // The iterator arithmetic below would run past the end if the log had become shorter, so this
    // check must stop the test first.
    ASSERT_GE(log.size(), before);
    EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(before), log.end()),
              (std::vector<std::string>{
                  "TKENOmbrelSO: GetData item 7 is not answered by KorvelOmbrel_KEN",
                  "TKENOmbrelSO: PrintRecItem: VatInfo 7 names no tax group of KorvelOmbrel_KEN, which books to tax "
                  "groups 1 to 6",
                  "TKENOmbrelSO: PrintRecItem is taken in PrinterState 2: the receipt is paid (PrinterState 4)",
              }));
}

// A paid receipt takes no sale: the wrong state (114 with 207), with the reason and what ends it.
TEST_F(Receipts, ASaleIntoAPaidReceiptAnswersTheWrongStateWithItsReason) {
    ready();
    ASSERT_EQ(so->BeginFiscalReceipt(true), OPOS_SUCCESS);
    so->PrinterState = FPTR_PS_FISCAL_RECEIPT_ENDING;
    // Beginning with a header has already sent the opening command; it is cleared so that the
    // empty list at the end speaks only about the refused sale.
    fp().sent.clear();
    EXPECT_EQ(so->PrintRecItem(u"LATE", 10000, 1000, 1, 0, u""), OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_WRONG_STATE);
    EXPECT_EQ(rtl::utf16_to_utf8(so->ErrorString),
              "PrintRecItem is taken in PrinterState 2: the receipt is paid (PrinterState 4); end it with "
              "EndFiscalReceipt");
    EXPECT_TRUE(fp().sent.empty());
}

// A receipt found open on the printer at enable (a program that stopped mid-receipt): nothing is
// sold into it; PrintRecVoid ends it and the next receipt is this program's own.
TEST_F(Receipts, NoSaleGoesIntoAReceiptLeftOpenByAnEarlierProgram) {
    // The fixture's own preparation is copied before it is replaced and runs first inside the new
    // one, so its answers stay and only the answer to 76 is overridden. This must happen before
    // ready(), which finds the open receipt while enabling.
    const auto prepare = fake.prepare;
    fake.prepare = [prepare](FakeKenyaDriver& d) {
        prepare(d);
        d.answer(76, {true, "1,1,30000,0", {0x80, 0x80, 0x88, 0x80, 0x86, 0x92}});  // S2.3: a fiscal receipt
    };
    ready();
    ASSERT_EQ(so->PrinterState, FPTR_PS_FISCAL_RECEIPT);
    EXPECT_EQ(so->BeginFiscalReceipt(true), OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_WRONG_STATE);
    const std::string why = rtl::utf16_to_utf8(so->ErrorString);
    EXPECT_NE(why.find("left open by an earlier program"), std::string::npos) << why;
    EXPECT_NE(why.find("PrintRecVoid"), std::string::npos) << why;
    // The state is the one in which sales are normally taken, so the state check alone would let
    // this through. The refusal is ILLEGAL, not the wrong state, because this object did not begin
    // the receipt; refund, payment and message are held back in the same way.
    EXPECT_EQ(so->PrintRecItem(u"LATE", 12000, 1000, 1, 0, u""), OPOS_E_ILLEGAL);
    EXPECT_NE(rtl::utf16_to_utf8(so->ErrorString).find("did not begin"), std::string::npos);
    EXPECT_EQ(so->PrintRecRefund(u"LATE", 12000, 1), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->PrintRecTotal(0, 12000, u"P"), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->PrintRecMessage(u"LATE"), OPOS_E_ILLEGAL);
    so->PrinterState = FPTR_PS_FISCAL_RECEIPT_ENDING;  // left paid, not ended
    EXPECT_EQ(so->PrintRecItem(u"LATE", 12000, 1000, 1, 0, u""), OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_WRONG_STATE);
    EXPECT_NE(rtl::utf16_to_utf8(so->ErrorString).find("left open by an earlier program is open on the printer (PrinterState 4)"),
              std::string::npos);
    // Puts back the state found at enabling, from which PrintRecVoid is accepted. The empty sent
    // list then shows that none of the refused calls reached the printer.
    so->PrinterState = FPTR_PS_FISCAL_RECEIPT;
    EXPECT_TRUE(fp().sent.empty());

    EXPECT_EQ(so->PrintRecVoid(u""), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_MONITOR);
    EXPECT_EQ(so->BeginFiscalReceipt(true), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItem(u"OWN", 12000, 1000, 1, 0, u""), OPOS_SUCCESS);
    // 60 cancels the foreign receipt, 48 opens the program's own and 49 sells into it. Only after
    // the void may a beginning succeed.
    EXPECT_EQ(commands(), (std::vector<int32_t>{60, 48, 49}));
}

// A void must match the pending adjustment in its amount: type 3 takes a percentage in
// ten-thousandths, so 100000 is 10 and the void with 50000 is 5, which leaves the pending one in
// place. After the matching void nothing is pending, so repeating it is refused.
TEST_F(Receipts, AnAdjustmentVoidTakesBackThePendingOneOnly) {
    ready();
    ASSERT_EQ(so->BeginFiscalReceipt(true), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItemAdjustmentVoid(3, u"", 100000, 1), OPOS_E_ILLEGAL) << "nothing pending";
    EXPECT_EQ(so->PrintRecItemAdjustment(3, u"ten off", 100000, 1), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItemAdjustmentVoid(3, u"", 50000, 1), OPOS_E_ILLEGAL) << "another percentage";
    EXPECT_EQ(so->PrintRecItemAdjustmentVoid(3, u"", 100000, 1), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItemAdjustmentVoid(3, u"", 100000, 1), OPOS_E_ILLEGAL) << "voided once";
    EXPECT_EQ(so->PrintRecItem(u"Tea", 10000, 1000, 1, 0, u""), OPOS_SUCCESS);
    EXPECT_EQ(fp().data_of(49), std::vector<std::string>{"Tea\tA1.00*1.000"}) << "no discount, no text";
    EXPECT_TRUE(fp().data_of(54).empty());
}

// Two methods lead to the same kind of negative line but order their arguments differently:
// PrintRecItemVoid has the tax group fourth, PrintRecVoidItem has it last, after the adjustment
// type and amount. So the last 2 gives B, and 5000 gives ;-0.50.
TEST_F(Receipts, VoidsSellNegativeLines) {
    ready();
    ASSERT_EQ(so->BeginFiscalReceipt(true), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItemVoid(u"Tea", 30000, 0, 1, 0, u""), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecVoidItem(u"Tea", 20000, 1000, 0, 0, 2), OPOS_SUCCESS);
    // With an adjustment the description is its text, printed after the line.
    EXPECT_EQ(so->PrintRecVoidItem(u"Cake", 20000, 1000, 1, 5000, 2), OPOS_SUCCESS);
    // Only PrintRecItemVoid puts the description on the sale line; both PrintRecVoidItem lines
    // start with an empty one.
    EXPECT_EQ(fp().data_of(49),
              (std::vector<std::string>{"Tea\tA-3.00*1.000", "\tB-2.00*1.000", "\tB-2.00*1.000;-0.50"}));
    EXPECT_EQ(fp().data_of(54), std::vector<std::string>{"Cake"});
    EXPECT_EQ(so->PrintRecVoid(u""), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_MONITOR);
    EXPECT_EQ(fp().data_of(60).size(), 1u);
}

TEST_F(Receipts, AnInvoiceIsRefused) {
    ready();
    so->SetPropertyNumber(16034, FPTR_RT_SIMPLE_INVOICE);
    // The refusal comes at the beginning with a header, before anything changes: the state stays
    // monitor and no opening command is sent.
    EXPECT_EQ(so->BeginFiscalReceipt(true), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->ResultCode, OPOS_E_ILLEGAL);
    EXPECT_EQ(so->PrinterState, FPTR_PS_MONITOR);
    EXPECT_TRUE(fp().data_of(48).empty());
}

TEST_F(Receipts, TheNextReceiptOpensItsOwnPrinterReceipt) {
    ready();
    ASSERT_EQ(so->BeginFiscalReceipt(true), OPOS_SUCCESS);
    // The payment must be answered as complete, or the first receipt would not reach the state in
    // which EndFiscalReceipt ends it.
    fp().answer(53, {true, "R0.00"});
    ASSERT_EQ(so->PrintRecItem(u"Tea", 10000, 1000, 1, 0, u""), OPOS_SUCCESS);
    ASSERT_EQ(so->PrintRecTotal(10000, 10000, u"P"), OPOS_SUCCESS);
    ASSERT_EQ(so->EndFiscalReceipt(false), OPOS_SUCCESS);
    // An invoice type begun without a header keeps no mark of the receipt before it.
    so->SetPropertyNumber(16034, FPTR_RT_SIMPLE_INVOICE);
    ASSERT_EQ(so->BeginFiscalReceipt(false), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecItem(u"Tea", 10000, 1000, 1, 0, u""), OPOS_SUCCESS);
    // The first 48 comes from the beginning with a header, the second from the item of the next
    // receipt. If the header mark survived the first receipt, the second item would be sent
    // without an opening command and the count would stay at 1.
    EXPECT_EQ(fp().data_of(48).size(), 2u);
}

// A cash receipt is a single movement: beginning it sends no opening command, and PrintRecCash
// itself returns the state to monitor. That is why the type can be written again with no
// EndFiscalReceipt in between.
TEST_F(Receipts, CashInAndOut) {
    ready();
    so->SetPropertyNumber(16034, FPTR_RT_CASH_IN);
    EXPECT_EQ(so->BeginFiscalReceipt(true), OPOS_SUCCESS);
    EXPECT_TRUE(fp().data_of(48).empty()) << "nothing printed to begin";
    EXPECT_EQ(so->PrintRecCash(50000), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_MONITOR);
    so->SetPropertyNumber(16034, FPTR_RT_CASH_OUT);
    ASSERT_EQ(so->BeginFiscalReceipt(true), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecCash(20000), OPOS_SUCCESS);
    // The four entries are two pairs, a read with 0.00 and then the movement. The caller gives a
    // positive 20000 for cash out, and the receipt type turns it into -2.00.
    EXPECT_EQ(fp().data_of(70), (std::vector<std::string>{"0.00", "5.00", "0.00", "-2.00"}))
        << "each cash movement reads the day's cash first";
    so->SetPropertyNumber(16034, FPTR_RT_SALES);
    ASSERT_EQ(so->BeginFiscalReceipt(false), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecCash(20000), OPOS_E_EXTENDED) << "not in a sales receipt";
}

TEST_F(Receipts, MessagesWithTheStoredText) {
    ready();
    // The stored text goes in front of the program's message, so it must be in the registry before
    // the message is printed.
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kKey + "\\RecMsgs", "Free Text", "Note: "));
    ASSERT_EQ(so->BeginFiscalReceipt(false), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintRecMessage(u"thank you"), OPOS_SUCCESS);
    EXPECT_EQ(fp().data_of(54), std::vector<std::string>{"Note: thank you"});
    EXPECT_EQ(fp().data_of(48).size(), 1u) << "a message opens the receipt too";
    // 47 characters on one line is one too many. The next call is 93 characters long in total and
    // still passes, because the limit is applied to each part between line breaks.
    EXPECT_EQ(so->PrintRecMessage(std::u16string(47, u'x')), OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_BAD_ITEM_DESCRIPTION);
    EXPECT_EQ(so->PrintRecMessage(std::u16string(46, u'x') + u"\n" + std::u16string(46, u'y')), OPOS_SUCCESS)
        << "each line may have up to 46 characters";
}

TEST_F(Receipts, NonFiscalReceipt) {
    ready();
    EXPECT_EQ(so->BeginNonFiscal(), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_NONFISCAL);
    // Station 1 and a text longer than kMaxDataField are refused without sending anything, so the
    // command list at the end holds just the opening, one text line and the closing.
    EXPECT_EQ(so->PrintNormal(1, u"x"), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->PrintNormal(2, u"Hello"), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintNormal(2, std::u16string(kMaxDataField + 1, u'x')), OPOS_E_ILLEGAL)
        << "more than a frame carries";
    EXPECT_EQ(so->EndNonFiscal(), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_MONITOR);
    EXPECT_EQ(commands(), (std::vector<int32_t>{38, 42, 39}));
}

TEST_F(Receipts, Duplicate) {
    ready();
    EXPECT_EQ(so->PrintDuplicateReceipt(), OPOS_E_ILLEGAL);
    // A duplicate must be requested through this property first; the call before it was refused
    // because the property was unset. Printing clears the flag again, as the last check shows.
    so->SetPropertyNumber(16008, 1);
    EXPECT_EQ(so->PrintDuplicateReceipt(), OPOS_SUCCESS);
    EXPECT_EQ(fp().data_of(109), std::vector<std::string>{"1"});
    EXPECT_FALSE(so->DuplicateReceipt);
}

}  // namespace
}  // namespace korvel::kestova::test
