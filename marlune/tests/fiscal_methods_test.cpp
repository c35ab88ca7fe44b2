// The fiscal methods: what reaches the adapter, how PrinterState moves, and the answers.
#include <gtest/gtest.h>

#include <limits>

#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"
#include "service_fixture.h"

namespace korvel::testing {
namespace {

using namespace marlune;

// Starts each test with the device enabled and an empty log. The calls made while enabling are
// dropped, which is why tests can compare printer->calls as a whole.
class FiscalTest : public ServiceTest {
protected:
    void SetUp() override {
        enable();
        printer->calls.clear();
    }
    // Leaves the receipt begun in PrinterState 2. A failed ASSERT here ends only this helper: the
    // test is marked as failed, but its body runs on.
    void begin_receipt(bool header = false) {
        ASSERT_EQ(so.BeginFiscalReceipt(header), 0);
        ASSERT_EQ(so.PrinterState, 2);
    }
};

// One sale and its void with the same arguments. Quantities count thousandths (3000 is three
// pieces) and amounts ten-thousandths (100000 is 10.00).
struct SaleCase {
    int64_t price;
    int32_t quantity;
    int64_t unitPrice;
    const char* sold;      // by PrintRecItem
    const char* voided;    // by PrintRecItemVoid
};

TEST_F(FiscalTest, ItemPricesAndQuantitiesReachTheAdapterAsOposValues) {
    begin_receipt();
    // Without a unit price the line price is divided by the quantity: 120000 * 1000 / 3000 =
    // 40000, and 10000 * 1000 / 2500 = 4000. A quantity of 0 counts as one piece, 1000. A given
    // unit price wins over the line price, so 55000 is sold as it stands and 120000 is not used.
    // The void sends the same figures with the price negated.
    const SaleCase cases[] = {
        {120000, 3000, 0, "sell(Soap,2,40000,3000,pcs)", "sell(Soap,2,-40000,3000,pcs)"},
        {120000, 0, 0, "sell(Soap,2,120000,1000,pcs)", "sell(Soap,2,-120000,1000,pcs)"},
        {120000, 2000, 55000, "sell(Soap,2,55000,2000,pcs)", "sell(Soap,2,-55000,2000,pcs)"},
        {0, 0, 15000, "sell(Soap,2,15000,1000,pcs)", "sell(Soap,2,-15000,1000,pcs)"},
        {10000, 2500, 0, "sell(Soap,2,4000,2500,pcs)", "sell(Soap,2,-4000,2500,pcs)"},
    };
    for (const SaleCase& c : cases) {
        // Each case compares the complete list of sells, so those of the case before must go.
        printer->calls.clear();
        EXPECT_EQ(so.PrintRecItem(u"Soap", c.price, c.quantity, 2, c.unitPrice, u"pcs"), 0);
        EXPECT_EQ(so.PrintRecItemVoid(u"Soap", c.price, c.quantity, 2, c.unitPrice, u"pcs"), 0);
        EXPECT_EQ(printer->calls_of("sell"), (std::vector<std::string>{c.sold, c.voided}));
    }
}

TEST_F(FiscalTest, AUnitPriceBeyondTheCurrencyRangeIsRefused) {
    begin_receipt();
    // 100000 over three pieces is 33333.3, which is 33300 in whole cents; three times that is
    // 99900, so the line would book 100 less than asked.
    EXPECT_EQ(so.PrintRecItem(u"Soap", 100000, 3000, 2, 0, u"pcs"), 106) << "10.00 for 3 pieces books 9.99";
    EXPECT_NE(rtl::utf16_to_utf8(so.ErrorString).find("give UnitPrice, or sell the line as one piece"),
              std::string::npos)
        << rtl::utf16_to_utf8(so.ErrorString);
    // Extreme values for the arithmetic: scaling the largest int64_t by 1000 does not fit the
    // type, and the smallest has no positive counterpart, so it cannot be negated. Both must end
    // as a plain 106.
    EXPECT_EQ(so.PrintRecItem(u"Gold", std::numeric_limits<int64_t>::max(), 1, 1, 0, u""), 106);
    EXPECT_EQ(so.PrintRecVoidItem(u"Gold", std::numeric_limits<int64_t>::min(), 1000, 0, 0, 1), 106);
    EXPECT_EQ(so.PrintRecItem(u"Soap", 10, -3, 2, 0, u"pcs"), 106) << "a negative quantity";
    // Two to the power of 60 divided by 1.5 is about 7.7e17, far above the limit of 999999990000
    // in ten-thousandths.
    EXPECT_EQ(so.PrintRecItemVoid(u"Soap", int64_t{1} << 60, 1500, 2, 0, u"pcs"), 106) << "above 99999999.00";
    EXPECT_EQ(printer->count("sell"), 0u);
}

TEST_F(FiscalTest, TheReceiptOpensAtTheFirstItemOnceWithTheOperatorContext) {
    begin_receipt(false);
    // With the header argument false, BeginFiscalReceipt moves PrinterState but leaves the printer
    // alone; the first PrintRecItem opens the receipt there.
    EXPECT_EQ(printer->count("openFiscalReceipt"), 0u);
    EXPECT_EQ(so.PrintRecItem(u"A", 10000, 1000, 1, 0, u""), 0);
    EXPECT_EQ(so.PrintRecItem(u"B", 10000, 1000, 1, 0, u""), 0);
    // The arguments are operator, password, till and invoice flag. The single entry shows that the
    // second item did not open the receipt again.
    EXPECT_EQ(printer->calls_of("openFiscalReceipt"), std::vector<std::string>{"openFiscalReceipt(1,0001,7,false)"});
}

TEST_F(FiscalTest, BeginFiscalReceiptByReceiptType) {
    begin_receipt(true);
    EXPECT_EQ(printer->calls_of("openFiscalReceipt"), std::vector<std::string>{"openFiscalReceipt(1,0001,7,false)"});
    EXPECT_TRUE(so.DayOpened);
    // The open day is kept in the registry under the device's key as well as in the property, so
    // both have to be checked.
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, device_key(kBulgaria), "DayOpened"), 1u);
    EXPECT_EQ(so.BeginFiscalReceipt(true), 114) << "already in a receipt";
    EXPECT_EQ(so.ResultCodeExtended, 207);

