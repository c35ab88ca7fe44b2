// The Kenya adapter against a fake driver: what each operation sends and what it makes of the
// answer.
#include "adapter_fixture.h"

namespace korvel::kestova::test {
namespace {

// SetUp has already run initPrinter, so this checks what that call left behind: the driver made
// for the port, and the settings read from the answer to command 83.
TEST_F(AdapterTest, InitPrinterMakesADriverForTheSerialPort) {
    EXPECT_EQ(fake.made.back(), std::make_pair(3, 115200));
    EXPECT_EQ(fp().info.PrnType, 3);
    EXPECT_EQ(fp().info.PrnModel, 5);
    EXPECT_TRUE(fp().accelerate) << "the port stays open between commands";
    EXPECT_TRUE(fp().open);
    int32_t decimals = 0;
    TEnabledTaxes enabled{};
    TTaxValues rates{};
    adapter->getDecimalsAndTax(decimals, enabled, rates);
    EXPECT_EQ(decimals, 2);
    EXPECT_EQ(enabled, (TEnabledTaxes{true, true, true, true, false, false, false, false}));
    // Rates carry four implied decimals: the text 16.00 becomes 160000.
    EXPECT_EQ(rates[0], 160000);
    EXPECT_EQ(rates[1], 80000);
}

// The answer tells how far the attempt got: 106 before a driver is made, 111 when the port does
// not open or the printer refuses command 83, and -1 when its settings cannot be read.
TEST_F(AdapterTest, InitPrinterRefusals) {
    EXPECT_EQ(adapter->initPrinter(2, 3, 115200, u"10.0.0.1", 9000), 106) << "no network connection";
    EXPECT_EQ(adapter->initPrinter(1, 3, 14400, u"", 0), 106) << "a speed the port cannot run";
    EXPECT_EQ(fake.made.size(), 1u) << "nothing made for a refused connection";

    // Replaces the hook from SetUp, so the next driver made gets this behaviour instead of the
    // good settings.
    fake.prepare = [](FakeKenyaDriver& d) { d.opens = false; };
    EXPECT_EQ(adapter->initPrinter(1, 3, 115200, u"", 0), 111);
    EXPECT_EQ(fp().LastErrorCode(), -4);
    fake.prepare = [](FakeKenyaDriver& d) { d.answer(83, {true, "1,x,KES,1,16.00"}); };
    EXPECT_EQ(adapter->initPrinter(1, 3, 115200, u"", 0), -1) << "decimals that are no number";
    fake.prepare = [](FakeKenyaDriver& d) { d.answer(83, {false, ""}); };
    EXPECT_EQ(adapter->initPrinter(1, 3, 115200, u"", 0), 111);
}

// Prices and adjustments carry four implied decimals and quantities three, so 125000 and 1000 go
// out as 12.50*1.000. Tax groups 1 to 3 become the letters A to C.
TEST_F(AdapterTest, SellWithoutAndWithHeldAdjustments) {
    EXPECT_EQ(adapter->sell(u"Bread", 1, 125000, 1000, u""), 0);
    EXPECT_EQ(adapter->sell(u"Milk", 2, -30000, 1500, u""), 0);
    adapter->setAdjustmentOnNextSale(3, 100000, u"");
    EXPECT_EQ(adapter->sell(u"Tea", 3, 50000, 1000, u""), 0);
    adapter->setAdjustmentOnNextSale(2, 15000, u"");
    EXPECT_EQ(adapter->sell(u"Tea", 3, 50000, 1000, u""), 0);
    adapter->setAdjustmentOnNextSale(3, 1500000, u"");
    EXPECT_EQ(adapter->sell(u"Tea", 3, 50000, 1000, u""), 0);
    adapter->setAdjustmentOnNextSale(4, -50000, u"");
    EXPECT_EQ(adapter->sell(u"Tea", 3, 50000, 1000, u""), 0);
    // A comma introduces a percentage and a semicolon an amount. Type 3 is sent negative and stops
    // at 99 percent, so 1500000 (150 percent) gives -99.00; the negative percentage of type 4 is
    // raised to 0.00.
    EXPECT_EQ(fp().data_of(49), (std::vector<std::string>{
                                    "Bread\tA12.50*1.000",
                                    "Milk\tB-3.00*1.500",
                                    "Tea\tC5.00*1.000,-10.00",
                                    "Tea\tC5.00*1.000;1.50",
                                    "Tea\tC5.00*1.000,-99.00",
                                    "Tea\tC5.00*1.000,0.00",
                                }));
}

TEST_F(AdapterTest, RefusedSalesKeepTheHeldAdjustment) {
    adapter->setAdjustmentOnNextSale(1, 20000, u"");
    EXPECT_EQ(adapter->sell(u"Tea", 7, 50000, 1000, u""), 106) << "tax group 7";
    adapter->setAdjustmentOnNextSale(5, 10000, u"");
    EXPECT_EQ(adapter->sell(u"Tea", 1, 50000, 1000, u""), 106) << "a coupon";
    EXPECT_TRUE(sent().empty());
    // Takes the place of the coupon adjustment given above, so that the second sale below can
    // succeed.
    adapter->setAdjustmentOnNextSale(1, 20000, u"");
    EXPECT_EQ(adapter->sell(u"Tea", 7, 50000, 1000, u""), 106);
    EXPECT_EQ(adapter->sell(u"Tea", 1, 50000, 1000, u""), 0);
    EXPECT_EQ(adapter->sell(u"Tea", 1, 50000, 1000, u""), 0);
    // Two sales reached the printer: the first carries the 20000 as -2.00, the second nothing.
    EXPECT_EQ(fp().data_of(49), (std::vector<std::string>{"Tea\tA5.00*1.000;-2.00", "Tea\tA5.00*1.000"}))
        << "kept with its sign through the refusal, then used once";
}

// The description is a separate text line, command 54, sent after the sale's command 49 has
// succeeded.
TEST_F(AdapterTest, AdjustmentDescriptionFollowsASuccessfulSale) {
    adapter->setAdjustmentOnNextSale(1, 10000, u"   ");
    EXPECT_EQ(adapter->sell(u"Tea", 1, 50000, 1000, u""), 0);
    EXPECT_TRUE(fp().data_of(54).empty()) << "blanks only: nothing printed";
    adapter->setAdjustmentOnNextSale(1, 10000, u"Loyalty");
    EXPECT_EQ(adapter->sell(u"Tea", 1, 50000, 1000, u""), 0);
    EXPECT_EQ(fp().data_of(54), std::vector<std::string>{"Loyalty"});
    adapter->setAdjustmentOnNextSale(1, 10000, u"Again");
    fp().answer(49, {false, ""});
    EXPECT_EQ(adapter->sell(u"Tea", 1, 50000, 1000, u""), -4);
    // The one line counted is still "Loyalty" from the sale before, as the record is not cleared
    // in between.
    EXPECT_EQ(fp().data_of(54).size(), 1u) << "not after a failed sale";
}

// Follows the same rules as a sale: 150 percent is cut to 99 and 25000 is sent as 2.50. Four calls
// leave three exchanges because type 6 is refused before anything is sent.
TEST_F(AdapterTest, Subtotal) {
    EXPECT_EQ(adapter->subtotal(), 0);
    adapter->setAdjustmentOnNextSubtotal(3, 1500000, u"");
    EXPECT_EQ(adapter->subtotal(), 0);
    adapter->setAdjustmentOnNextSubtotal(2, 25000, u"");
    EXPECT_EQ(adapter->subtotal(), 0);
    adapter->setAdjustmentOnNextSubtotal(6, 10000, u"");
    EXPECT_EQ(adapter->subtotal(), 106);
    EXPECT_EQ(fp().data_of(51), (std::vector<std::string>{"11", "11,-99.00", "11;2.50"}));
}

TEST_F(AdapterTest, CorrectionInATaxGroup) {
    EXPECT_EQ(adapter->subtotalWithCorrectionInVatGroup(std::u16string(50, u'd'), -123000, 2), 0);
    // The description is cut from 50 to 40 characters, and the sign of the amount is dropped:
    // -123000 goes out as 12.30.
    EXPECT_EQ(fp().data_of(55), std::vector<std::string>{std::string(40, 'd') + "\tB12.30"});
    EXPECT_EQ(adapter->subtotalWithCorrectionInVatGroup(u"x", 1, 7), 106);
    fp().answer(55, {false, ""});
    // A correction the printer refuses answers -1, where a refused sale answers -4.
    EXPECT_EQ(adapter->subtotalWithCorrectionInVatGroup(u"x", 10000, 1), -1);
}

// The letter that opens the reply to command 53 decides the sign of due: R is change and makes it
// negative, D is an amount still owed and keeps it positive.
TEST_F(AdapterTest, Payment) {
    int64_t due = 0;
    fp().answer(53, {true, "R2.50"});
    EXPECT_EQ(adapter->total(u"", u"1", 300000, due), 0);
    EXPECT_EQ(due, -25000) << "change is negative";
    // 12.345650 is 123456.5 ten-thousandths, exactly a half; rounding halves up would give 123457.
    fp().answer(53, {true, "D12.345650"});
    EXPECT_EQ(adapter->total(u"", u"C", 10000, due), 0);
    EXPECT_EQ(due, 123456) << "rounded to four decimals, halves to even";
    fp().answer(53, {true, "F"});
    EXPECT_EQ(adapter->total(u"", u"P", 10000, due), 111) << "F without an amount";
    // The payment answered with F is listed too: it had been sent before the reply was judged.
    EXPECT_EQ(fp().data_of(53), (std::vector<std::string>{"\tP+30.00", "\tC+1.00", "\tP+1.00"}));
}

// Out-of-range numbers answer 111 and an invoice 106, each before anything is sent. An accepted
// call joins its three values with commas in the order given.
TEST_F(AdapterTest, OpenFiscalReceipt) {
    EXPECT_EQ(adapter->openFiscalReceipt(17, u"0000", 1, false), 111);
    EXPECT_EQ(adapter->openFiscalReceipt(1, u"0000", 0, false), 111);
    EXPECT_EQ(adapter->openFiscalReceipt(1, u"0000", 1, true), 106) << "no invoices";
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(adapter->openFiscalReceipt(3, u"4719", 12, false), 0);
    EXPECT_EQ(fp().data_of(48), std::vector<std::string>{"3,4719,12"});
}

TEST_F(AdapterTest, FiscalTextLineByLine) {
    // CR LF counts as one break, and a lone CR or LF as one too. A break at the end adds no empty
    // line, but a text that is only a break prints one; an empty text sends nothing and still
    // succeeds.
    const std::pair<std::u16string, std::vector<std::string>> cases[] = {
        {u"one\r\ntwo", {"one", "two"}},
        {u"one\r\n", {"one"}},
        {u"\r\n", {""}},
        {u"", {}},
        {u"a\rb\nc", {"a", "b", "c"}},
    };
    for (const auto& [text, lines] : cases) {
        // data_of gathers every exchange since the last clear, so lines of the previous case would
        // be counted here too.
        sent().clear();
        EXPECT_EQ(adapter->printFiscalText(text), 0);
        EXPECT_EQ(fp().data_of(54), lines);
    }
}

// Sm.n is bit n of status byte m, both counted from 0. Several bits can be set at once, so the
// order of the checks decides which code is answered.
TEST_F(AdapterTest, StatusVerdicts) {
    TOPOSStatus flags{};
    const auto verdict = [&](Status s) {
        fp().status = s;
        return adapter->checkStatus(flags);
    };
    EXPECT_EQ(verdict(kSound), 0);
    // 0x89 sets bits 3 and 0 of S1. With S5 at 0x92 bit 4 is set and S1.3 gives 209; the next row
    // differs only in S5, where 0x82 has bit 4 clear, and gives 208.
    EXPECT_EQ(verdict({0x80, 0x89, 0x80, 0x80, 0x86, 0x92}), 209) << "S1.3 is looked at before S1.0";
    EXPECT_EQ(verdict({0x80, 0x89, 0x80, 0x80, 0x86, 0x82}), 208) << "S5.4 clear decides first";
    EXPECT_EQ(verdict({0x80, 0x80, 0x81, 0x80, 0x86, 0x92}), 203);
    EXPECT_EQ(verdict({0xA0, 0x80, 0x80, 0x80, 0x86, 0x92}), 106);
    // Sets S1.5, S2.2, S2.4, S4.3 and S4.4 beyond the sound status; the first five flags become 1
    // and the last stays 0.
    verdict({0x80, 0xA0, 0x94, 0x80, 0x9E, 0x92});
    EXPECT_EQ(flags, (TOPOSStatus{1, 1, 1, 1, 1, 0}));
}

TEST_F(AdapterTest, ResetFiscPrinter) {
    EXPECT_EQ(adapter->resetFiscPrinter(), 0);
    EXPECT_EQ(sent(), (std::vector<Exchange>{{74, ""}})) << "nothing open: only the status";

    sent().clear();
    // 0x88 in S2 has bit 3 set, which reports an open fiscal receipt.
    fp().answer(74, {true, "", {0x80, 0x80, 0x88, 0x80, 0x86, 0x92}});
    fp().answer(60, {false, ""});
    fp().answer(56, {false, ""});
    // Command 56 is refused until a payment has been seen, so the reset has to pay the receipt off
    // and close it a second time.
    fp().handler = [&](int32_t cmd, const std::string&) {
        if (cmd == 53) fp().answer(56, {true, "1,1"});
        return Reply{};
    };
    EXPECT_EQ(adapter->resetFiscPrinter(), 0);
    std::vector<int32_t> cmds;
    for (const Exchange& e : sent()) cmds.push_back(e.cmd);
    EXPECT_EQ(cmds, (std::vector<int32_t>{74, 60, 56, 53, 56})) << "cancel, close, pay, close";

    sent().clear();
    fp().handler = nullptr;
    // 0xA8 sets bit 5 as well as bit 3 of S2: a non-fiscal receipt is open along with the fiscal
    // one.
    fp().answer(74, {true, "", {0x80, 0x80, 0xA8, 0x80, 0x86, 0x92}});
    fp().answer(60, {true, ""});
    EXPECT_EQ(adapter->resetFiscPrinter(), 0);
    EXPECT_EQ(sent(), (std::vector<Exchange>{{74, ""}, {39, ""}, {60, ""}}))
        << "a non-fiscal receipt is closed, then the fiscal one cancelled";
}

// Number 500 is answered from the status, here S1.5 for the cover, while 90 goes to the printer
// and hands back its reply data. Number 128 is refused with -1.
TEST_F(AdapterTest, CustomCommand) {
    std::u16string out;
    fp().status = {0x80, 0xA0, 0x80, 0x80, 0x86, 0x92};
    fp().answer(74, {true, "", {0x80, 0xA0, 0x80, 0x80, 0x86, 0x92}});
    EXPECT_EQ(adapter->customCMD(500, u"", out), 0);
    EXPECT_EQ(out, u"1") << "the cover is open";
    fp().answer(90, {true, "data"});
    EXPECT_EQ(adapter->customCMD(90, u"1", out), 0);
    EXPECT_EQ(out, u"data");
    EXPECT_EQ(adapter->customCMD(128, u"", out), -1);
}

TEST_F(AdapterTest, ReceiptStateAndTotals) {
    int32_t rec = -1, state = -1;
    // The last two fields of the reply are the receipt's amount and what has been paid. Nothing
    // paid of 1000 gives state 2, and 400 paid gives state 3.
    fp().answer(76, {true, "1,3,1000,0", {0x80, 0x80, 0x88, 0x80, 0x86, 0x92}});
    EXPECT_EQ(adapter->getRecInfo(rec, state), 0);
    EXPECT_EQ(std::make_pair(rec, state), std::make_pair(1, 2));
    fp().answer(76, {true, "1,3,1000,400", {0x80, 0x80, 0x88, 0x80, 0x86, 0x92}});
    adapter->getRecInfo(rec, state);
    EXPECT_EQ(state, 3);
    // With S2.5 set the receipt counts as type 2 in state 9, although S2.3 is set as well.
    fp().answer(76, {true, "1,3,1000,1000", {0x80, 0x80, 0xA8, 0x80, 0x86, 0x92}});
    adapter->getRecInfo(rec, state);
    EXPECT_EQ(std::make_pair(rec, state), std::make_pair(2, 9));
    fp().answer(76, {true, "0,0,0,0"});
    adapter->getRecInfo(rec, state);
    EXPECT_EQ(std::make_pair(rec, state), std::make_pair(0, 1));

    std::u16string amount;
    // What is left to pay is 1250 - 250 = 1000 hundredths, given with four implied decimals as
    // 100000.
    fp().answer(76, {true, "1,3,1250,250"});
    EXPECT_EQ(adapter->getCurRecTotal(amount), 0);
    EXPECT_EQ(amount, u"100000");
    fp().answer(76, {true, "1,3,9000000000,0"});
    adapter->getCurRecTotal(amount);
    EXPECT_EQ(amount, u"900000000000") << "64-bit amounts";

    // A field with a point is in whole units, one without it in hundredths, and an empty one adds
    // nothing: 10.00 + 2.50 + 0.01 = 12.51, given as 125100.
    fp().answer(65, {true, "10.00,2.50,,0,0,1"});
    EXPECT_EQ(adapter->getDayTotal(amount), 0);
    EXPECT_EQ(amount, u"125100");
}

// One total other than zero is enough to call the day opened. In the second reply the 5 comes
// after the unreadable x and is never reached, so the flag goes back to false.
TEST_F(AdapterTest, DayOpened) {
    bool opened = false;
    fp().answer(65, {true, "0,0,12,0,0,0"});
    EXPECT_EQ(adapter->getDayOpened(opened), 0);
    EXPECT_TRUE(opened);
    fp().answer(65, {true, "x,5,0,0,0,0"});
    adapter->getDayOpened(opened);
    EXPECT_FALSE(opened) << "the reading stops at the first text that is no whole number";
}

// Dates leave the adapter as day, month, four-digit year and time without separators; the
// printer's two-digit 24 becomes 2024, and setting the clock shortens it again.
TEST_F(AdapterTest, ClockAndLastZReport) {
    std::u16string date;
    fp().answer(62, {true, "05-03-24 14:07:59"});
    EXPECT_EQ(adapter->getDateAndTime(date, 19), 0);
    EXPECT_EQ(date, u"05032024140759");
    EXPECT_EQ(adapter->getDateAndTime(date, 10), -1);
    EXPECT_EQ(date, u"05032024140759");

    EXPECT_EQ(adapter->setDateAndTime(u"050320241407"), 0);
    EXPECT_EQ(fp().data_of(61), std::vector<std::string>{"05-03-24 14:07:00"}) << "the seconds of a 12-digit date";

    int32_t number = -1;
    // The number follows the letter P, and this time has no seconds, so 00 is filled in.
    fp().answer(64, {true, "P41,0,0,0,0,0,0,0,0,05-03-24 14:07"});
    EXPECT_EQ(adapter->getLastZrepDate(number, date), 0);
    EXPECT_EQ(number, 41);
    EXPECT_EQ(date, u"05032024140700") << "the date of the last fiscal record";
    fp().answer(64, {true, "F"});
    // Reset to show that a failed reading leaves the caller's number alone.
    number = -1;
    EXPECT_EQ(adapter->getLastZrepDate(number, date), 111);
    EXPECT_EQ(number, -1);
}

TEST_F(AdapterTest, Totalizers) {
    std::u16string data = u"untouched";
    EXPECT_EQ(adapter->getTotalizerGrossReceipt(7, data), 106);
    EXPECT_EQ(data, u"untouched");
    // Group 1 is the field after the leading 1. The net value divides out the 16 percent rate read
    // at initPrinter: 116.00 / 1.16 = 100.00, given as 1000000.
    fp().answer(103, {true, "1,116.00,0,0,0,0,0"});
    EXPECT_EQ(adapter->getTotalizerGrossReceipt(1, data), 0);
    EXPECT_EQ(data, u"1160000");
    EXPECT_EQ(adapter->getTotalizerNetReceipt(1, data), 0);
    EXPECT_EQ(data, u"1000000") << "16 % taken out";

    fp().answer(64, {true, "P41,0,0,0,0,0"});
    fp().answer(114, {true, "P,42,100,200.00,0,0,0,0,0"});
    EXPECT_EQ(adapter->getTotalizerGrossGrand(1, data), 0);
    // The 42 is one past the 41 that command 64 reported.
    EXPECT_EQ(fp().data_of(114), std::vector<std::string>{"1,2,42"});
    EXPECT_EQ(data, u"2000000");
    EXPECT_EQ(adapter->getTotalizerNetDay(1, data), 106);
}

// Command 69 prints both reports, told apart by 2 for X and 0 for Z. Report dates lose the century
// on their way out, and an empty start date is refused with 111.
TEST_F(AdapterTest, ReportsAndPaper) {
    EXPECT_EQ(adapter->xReport(), 0);
    EXPECT_EQ(adapter->zReport(), 0);
    EXPECT_EQ(fp().data_of(69), (std::vector<std::string>{"2", "0"}));
    EXPECT_EQ(adapter->printFMReportDate(u"01032024", u"31032024"), 0);
    EXPECT_EQ(fp().data_of(94), std::vector<std::string>{"010324,310324"});
    EXPECT_EQ(adapter->printFMReportDate(u"", u"31032024"), 111);
    bool state = false;
    // 0x83 sets bits 0 and 1 of S2, so paper empty and paper near its end are both reported from
    // the same status.
    fp().answer(74, {true, "", {0x80, 0x80, 0x83, 0x80, 0x86, 0x92}});
    EXPECT_EQ(adapter->getRecPaperEmptyStatus(state), 0);
    EXPECT_TRUE(state);
    EXPECT_EQ(adapter->getRecPaperNearEndStatus(state), 0);
    EXPECT_TRUE(state);
}

// The driver checked first is the one SetUp made through initPrinter; after Release the adapter
// reports none.
TEST_F(AdapterTest, ReleaseGivesTheDriverUp) {
    EXPECT_TRUE(adapter->hasPrinterDriver());
    EXPECT_EQ(adapter->Release(), 0);
    EXPECT_FALSE(adapter->hasPrinterDriver());
}

}  // namespace
}  // namespace korvel::kestova::test