    // Set by hand to get back to the idle state without paying and ending the receipt, which would
    // add calls of its own.
    so.PrinterState = 1;
    printer->calls.clear();
    // Type 6 turns the invoice flag on and opens the receipt on the printer even though the header
    // argument is false.
    so.FiscalReceiptType = 6;
    EXPECT_EQ(so.BeginFiscalReceipt(false), 0);
    EXPECT_EQ(printer->calls_of("openFiscalReceipt"), std::vector<std::string>{"openFiscalReceipt(1,0001,7,true)"})
        << "an invoice opens at once";

    so.PrinterState = 1;
    // Type 3 is refused outright. Type 4 is refused for station 2 and accepted for station 1, so
    // the last failure below comes from the printer result alone.
    so.FiscalReceiptType = 3;
    EXPECT_EQ(so.BeginFiscalReceipt(true), 106);
    so.FiscalReceiptType = 4;
    so.FiscalReceiptStation = 2;
    EXPECT_EQ(so.BeginFiscalReceipt(true), 106);
    so.FiscalReceiptStation = 1;
    // A negative adapter result comes back as 114, unlike the 106 for refused settings above.
    printer->results["openFiscalReceipt"] = -25;
    EXPECT_EQ(so.BeginFiscalReceipt(true), 114);
    EXPECT_EQ(so.PrinterState, 1) << "the state does not move on failure";
}

TEST_F(FiscalTest, AFiscalReceiptFromSaleToEnd) {
    begin_receipt();
    // Nothing has been paid yet, so the receipt cannot be ended: 114 with the extended code 207
    // for a wrong state.
    EXPECT_EQ(so.EndFiscalReceipt(false), 114);
    EXPECT_EQ(so.ResultCodeExtended, 207);
    EXPECT_EQ(so.PrintRecItem(u"Bread", 25000, 1000, 1, 0, u""), 0);
    EXPECT_EQ(so.PrintRecSubtotal(0), 0);
    // 20000 paid on 25000 leaves 5000 due. An amount above zero keeps the receipt in PrinterState
    // 3, where another payment is taken but no sale.
    printer->amountDue = 5000;
    EXPECT_EQ(so.PrintRecTotal(25000, 20000, u"P"), 0);
    EXPECT_EQ(so.PrinterState, 3);
    EXPECT_EQ(so.PrintRecItem(u"Late", 1000, 1000, 1, 0, u""), 114) << "no sale once paying";
    // 5100 paid on the remaining 5000 is 100 too much, given as -100. With nothing left to pay
    // PrinterState goes to 4, where messages and the tax number are still accepted.
    printer->amountDue = -100;
    EXPECT_EQ(so.PrintRecTotal(25000, 5100, u"C"), 0);
    EXPECT_EQ(so.PrinterState, 4);
    EXPECT_EQ(so.PrintRecMessage(u"Thanks"), 0);
    EXPECT_EQ(so.PrintRecTaxID(u"123456789"), 0);
    EXPECT_EQ(so.EndFiscalReceipt(false), 0);
    EXPECT_EQ(so.PrinterState, 1);
    // The description reaches the adapter empty, and the first argument of PrintRecTotal, 25000,
    // does not appear; only the payment text and the amount paid do.
    EXPECT_EQ(printer->calls_of("total"), (std::vector<std::string>{"total(,P,20000)", "total(,C,5100)"}));
    EXPECT_EQ(printer->count("printClientInfo"), 1u);
    EXPECT_EQ(printer->count("closeFiscalReceipt"), 1u);
}

TEST_F(FiscalTest, VoidsAdjustmentsAndRefunds) {
    begin_receipt();
    EXPECT_EQ(so.PrintRecItemAdjustment(1, u"off", 5000, 1), 0);
    // The adjustment of type 3 has to go out before the sell it applies to. The amount is taken as
    // a unit price: 30000 for quantity 2000 is sent as -30000, where PrintRecItemVoid would divide
    // it to 15000.
    EXPECT_EQ(so.PrintRecVoidItem(u"Milk", 30000, 2000, 3, 100000, 2), 0);
    // With type and adjustment 0 only the sell is sent.
    EXPECT_EQ(so.PrintRecVoidItem(u"Milk", 30000, 2000, 0, 0, 2), 0);
    EXPECT_EQ(so.PrintRecRefund(u"Back", 12000, 3), 0);
    EXPECT_EQ(so.PrintRecSubtotalAdjustment(4, u"up", 50000), 0);
    // Compares the whole log, so the order counts too. No openFiscalReceipt is in it: unlike
    // PrintRecItem, these calls do not open the receipt on the printer.
    EXPECT_EQ(printer->calls, (std::vector<std::string>{
                                  "setAdjustmentOnNextSale(1,5000)",
                                  "setAdjustmentOnNextSale(3,100000)",
                                  "sell(Milk,2,-30000,2000,)",
                                  "sell(Milk,2,-30000,2000,)",
                                  "refund(Back,3,12000)",
                                  "setAdjustmentOnNextSubtotal(4,50000)",
                              }));
    EXPECT_EQ(so.PrintRecVoid(u"cancel"), 0);
    EXPECT_EQ(so.PrinterState, 1);
    EXPECT_EQ(printer->count("cancelFiscalReceipt"), 1u);
}

TEST_F(FiscalTest, AnAdjustmentVoidTakesBackThePendingOneOnly) {
    begin_receipt();
    // A void must match the adjustment still waiting for its sale. Here none is waiting, further
    // down the percentage differs, and after one successful void there is again nothing to match.
    EXPECT_EQ(so.PrintRecItemAdjustmentVoid(3, u"", 100000, 1), 106) << "nothing pending";
    EXPECT_EQ(so.PrintRecItemAdjustment(3, u"", 100000, 1), 0);
    EXPECT_EQ(so.PrintRecItemAdjustmentVoid(3, u"", 50000, 1), 106) << "another percentage";
    EXPECT_EQ(so.PrintRecItemAdjustmentVoid(3, u"", 100000, 1), 0);
    EXPECT_EQ(so.PrintRecItemAdjustmentVoid(3, u"", 100000, 1), 106) << "voided once";
    EXPECT_EQ(so.PrintRecTotal(0, 10000, u"P"), 0) << "no adjustment is left waiting";
    // The fake logs an adjustment before the base handles it, so a single entry shows that neither
    // the voids nor the refusals went out as a new adjustment.
    EXPECT_EQ(printer->calls_of("setAdjustmentOnNextSale"),
              std::vector<std::string>{"setAdjustmentOnNextSale(3,100000)"});
}

// A paid receipt takes no sale: the wrong state (114 with 207), with the reason and what ends it.
TEST_F(FiscalTest, ASaleIntoAPaidReceiptAnswersTheWrongStateWithItsReason) {
    begin_receipt();
    ASSERT_EQ(so.PrintRecItem(u"TEA", 10000, 1000, 1, 0, u""), 0);
    // amountDue is 0 by default, so one payment settles the receipt and takes it to PrinterState
    // 4.
    ASSERT_EQ(so.PrintRecTotal(0, 10000, u"P"), 0);
    ASSERT_EQ(so.PrinterState, 4);
    printer->calls.clear();
    EXPECT_EQ(so.PrintRecItem(u"LATE", 10000, 1000, 1, 0, u""), 114);
    EXPECT_EQ(so.ResultCodeExtended, 207);
    EXPECT_EQ(rtl::utf16_to_utf8(so.ErrorString),
              "PrintRecItem is taken in PrinterState 2: the receipt is paid (PrinterState 4); end it with "
              "EndFiscalReceipt");
    EXPECT_EQ(so.PrintRecTotal(0, 10000, u"P"), 114);
    // Only the start is compared, the part that names the method and the states it is taken in.
    EXPECT_EQ(rtl::utf16_to_utf8(so.ErrorString).rfind("PrintRecTotal is taken in PrinterState 2 or 3: ", 0), 0u);
    EXPECT_EQ(printer->count("sell"), 0u);
    // The refusals must leave the receipt as it was, so it can still be ended in the normal way.
    EXPECT_EQ(so.EndFiscalReceipt(false), 0);
}

// A receipt found open on the printer at enable (a program that stopped mid-receipt): nothing is
// sold into it; PrintRecVoid ends it and the next receipt is this program's own.
using ReceiptLeftOpen = ServiceTest;

// Uses the plain fixture, which does not enable a device by itself: the printer's state has to be
// set before enable reads it.
TEST_F(ReceiptLeftOpen, NoSaleGoesIntoAReceiptLeftOpenByAnEarlierProgram) {
    printer->receiptKind = 1;
    printer->printerState = 2;
    for (const std::u16string_view device : {kBulgaria, kTanzania, kZimbabwe}) {
        SCOPED_TRACE(rtl::utf16_to_utf8(device));
        // A new object for each device, so nothing carries over from the round before; the printer
        // settings do stay and are found again at each enable.
        CFiscalPrinters fresh(factory());
        enable(fresh, device);
        printer->calls.clear();
        EXPECT_EQ(fresh.BeginFiscalReceipt(true), 114);
        EXPECT_EQ(fresh.ResultCodeExtended, 207);
        const std::string why = rtl::utf16_to_utf8(fresh.ErrorString);
        EXPECT_NE(why.find("left open by an earlier program"), std::string::npos) << why;
        EXPECT_NE(why.find("PrintRecVoid"), std::string::npos) << why;
        EXPECT_NE(why.find("ResetPrinter"), std::string::npos) << why;
        // Emptied so that the next search can only match text written by the next call.
        fresh.ErrorString.clear();
        // PrinterState 2 would allow a sale, so the refusal is 106 for a receipt this program did
        // not begin, not 114 for a wrong state.
        EXPECT_EQ(fresh.PrintRecItem(u"LATE", 12000, 1000, 1, 0, u""), 106);
        EXPECT_NE(rtl::utf16_to_utf8(fresh.ErrorString).find("did not begin"), std::string::npos);
        EXPECT_EQ(fresh.PrintRecRefund(u"LATE", 12000, 1), 106);
        EXPECT_EQ(fresh.PrintRecTotal(0, 12000, u"P"), 106);
        EXPECT_EQ(fresh.PrintRecMessage(u"LATE"), 106);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(printer->calls.empty()) << printer->calls.front();
        // In state 4 the answer turns to 114 with 207, so the wrong state is reported ahead of the
        // foreign receipt.
        fresh.PrinterState = 4;  // left paid, not ended
        EXPECT_EQ(fresh.PrintRecItem(u"LATE", 12000, 1000, 1, 0, u""), 114);
        EXPECT_EQ(fresh.ResultCodeExtended, 207);
        EXPECT_NE(rtl::utf16_to_utf8(fresh.ErrorString).find("left open by an earlier program is open on the printer (PrinterState 4)"),
                  std::string::npos);
        fresh.PrinterState = 2;

        EXPECT_EQ(fresh.PrintRecVoid(u""), 0);
        EXPECT_EQ(fresh.PrinterState, 1);
        EXPECT_EQ(fresh.BeginFiscalReceipt(false), 0);
        EXPECT_EQ(fresh.PrintRecItem(u"OWN", 12000, 1000, 1, 0, u""), 0);
        // The log was last cleared right after enable, so the counts cover both the refused
        // attempts and the new receipt: one opening and one sell in all.
        EXPECT_EQ(printer->count("openFiscalReceipt"), 1u) << "its own receipt, opened on the printer";
        EXPECT_EQ(printer->count("sell"), 1u);
    }
}

TEST_F(FiscalTest, PrintRecMessageAddsTheTextOfTheMessageType) {
    begin_receipt();
    EXPECT_EQ(so.PrintRecMessage(u"hello"), 0);
    EXPECT_EQ(printer->calls_of("openFiscalReceipt").size(), 1u) << "the message opens the receipt";
    // Message type 1 has no text stored at this point, so nothing is put before the message,
    // unlike "Note: " for the type in use above.
    so.MessageType = 1;
    EXPECT_EQ(so.PrintRecMessage(u"alone"), 0) << "no text for Advance: the message alone";
    // A stored text of 1000 characters is left out and the message printed alone, instead of the
    // whole call being refused.
    reg::write_string(reg::Root::LocalMachine, device_key(kBulgaria) + "\\RecMsgs", "Advance",
                      std::string(1000, 'x'));
    EXPECT_EQ(so.PrintRecMessage(u"too long a text"), 0);
    EXPECT_EQ(printer->calls_of("printFiscalText"),
              (std::vector<std::string>{"printFiscalText(Note: hello)", "printFiscalText(alone)",
                                        "printFiscalText(too long a text)"}));

    printer->calls.clear();
    // The longest message accepted is 46 characters; 47 answers 114 with the extended code 215 and
    // does not reach the printer.
    EXPECT_EQ(so.PrintRecMessage(std::u16string(46, u'm')), 0);
    EXPECT_EQ(so.PrintRecMessage(std::u16string(47, u'm')), 114);
    EXPECT_EQ(so.ResultCodeExtended, 215);
    EXPECT_EQ(printer->count("printFiscalText"), 1u);
}

TEST_F(FiscalTest, CashInAndOut) {
    // The type has to be set before the receipt begins. Type 1 sends the amount as given and type
    // 2 negates it, so 150000 becomes -150000.
    so.FiscalReceiptType = 1;
    begin_receipt();
    EXPECT_EQ(so.PrintRecCash(150000), 0);
    // PrintRecCash finishes the cash receipt by itself: PrinterState is back at 1 without
    // EndFiscalReceipt.
    EXPECT_EQ(so.PrinterState, 1);
    so.FiscalReceiptType = 2;
    begin_receipt();
    EXPECT_EQ(so.PrintRecCash(150000), 0);
    EXPECT_EQ(printer->calls_of("cashInOut"), (std::vector<std::string>{"cashInOut(150000)", "cashInOut(-150000)"}));
    EXPECT_EQ(printer->count("openFiscalReceipt"), 0u) << "cash receipts print nothing at the beginning";

    so.FiscalReceiptType = 4;
    begin_receipt();
    EXPECT_EQ(so.PrintRecCash(150000), 114);
    EXPECT_EQ(so.ResultCodeExtended, 207);
}

TEST_F(FiscalTest, NonFiscalReceipts) {
    // Refused with 114 because no non-fiscal receipt is open; inside one, station 1 is refused
    // with 106 instead.
    EXPECT_EQ(so.PrintNormal(2, u"text"), 114);
    EXPECT_EQ(so.BeginNonFiscal(), 0);
    EXPECT_EQ(so.PrinterState, 9);
    EXPECT_EQ(so.PrintNormal(1, u"journal"), 106);
    EXPECT_EQ(so.PrintNormal(2, u"text"), 0);
    EXPECT_EQ(so.BeginFiscalReceipt(true), 114);
    EXPECT_EQ(so.EndNonFiscal(), 0);
    EXPECT_EQ(so.PrinterState, 1);
    // The refused PrintNormal and BeginFiscalReceipt calls leave no trace between opening and
    // closing.
    EXPECT_EQ(printer->calls, (std::vector<std::string>{"openNonFiscalReceipt()", "printNonFiscalText(text)",
                                                        "closeNonFiscalReceipt()"}));
}

struct ReportCase {
    int32_t type;
    std::u16string start, end;
    const char* call;  // nullptr: 106
};

TEST_F(FiscalTest, PrintReportRanges) {
    // Numbers are read leniently: leading blanks and a plus sign are skipped and reading stops at
    // the first other character, so " +3x" is 3. 2147483648 is one above the int32_t maximum and
    // is refused. Type 2 passes its date texts on unchanged. An end of exactly "0" after -5 prints
    // -5 to -5, while " 0" is refused.
    const ReportCase cases[] = {
        {1, u"3", u"7", "printFMReportNumber(3,7)"},
        {1, u" +3x", u"7 ", "printFMReportNumber(3,7)"},
        {3, u"2", u"4", "printZrepNumber(2,4)"},
        {2, u"010120241200", u"310120241200", "printFMReportDate(010120241200,310120241200)"},
        {1, u"5", u"0", nullptr},
        {1, u"0", u"7", nullptr},
        {1, u"8", u"7", nullptr},
        {1, u"3", u"2147483648", nullptr},
        {1, u"-5", u"0", "printFMReportNumber(-5,-5)"},
        {1, u"-5", u" 0", nullptr},
        {4, u"1", u"2", nullptr},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(rtl::utf16_to_utf8(c.start + u".." + c.end));
        printer->calls.clear();
        EXPECT_EQ(so.PrintReport(c.type, c.start, c.end), c.call ? 0 : 106);
        // A refused range must leave the log empty, so the check comes before the printer is
        // asked.
        EXPECT_EQ(printer->calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
}

// EndNum "0" is no shorthand on these devices, since it is below any StartNum: the refusal says
// what to give instead.
TEST_F(FiscalTest, AReportEndingAtZeroIsRefusedWithWhatToGiveInstead) {
    EXPECT_EQ(so.PrintReport(3, u"1", u"0"), 106);
    EXPECT_EQ(rtl::utf16_to_utf8(so.ErrorString),
              "PrintReport: StartNum \"1\" and EndNum \"0\": EndNum is below StartNum; on this device EndNum 0 "
              "does not stand for StartNum: for one report give EndNum the same number as StartNum");
    // Equal numbers make a valid range of one report, which is what the message advises.
    EXPECT_EQ(so.PrintReport(3, u"1", u"1"), 0);
    EXPECT_EQ(printer->calls_of("printZrepNumber"), std::vector<std::string>{"printZrepNumber(1,1)"});
}

TEST_F(FiscalTest, ZReportEndsTheDay) {
    // The header argument opens the receipt on the printer at once, and that is what opens the day
    // here. Paying 0 with nothing due reaches PrinterState 4, so the receipt can be ended without
    // a sale.
    begin_receipt(true);
    ASSERT_EQ(so.PrintRecTotal(0, 0, u"P"), 0);
    ASSERT_EQ(so.EndFiscalReceipt(false), 0);
    EXPECT_EQ(so.SetDate(u"010220241000"), 106) << "not while the day is open";
    // An X report leaves the day open; only after the Z report is the date accepted.
    EXPECT_EQ(so.PrintXReport(), 0);
    EXPECT_TRUE(so.DayOpened);
    EXPECT_EQ(so.PrintZReport(), 0);
    EXPECT_FALSE(so.DayOpened);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, device_key(kBulgaria), "DayOpened"), 0u);
    EXPECT_EQ(so.SetDate(u"010220241000"), 0);
    EXPECT_EQ(printer->calls_of("setDateAndTime"), std::vector<std::string>{"setDateAndTime(010220241000)"});
}

TEST_F(FiscalTest, HeaderAndTrailerLines) {
    // The adapter counts lines from 0 with header and trailer in one row: header 1 to 6 become 0
    // to 5, and trailer 1 and 2 become 6 and 7. The last argument does not reach it.
    EXPECT_EQ(so.SetHeaderLine(6, u"Shop", true), 0);
    EXPECT_EQ(so.SetTrailerLine(2, u"Bye", false), 0);
    EXPECT_EQ(so.SetTrailerLine(1, u"See you", false), 0);
    EXPECT_EQ(so.SetHeaderLine(7, u"x", false), 106);
    EXPECT_EQ(so.SetHeaderLine(0, u"x", false), 106);
    EXPECT_EQ(so.SetTrailerLine(3, u"x", false), 106);
    so.DayOpened = true;
    EXPECT_EQ(so.SetHeaderLine(1, u"x", false), 106);
    EXPECT_EQ(printer->calls_of("setHeaderLine"),
              (std::vector<std::string>{"setHeaderLine(5,Shop)", "setHeaderLine(7,Bye)", "setHeaderLine(6,See you)"}));
}

TEST_F(FiscalTest, SetPosIdChangesTheOperatorContext) {
    // The first argument is the till and the second the operator. The password is looked up for
    // that operator, and both numbers are stored in the registry.
    EXPECT_EQ(so.SetPOSID(u"5", u"3"), 0);
    EXPECT_EQ(so.operatorNumber, 3);
    EXPECT_EQ(so.tillNumber, 5);
    EXPECT_EQ(so.operatorPassword, u"3333");
    const std::string key = device_key(kBulgaria);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, key, "Last Operator"), 3u);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, key, "Last OPOSID"), 5u);

    // A number out of range clears the operator and the till instead of keeping the previous pair.
    EXPECT_EQ(so.SetPOSID(u"5", u"17"), 106);
    EXPECT_EQ(so.operatorNumber, 0);
    EXPECT_EQ(so.tillNumber, 0);
    EXPECT_EQ(so.SetPOSID(u"100000", u"3"), 106);
    EXPECT_EQ(so.operatorNumber, 0);
    // A missing password is found later than a bad number: the properties already hold operator 2
    // and till 9, but the registry still has operator 3.
    EXPECT_EQ(so.SetPOSID(u"9", u"2"), 106) << "operator 2 has no password";
    EXPECT_EQ(so.operatorNumber, 2);
    EXPECT_EQ(so.tillNumber, 9);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, key, "Last Operator"), 3u);
    so.DayOpened = true;
    EXPECT_EQ(so.SetPOSID(u"5", u"3"), 106);
}

struct DataCase {
    int32_t item;
    int32_t optArgs;
    std::u16string data;
    int32_t answer;
};

TEST_F(FiscalTest, GetDataItems) {
    // The number after # is the position in the fake's text list, so 9 must take the seventh
    // diagnostic text and 26 with OptArgs 24 the second day text. Item 7 answers 42, one more than
    // the last Z report, 41.
    const DataCase cases[] = {
        {1, 0, u"123456", 0},       {2, 0, u"123456", 0},      {7, 0, u"42", 0},
        {8, 0, u"123456", 0},       {9, 0, u"123456#7", 0},    {10, 0, u"123456#2", 0},
        {20, 0, u"123456#10", 0},   {26, 1, u"123456#1", 0},   {26, 24, u"123456#2", 0},
        {26, 23, u"123456#3", 0},   {26, 2, u"123456#4", 0},   {26, 28, u"123456#8", 0},
        {26, 3, u"[Error]", 106},   {27, 1, u"2", 0},          {27, 13, u"0", 0},
        {27, 15, u"3", 0},          {27, 14, u"1", 0},         {27, 7, u"[Error]", 106},
        {28, 1, u"85", 0},          {28, 12, u"85", 0},        {28, 5, u"0", 0},
        {28, 13, u"[Error]", 106},  {3, 0, u"[Error]", 106},
    };
    for (const DataCase& c : cases) {
        // A value no case expects, so a call that left data alone would show up.
        std::u16string data = u"before";
        EXPECT_EQ(so.GetData(c.item, c.optArgs, data), c.answer) << c.item << "/" << c.optArgs;
        EXPECT_EQ(data, c.data) << c.item << "/" << c.optArgs;
    }
    // An item the device does answer gives 114 when the printer fails, not the 106 of a refused
    // item; data reads [Error] in both cases.
    printer->results["getDayTotal"] = -5;
    std::u16string data;
    EXPECT_EQ(so.GetData(2, 0, data), 114);
    EXPECT_EQ(data, u"[Error]");
}

// Before the first Z report the fiscal memory holds no closure to sum: the printer's failure is
// 114 and ErrorString says why.
TEST_F(FiscalTest, AGrandTotalBeforeTheFirstZReportSaysThereIsNoneYet) {
    // The number of the last Z report decides the wording: 0 means that none exists, whatever code
    // getGrandTotal failed with.
    printer->lastZReport = 0;
    printer->results["getGrandTotal"] = -10524;
    std::u16string data;
    EXPECT_EQ(so.GetData(8, 0, data), 114);
    EXPECT_EQ(data, u"[Error]");
    EXPECT_EQ(rtl::utf16_to_utf8(so.ErrorString),
              "GetData: the grand total (8) sums the Z reports in the fiscal memory, and this printer has none yet; "
              "it is there after the first PrintZReport");
    // A printer without a closure may refuse to read the last one at all.
    printer->lastZReport = 41;
    printer->results["getLastZrepDate"] = marlune::kAdapterRefused;
    so.ErrorString.clear();
    EXPECT_EQ(so.GetData(8, 0, data), 114);
    EXPECT_EQ(rtl::utf16_to_utf8(so.ErrorString),
              "GetData: the grand total (8) sums the Z reports in the fiscal memory, and this printer has none yet; "
              "it is there after the first PrintZReport");
    // Now the last report can be read and is number 41, so the missing closure is ruled out and
    // the message gives the adapter result instead.
    printer->results.erase("getLastZrepDate");
    EXPECT_EQ(so.GetData(8, 0, data), 114);
    EXPECT_EQ(rtl::utf16_to_utf8(so.ErrorString),
              "GetData: the printer did not give the grand total (8) of its Z reports (adapter result -10524)");
}

// A refused item or OptArgs says why in ErrorString, naming what the device answers instead.
TEST_F(FiscalTest, GetDataRefusalSaysWhatTheDeviceAnswers) {
    constexpr int32_t kErrorString = 1016001;
    const std::pair<std::pair<int32_t, int32_t>, std::u16string> cases[] = {
        {{3, 0}, u"GetData item 3 is not answered by KorvelHarvinKL_BGR; it answers items 1, 2, 7, 8, 9, 10, 20, 26, 27 and 28"},
        {{27, 7}, u"GetData item 27 takes OptArgs 1 to 6 and 9 to 15 on KorvelHarvinKL_BGR, not 7"},
        {{26, 3}, u"GetData item 26 takes OptArgs 1, 2 and 23 to 28 on KorvelHarvinKL_BGR, not 3"},
        {{28, 0}, u"GetData item 28 takes OptArgs 1 to 12 on KorvelHarvinKL_BGR, not 0"},
    };
    for (const auto& [request, reason] : cases) {
        std::u16string data;
        EXPECT_EQ(so.GetData(request.first, request.second, data), 106);
        EXPECT_EQ(data, u"[Error]");
        // The reason is read through the numbered property here rather than the ErrorString
        // member, so this way of asking is covered too.
        EXPECT_EQ(so.GetPropertyString(kErrorString), reason);
    }
}

TEST_F(FiscalTest, GetTotalizerByTotalizerTypeAndKind) {
    std::u16string data;
    EXPECT_EQ(so.GetTotalizer(2, 1, data), 0);
    EXPECT_EQ(data, u"123456");
    EXPECT_EQ(so.GetTotalizer(3, 2, data), 0);
    so.TotalizerType = 3;
    EXPECT_EQ(so.GetTotalizer(1, 1, data), 0);
    so.TotalizerType = 4;
    EXPECT_EQ(so.GetTotalizer(1, 2, data), 0);
    // TotalizerType picks the span and the second argument the kind: the starting type reads the
    // day, 3 the receipt and 4 the grand total, with 1 for gross and 2 for net.
    EXPECT_EQ(printer->calls, (std::vector<std::string>{"getTotalizerGrossDay(2)", "getTotalizerNetDay(3)",
                                                        "getTotalizerGrossReceipt(1)", "getTotalizerNetGrand(1)"}));
    so.TotalizerType = 1;
    EXPECT_EQ(so.GetTotalizer(1, 1, data), 106);
    EXPECT_EQ(data, u"[Error]");
    so.TotalizerType = 2;
    // Kinds 5 and 18 are both refused with 106, but 5 overwrites data with [Error] and 18 leaves
    // it untouched; the preset text makes the difference visible.
    data = u"kept";
    EXPECT_EQ(so.GetTotalizer(1, 5, data), 106);
    EXPECT_EQ(data, u"[Error]");
    data = u"kept";
    EXPECT_EQ(so.GetTotalizer(1, 18, data), 106);
    EXPECT_EQ(data, u"kept");
    // A positive adapter result such as 106 is passed on as it is, where negative ones elsewhere
    // become 114.
    printer->results["getTotalizerGrossDay"] = 106;
    EXPECT_EQ(so.GetTotalizer(9, 1, data), 106);
    EXPECT_EQ(data, u"[Error]");
}

TEST_F(FiscalTest, DateVatEntriesAndDirectIO) {
    std::u16string date = u"old";
    EXPECT_EQ(so.GetDate(date), 0);
    EXPECT_EQ(date, u"31012024153007");
    EXPECT_EQ(printer->calls_of("getDateAndTime"), std::vector<std::string>{"getDateAndTime(19)"});
    // On failure GetDate keeps the caller's earlier text; it does not write [Error] as GetData and
    // DirectIO do.
    printer->results["getDateAndTime"] = -1;
    EXPECT_EQ(so.GetDate(date), 114);
    EXPECT_EQ(date, u"31012024153007");

    int32_t rate = -1;
    EXPECT_EQ(so.GetVatEntry(2, 0, rate), 0);
    EXPECT_EQ(rate, 90000);
    // The fake's rates cover groups 1 to 8, so 9 is the first number past the end.
    EXPECT_EQ(so.GetVatEntry(9, 0, rate), 106);

    int32_t data = 0;
    std::u16string text = u"W";
    EXPECT_EQ(so.DirectIO(74, data, text), 0);
    EXPECT_EQ(text, u"answer");
    EXPECT_EQ(printer->calls_of("customCMD"), std::vector<std::string>{"customCMD(74,W,200)"});
    printer->results["customCMD"] = -1;
    EXPECT_EQ(so.DirectIO(74, data, text), 114);
    EXPECT_EQ(text, u"[Error]");
    // 200 characters, as many as the capacity passed to customCMD, are already too long. The size
    // check shows that this refusal leaves the text alone.
    text = std::u16string(200, u'x');
    EXPECT_EQ(so.DirectIO(74, data, text), 106);
    EXPECT_EQ(text.size(), 200u);
}

TEST_F(FiscalTest, DuplicateReceiptAndReset) {
    EXPECT_EQ(so.PrintDuplicateReceipt(), 106);
    // Sets DuplicateReceipt by its property number. One duplicate uses it up, so it has to be set
    // again before the next.
    so.SetPropertyNumber(16008, 1);
    EXPECT_EQ(so.PrintDuplicateReceipt(), 0);
    EXPECT_FALSE(so.DuplicateReceipt);
    begin_receipt(true);
    // Called with a receipt open, so the return to PrinterState 1 is the work of the reset.
    EXPECT_EQ(so.ResetPrinter(), 0);
    EXPECT_EQ(so.PrinterState, 1);
    EXPECT_EQ(printer->count("resetFiscPrinter"), 1u);
}

TEST_F(FiscalTest, MethodsThatOnlyCheck) {
    EXPECT_EQ(so.notSupported(), 106);
    // The device is idle in PrinterState 1. Asked about that state the answer is 106; asked about
    // state 2 it is 114 with 207, since the state itself is wrong.
    EXPECT_EQ(so.illegalIn(1), 106);
    EXPECT_EQ(so.illegalIn(2), 114);
    EXPECT_EQ(so.ResultCodeExtended, 207);
    // 16515 is a capability the device has and 16536 one it lacks. With a state as second
    // argument, having the capability is not enough: state 2 is not the current one, so the answer
    // is 114.
    EXPECT_EQ(so.unlessCapable(16515), 0);
    EXPECT_EQ(so.unlessCapable(16536), 106);
    EXPECT_EQ(so.unlessCapable(16515, 2), 114);
    EXPECT_TRUE(printer->calls.empty());
}

}  // namespace
}  // namespace korvel::testing
