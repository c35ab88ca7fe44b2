// TFP_KENYA against the simulator: data fields and gates by model, answers into outputs, the
// compressed journal, portions, the download with the erase digest of the model.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <functional>

#include "legacy/date_time.h"
#include "legacy/file_digests.h"
#include "legacy/uFP_Kenya.h"
#include "legacy_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::legacy::test {
namespace {

using Call = std::function<bool(TFP_KENYA&)>;

// A row sets the printer type and model, makes one call and states the exact request that should
// follow. For a refusal `cmd` is -1 and `data` is not compared, and a null `text` leaves the
// message unchecked. `answer` stands last so that a row can omit it; a row that needs it without a
// message passes nullptr for `text`.
struct KenyaCase {
    const char* name;
    int type;
    int model;
    Call call;
    int cmd;   // -1: nothing is sent
    std::string data;
    const char* text = nullptr;   // LastErrorMessage of a refusal
    std::string answer = {};      // the printer's answer data
};

// The last argument becomes the optional tail of the sale data: SellQ writes 10 as ",10.00",
// SellQ_ABS writes 2.5 as ";2.50", and 0 leaves the tail out, so the data ends at the quantity.
TSellInfo2 milk(double price, double quantity, double perc) { return {"MILK", "", u'A', u'+', price, quantity, perc}; }

std::vector<KenyaCase> kenya_cases() {
    // The text is 60 characters long although the name says 48: the rows that pass it expect 48
    // back, which shows the cut. Lambdas capture it by value because they are called after this
    // function has returned and its locals are gone.
    const std::u16string l48(60, u'h');
    return {
        {"sellq", 3, 5, [](TFP_KENYA& d) { auto s = milk(12.5, 1, 0); return d.SellQ(s); }, 49, "MILK\tA+12.50*1.000"},
        {"sellq percent", 3, 5, [](TFP_KENYA& d) { auto s = milk(12.5, 1, 10); return d.SellQ(s); }, 49,
         "MILK\tA+12.50*1.000,10.00"},
        {"sellq discount", 3, 5, [](TFP_KENYA& d) { auto s = milk(12.5, 1, -5.5); return d.SellQ(s); }, 49,
         "MILK\tA+12.50*1.000,-5.50"},
        {"sellq 99 refused", 3, 5, [](TFP_KENYA& d) { auto s = milk(12.5, 1, 99); return d.SellQ(s); }, -1, "",
         "The percentage 99.00 is out of range (-99.00 to 99.00)."},
        {"sellq percent wider than every field", 3, 5, [](TFP_KENYA& d) { auto s = milk(12.5, 1, -1e20); return d.SellQ(s); },
         -1, "", "The percentage -100000000000000000000.00 is out of range (-99.00 to 99.00)."},
        {"sellex two lines", 3, 5, [](TFP_KENYA& d) {
             // Two text lines are joined by a line feed, and the tab before the tax letter follows
             // the second one. The price goes out with two decimals and the quantity with three.
             TSellInfo2 s{"A", "B", u'B', u'+', 1, 2, 0};
             return d.SellEx(s);
         }, 52, "A\nB\tB+1.00*2.000"},
        {"sellq_abs", 3, 5, [](TFP_KENYA& d) { auto s = milk(1, 1, 2.5); return d.SellQ_ABS(s); }, 49, "MILK\tA+1.00*1.000;2.50"},
        // A quantity wider than its field is cut when the cut keeps it, refused when it would not.
        {"sellq quantity cut exactly", 3, 5, [](TFP_KENYA& d) { auto s = milk(1, 123456.5, 0); return d.SellQ(s); }, 49,
         "MILK\tA+1.00*123456.50"},
        {"sellq quantity the cut would change", 3, 5, [](TFP_KENYA& d) { auto s = milk(1, 123456.505, 0); return d.SellQ(s); },
         -1, "", "The quantity 123456.505 does not fit its field of 9 characters."},
        {"sellex_abs zero", 3, 5, [](TFP_KENYA& d) { auto s = milk(1, 1, 0); return d.SellEx_ABS(s); }, 52, "MILK\tA+1.00*1.000"},
        {"subtotal 99", 3, 5, [](TFP_KENYA& d) {
             // The two flags become the two leading digits, so true and false give "10", and the
             // percentage follows after a comma. Here 99 itself passes, while the sale row above
             // refuses the same 99.
             double s[6] = {};
             return d.CheckSums(true, false, 99, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, 51, "10,99.00"},
        {"subtotal 99.5 refused", 3, 5, [](TFP_KENYA& d) {
             // Half a percent above the accepted 99 is enough to stop the command before anything
             // is sent.
             double s[6] = {};
             return d.CheckSums(true, false, 99.5, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, -1, ""},
        {"subtotal wrong type", 0, 5, [](TFP_KENYA& d) {
             // The percentage is 0 here, so the refusal can come only from the printer type: the
             // same method with type 3 sends its command.
             double s[6] = {};
             return d.CheckSums(true, false, 0, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, -1, ""},
        {"subtotal by sum", 3, 5, [](TFP_KENYA& d) {
             // Both flags set give "11", and the value follows a semicolon instead of the comma of
             // a percentage.
             double s[6] = {};
             return d.CheckSumsEx(true, true, 3, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, 51, "11;3.00"},
        {"total", 3, 5, [](TFP_KENYA& d) {
             // The payment text of 30 characters is cut to 28, while the payment letter and amount
             // after the tab stay whole.
             TTotalInfo t{std::string(30, 'p'), "", u'P', u'+', 0, 10};
             return d.Total(t);
         }, 53, std::string(28, 'p') + "\tP+10.00"},
        {"negative total", 3, 5, [](TFP_KENYA& d) {
             // The sign sent is that of the amount: -5 gives "P-5.00" although the structure
             // carries a '+'.
             TTotalInfo t{"", "", u'P', u'+', 0, -5};
             return d.Total(t);
         }, 53, "\tP-5.00"},
        {"total too long", 3, 5, [](TFP_KENYA& d) {
             // With two decimals 1e10 takes 14 characters, 10000000000.00. The amount is refused
             // rather than cut, unlike the payment text two rows above.
             TTotalInfo t{"", "", u'P', u'+', 0, 1e10};
             return d.Total(t);
         }, -1, ""},
        {"open fiscal", 3, 5, [](TFP_KENYA& d) {
             int32_t a = 0, b = 0;
             return d.OpenFiscalCheck(1, u"0000", 3, a, b);
         }, 48, "1,0000,3"},
        {"fiscal text", 3, 5, [l48](TFP_KENYA& d) { return d.PrintFiscalText(l48); }, 54, std::string(48, 'h')},
        {"cancel model 0", 3, 0, [](TFP_KENYA& d) { return d.CANCEL_FRECEIPT(); }, -1, "", "Wrong printer model"},
        {"cancel model 1 any type", 0, 1, [](TFP_KENYA& d) { return d.CANCEL_FRECEIPT(); }, 60, ""},
        {"daily report kind 1", 3, 5, [](TFP_KENYA& d) {
             // Type 3 and model 5 are accepted by the next row, so it is the report kind 1 that is
             // refused here.
             int32_t c = 0;
             double s[6] = {};
             return d.DailyReport(1, true, c, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, -1, "", "Wrong \"ReportKind\""},
        {"daily report 0N", 3, 5, [](TFP_KENYA& d) {
             // Kind 0 gives the "0" and the false flag adds the "N". The two rows after this one
             // repeat the call with one gate changed in each, so their messages show which check
             // refused.
             int32_t c = 0;
             double s[6] = {};
             return d.DailyReport(0, false, c, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, 69, "0N"},
        {"daily report type 0", 0, 5, [](TFP_KENYA& d) {
             int32_t c = 0;
             double s[6] = {};
             return d.DailyReport(0, false, c, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, -1, "", "Wrong printer type"},
        {"daily report model 1", 3, 1, [](TFP_KENYA& d) {
             int32_t c = 0;
             double s[6] = {};
             return d.DailyReport(0, false, c, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, -1, "", "Wrong printer model"},
        {"memory records detailed", 3, 4, [](TFP_KENYA& d) { return d.PrintMemoryRecords(1, 25, true); }, 73, "0001,0025"},
        {"memory records short", 3, 4, [](TFP_KENYA& d) { return d.PrintMemoryRecords(1, 25, false); }, 95, "0001,0025"},
        {"monthly report", 3, 2, [](TFP_KENYA& d) { return d.PrintMonthlyReport(true, false, EncodeDate(2024, 3, 15)); },
         79, "0324"},
        {"yearly report", 3, 2, [](TFP_KENYA& d) { return d.PrintMonthlyReport(false, true, EncodeDate(2024, 3, 15)); },
         94, "24"},
        {"memory by dates", 3, 2, [](TFP_KENYA& d) {
             // Command 79 also serves the monthly report, and the data tells them apart: four
             // digits of month and year there ("0324"), two dates of day, month and year here.
             return d.PrintFMBYDATES(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), false);
         }, 79, "010124,310124"},
        {"items report model 2", 3, 2, [](TFP_KENYA& d) { return d.ItemsReport(true); }, 111, "1"},
        {"items report model 4", 3, 4, [](TFP_KENYA& d) { return d.ItemsReport(false); }, 111, "S"},
        {"tax rates model 4", 3, 4, [](TFP_KENYA& d) {
             // Model 4 is refused here, while ReadsIntoOutputs below makes the same call with
             // model 2 and succeeds.
             double s[5] = {};
             return d.GetTaxesRates(s[0], s[1], s[2], s[3], s[4]);
         }, -1, "", "Wrong printer model"},
        {"header", 3, 5, [](TFP_KENYA& d) { return d.SET_HEADER(u"A", u"", u"C", u"", u"", u""); }, 46, "PA\tC"},
        {"header of six long lines", 3, 5, [l48](TFP_KENYA& d) { return d.SET_HEADER(l48, l48, l48, l48, l48, l48); }, 46,
         ("P" + std::string(48, 'h') + "\t" + std::string(48, 'h') + "\t" + std::string(48, 'h') + "\t" +
          std::string(48, 'h') + "\t" + std::string(48, 'h')).substr(0, 218)},
        {"footer line 2 only", 3, 5, [](TFP_KENYA& d) { return d.SET_FOOTER(u"", u"X"); }, 43, "7,X"},
        {"footer empty", 3, 5, [](TFP_KENYA& d) { return d.SET_FOOTER(u"", u""); }, -1, ""},
        {"tax number", 0, 4, [](TFP_KENYA& d) { return d.SET_TAXNUMBER(u"P051234567890XYZ", u"A00112233445566"); }, 98,
         "P051234567890X,A0011223344556"},
        {"tax number model 1", 3, 1, [](TFP_KENYA& d) { return d.SET_TAXNUMBER(u"1", u"2"); }, -1, "", "Wrong printer model"},
        {"tax number empty", 3, 4, [](TFP_KENYA& d) { return d.SET_TAXNUMBER(u"", u""); }, -1, "",
         "There is no tax number to set."},
        {"date and time", 0, 0, [](TFP_KENYA& d) { return d.SET_DATE_TIME(EncodeDate(2024, 3, 15) + EncodeTime(9, 5, 1)); },
         61, "15-03-24 09:05:01"},
        {"technical intervention", 0, 0, [](TFP_KENYA& d) { return d.TECHNICAL_INTERVENTION(std::u16string(30, u't')); },
         118, std::string(25, 't')},
        {"barcode human readable", 0, 0, [](TFP_KENYA& d) { return d.PRINT_BARCODE(1, true, u"1234567"); }, 84, "1,1234567"},
        {"barcode 5", 0, 0, [](TFP_KENYA& d) { return d.PRINT_BARCODE(5, false, std::u16string(40, u'9')); }, 84,
         "5;" + std::string(37, '9')},
        {"barcode 2 wrong length", 0, 0, [](TFP_KENYA& d) { return d.PRINT_BARCODE(2, false, u"1"); }, -1, ""},
        {"feed 0", 3, 5, [](TFP_KENYA& d) { return d.Feed(0, 0); }, 44, "1"},
        {"feed 150", 3, 5, [](TFP_KENYA& d) { return d.Feed(150, 0); }, 44, "99"},
        {"feed negative", 3, 5, [](TFP_KENYA& d) { return d.Feed(-3, 0); }, 44, "-3"},
        {"feed model 1 option", 3, 1, [](TFP_KENYA& d) { return d.Feed(2, 3); }, 44, "2,3"},
        {"drawer", 0, 0, [](TFP_KENYA& d) {
             int32_t ms = 100;
             return d.OpenTill(ms);
         }, 106, "100"},
        {"status model 1", 3, 1, [](TFP_KENYA& d) {
             uint8_t s[6];
             return d.GetStatus(true, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, -1, "", "Wrong printer model"},
        {"journal line 12", 0, 0, [](TFP_KENYA& d) {
             // The line number follows the same F that asks for the first line when it stands
             // alone.
             std::u16string r;
             return d.GET_JOURNAL_LINE(12, r);
         }, 120, "F,12"},
        {"erase model 4", 3, 4, [](TFP_KENYA& d) { return d.ERASE_JOURNAL(std::u16string(50, u'S')); }, 120,
         "E," + std::string(40, 'S')},
        {"erase model 2", 3, 2, [](TFP_KENYA& d) { return d.ERASE_JOURNAL(std::u16string(50, u'S')); }, 120,
         "E," + std::string(50, 'S')},
        {"erase type 0", 0, 2, [](TFP_KENYA& d) { return d.ERASE_JOURNAL(u"S"); }, -1, "", "Wrong printer type"},
        // The commands without a variant of their own.
        {"close fiscal", 3, 5, [](TFP_KENYA& d) {
             int32_t a = 0, b = 0;
             return d.CloseFiscalCheck(a, b);
         }, 56, ""},
        {"open non-fiscal", 3, 5, [](TFP_KENYA& d) {
             int32_t a = 0;
             uint8_t e = 0;
             return d.OpenNonFiscalCheck(a, e);
         }, 38, ""},
        {"non-fiscal text", 3, 5, [l48](TFP_KENYA& d) { return d.PrintNonFiscalText(l48); }, 42, std::string(48, 'h')},
        {"close non-fiscal", 3, 5, [](TFP_KENYA& d) {
             // This is the one row that scripts answer data; the others get an empty answer, which
             // is enough because the loop does not check the result of a command that was sent.
             int32_t a = 0;
             return d.CloseNonFiscalCheck(a);
         }, 39, "", nullptr, "12"},
        {"close non-fiscal type 0", 0, 5, [](TFP_KENYA& d) {
             int32_t a = 0;
             return d.CloseNonFiscalCheck(a);
         }, -1, ""},
        {"duplicate", 0, 0, [](TFP_KENYA& d) { return d.PrintDoubleCheck(2); }, 109, "2"},
        {"operators report", 0, 0, [](TFP_KENYA& d) { return d.PrintOperatorInfo(); }, 105, ""},
        {"tax rates of a period", 3, 4, [](TFP_KENYA& d) {
             // Both dates travel in one field pair as day, month and year, in the same form as the
             // memory report by dates but under command 50.
             double s[5] = {};
             return d.GetTaxesRatesEx(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), s[0], s[1], s[2], s[3], s[4]);
         }, 50, "010124,310124"},
        {"tax rates", 3, 5, [](TFP_KENYA& d) {
             double s[4] = {};
             return d.GET_TAXES(s[0], s[1], s[2], s[3]);
         }, 97, ""},
        {"operator", 0, 0, [](TFP_KENYA& d) {
             int32_t n[5] = {};
             double s[4] = {};
             std::u16string name;
             return d.GET_OPERATORINFO(7, n[0], n[1], s[0], n[2], s[1], n[3], s[2], n[4], s[3], name);
         }, 112, "7"},
        {"day by payments", 0, 0, [](TFP_KENYA& d) {
             double s[4] = {};
             int32_t c = 0, r = 0;
             return d.GetExtraDailyInfo(s[0], s[1], s[2], s[3], c, r);
         }, 110, ""},
        {"free records", 3, 5, [](TFP_KENYA& d) {
             int32_t l = 0, p = 0;
             return d.GetFreeFiscalRecords(l, p);
         }, 68, ""},
        {"last fiscal memory record", 0, 0, [](TFP_KENYA& d) {
             std::u16string r;
             return d.GET_LAST_FMRD(r);
         }, 86, ""},
        {"journal info", 3, 2, [](TFP_KENYA& d) {
             int32_t c[6];
             return d.GET_JOURNAL_INFO(c[0], c[1], c[2], c[3], c[4], c[5]);
         }, 120, "I"},
        {"journal info model 1", 3, 1, [](TFP_KENYA& d) {
             int32_t c[6];
             return d.GET_JOURNAL_INFO(c[0], c[1], c[2], c[3], c[4], c[5]);
         }, -1, "", "Wrong printer model"},
        {"first journal line", 0, 0, [](TFP_KENYA& d) {
             std::u16string r;
             return d.GET_FIRST_JOURNAL_LINE(r);
         }, 120, "F"},
        {"next journal line", 0, 0, [](TFP_KENYA& d) {
             std::u16string r;
             return d.GET_NEXT_JOURNAL_LINE(r);
         }, 120, "N"},
        {"first compressed line", 0, 0, [](TFP_KENYA& d) {
             // The lower case f asks for the compressed form of the journal, the upper case F for
             // the plain line, so the case of this letter must be kept.
             std::u16string r;
             int32_t n = 0;
             return d.GET_FJ_LINE(r, n);
         }, 120, "f"},
    };
}

using KenyaFields = SimulatorTest<TFP_KENYA>;

// One driver and one simulator run through the whole table, so whatever a row leaves behind must
// be reset before the next. For a sent command the test compares the number of requests, the
// command and its data; what the call returns is checked for refusals only.
TEST_F(KenyaFields, DataFieldsAndGates) {
    for (const KenyaCase& c : kenya_cases()) {
        sim.clear_requests();
        driver->PrinterInfo = {c.type, c.model};
        // A known message is planted first, so that a refusal which sets none cannot pass on the
        // text left by an earlier row.
        driver->set_LastErrorMessage("before");
        answer(c.answer);
        const bool result = c.call(*driver);
        const auto sent = requests();
        if (c.cmd < 0) {
            EXPECT_FALSE(result) << c.name;
            EXPECT_TRUE(sent.empty()) << c.name;
            // The answer was queued before the call, and a refused call does not take it. Without
            // this the next row would be served the leftover.
            sim.clear_script();
        } else {
            // The assertion ends the test at a wrong count, because the lines below index the
            // first request and would read past an empty vector.
            ASSERT_EQ(sent.size(), 1u) << c.name;
            EXPECT_EQ(sent[0].cmd, c.cmd) << c.name;
            EXPECT_EQ(sent[0].data, c.data) << c.name;
        }
        if (c.text) {
            EXPECT_EQ(driver->LastErrorMessage(), c.text) << c.name;
        }
    }
}

// Type 3 with model 5 is the starting point; a test that needs another model sets it itself.
class KenyaAnswers : public SimulatorTest<TFP_KENYA> {
protected:
    KenyaAnswers() { driver->PrinterInfo = {3, 5}; }
};

// The answers are consumed in the order they are queued, so each one stands directly before the
// call that reads it. Several outputs hold a value beforehand, which shows whether the call
// overwrites, clears or leaves them.
TEST_F(KenyaAnswers, ReadsIntoOutputs) {
    answer("P16.00,0.00,DT,8.00,010124");
    driver->PrinterInfo.PrnModel = 2;
    // The date works both ways: 5 January goes out as "050124", and the 1 January of the answer
    // replaces it. The leading P is dropped, and a rate that is not a number, here "DT", reads as
    // 0.
    double r[4] = {}, date = EncodeDate(2024, 1, 5);
    EXPECT_TRUE(driver->GetTaxesRates(r[0], r[1], r[2], r[3], date));
    EXPECT_EQ(std::vector<double>(r, r + 4), std::vector<double>({16, 0, 0, 8}));
    EXPECT_EQ(date, EncodeDate(2024, 1, 1));
    EXPECT_EQ(last().data, "050124");
    answer("F");
    EXPECT_FALSE(driver->GetTaxesRates(r[0], r[1], r[2], r[3], date));
    // The model goes back to 5 for the calls that follow.
    driver->PrinterInfo.PrnModel = 5;

    // The amounts come without a decimal point: 12345 reads as 123.45, 100 as 1 and a lone 5 as
    // 0.5. An empty field leaves its output alone, so the third value stays at -1.
    answer("12345,5,,100,7");
    double t[5] = {-1, -1, -1, -1, -1};
    EXPECT_TRUE(driver->DailyTaxes(t[0], t[1], t[2], t[3], t[4]));
    EXPECT_DOUBLE_EQ(t[0], 123.45);
    EXPECT_DOUBLE_EQ(t[1], 0.5);
    EXPECT_EQ(t[2], -1);
    EXPECT_DOUBLE_EQ(t[3], 1.0);

    answer("R1250");
    // The payment letter and amount are inputs that the answer overwrites: P and 20 go in, R and
    // 12.5 come out.
    TTotalInfo pay{"", "", u'P', u'+', 0, 20};
    EXPECT_TRUE(driver->Total(pay));
    EXPECT_EQ(pay.PaidCode, u'R');
    EXPECT_DOUBLE_EQ(pay.Amount, 12.5);

    answer("0,0,0,0,0,0");
    bool can_void = true;
    double g[5] = {};
    EXPECT_TRUE(driver->GET_CRINFO(can_void, g[0], g[1], g[2], g[3], g[4]));
    EXPECT_FALSE(can_void);   // nothing to void

    answer("123456,P051234567A");
    std::u16string vat, pin;
    EXPECT_TRUE(driver->GetTaxNumber(vat, pin));
    EXPECT_EQ(vat + u"|" + pin, u"123456|P051234567A");
    // An answer that cannot be split at a comma fails and also clears both numbers, so the values
    // of the call before do not survive.
    answer("nocomma");
    EXPECT_FALSE(driver->GetTaxNumber(vat, pin));
    EXPECT_EQ(vat + pin, u"");

    // The eighth field supplies the date text, not the 150324 before it. The record number is read
    // past the leading P, and 500 becomes 5.
    answer("P12,100,200,300,400,500,150324,16.03.24");
    int32_t rec = 0;
    std::u16string date_text;
    EXPECT_TRUE(driver->LAST_FCLOSURE(rec, g[0], g[1], g[2], g[3], g[4], date_text));
    EXPECT_EQ(rec, 12);
    EXPECT_EQ(g[4], 5);
    EXPECT_EQ(date_text, u"16.03.24");

    // The second field is split at single spaces, so the double space yields an empty date and
    // puts 12:30 in the time. The remaining fields arrive as checksum, software, fiscal memory and
    // serial number. Nothing in the answer fills the country, which keeps its 77.
    answer("x,1.00  12:30 04Mar24,ABCD,SW,FM9,SN9");
    std::u16string fw, crc, fw_date, fw_time, serial, fm, sw;
    int32_t country = 77;
    EXPECT_TRUE(driver->GetDiagnosticInfo(false, fw, crc, fw_date, fw_time, serial, fm, sw, country));
    EXPECT_EQ(fw + u"|" + fw_date + u"|" + fw_time, u"1.00||12:30");
    EXPECT_EQ(serial + fm + sw + crc, u"SN9FM9SWABCD");
    EXPECT_EQ(country, 77);

    answer("15-03-24 09:05:01");
    uint8_t dt[6] = {};
    EXPECT_TRUE(driver->READ_DATETIME(dt[0], dt[1], dt[2], dt[3], dt[4], dt[5]));
    EXPECT_EQ(std::vector<uint8_t>(dt, dt + 6), (std::vector<uint8_t>{15, 3, 24, 9, 5, 1}));
}

// Two answers are queued: the first matters for its status bytes, the second for its data
// "1,3,1250,500". The kind 2 appears in none of those fields; it comes from the third status byte,
// 0xA8, the one that differs from the 0x80 of the others.
TEST_F(KenyaAnswers, TransactionStatusTakesTheReceiptKindFromTheStatus) {
    answer("", {0x80, 0x80, 0xA8, 0x80, 0x80, 0x80});
    answer("1,3,1250,500");
    bool open = false;
    uint8_t kind = 0;
    int32_t count = 0;
    double amount = 0, tender = 0;
    EXPECT_TRUE(driver->GET_TRANSACTIONSTATUS(true, open, kind, count, amount, tender));
    EXPECT_TRUE(open);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(amount, 12.5);
    EXPECT_EQ(tender, 5);
}

struct Compressed {
    std::string in;
    std::string out;
    int lines;
};

TEST_F(KenyaAnswers, CompressedJournalText) {
    // The byte 0x7F starts a pair: 0x85 after it stands for 0x85 - 0x80 = 5 spaces, 0x80 for none,
    // and a second 0x7F for the character itself. A line feed after it adds no second line. The
    // text gets a final line end even when it is empty. The first literal is split before B
    // because B is a hex digit and would otherwise join the \x85 escape.
    const Compressed cases[] = {
        {"A\x7F\x85" "B\nC", "A     B\r\nC\r\n", 2},
        {"\x7F\x7F", "\x7F\r\n", 1},
        {"\x7F\x80", "\r\n", 1},
        {"", "\r\n", 1},
        {"x\x7F\n", "x\r\n", 1},
    };
    for (const Compressed& c : cases) {
        int32_t lines = 0;
        EXPECT_EQ(driver->GET_COMPRESSED(c.in, lines), rtl::ansi_to_wide(c.out, 1252)) << c.in;
        EXPECT_EQ(lines, c.lines) << c.in;
    }
}

// A false result does not mean that there is no text: "F,last\nline" fails with the message of a
// finished journal and still delivers its lines, while a bare F clears the output. A caller must
// therefore look at the data as well.
TEST_F(KenyaAnswers, CompressedAndPortionReads) {
    std::u16string data = u"old";
    int32_t lines = 0;
    answer("F");
    EXPECT_FALSE(driver->GET_NJ_LINE(data, lines));
    EXPECT_EQ(data, u"");
    answer("F,last\nline");
    EXPECT_FALSE(driver->GET_NJ_LINE(data, lines));
    EXPECT_EQ(data, u"last\r\nline\r\n");
    EXPECT_EQ(driver->LastErrorMessage(), "No journal line found");
    answer("raw");
    EXPECT_TRUE(driver->GET_NJ_LINE(data, lines));
    EXPECT_EQ(data, u"raw\r\n");

    // The first portion may be the last: the journal comes whole with its end mark.
    answer("F,only\nportion");
    EXPECT_FALSE(driver->GET_FJ_LINE(data, lines));
    EXPECT_EQ(data, u"only\r\nportion\r\n");
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(driver->LastErrorMessage(), "No journal line found");
    answer("F");
    EXPECT_FALSE(driver->GET_FJ_LINE(data, lines));
    EXPECT_EQ(data, u"");
    EXPECT_EQ(lines, 0);

    answer("P,one");
    answer("P,two");
    answer("F");
    // Three portions are asked for and the journal ends after two. The call fails and hands over
    // nothing, not even the two it has read.
    EXPECT_FALSE(driver->GET_NEXT_JPORTION(3, data));
    EXPECT_EQ(data, u"");
    answer("P,one");
    answer("P,two");
    EXPECT_TRUE(driver->GET_NEXT_JPORTION(2, data));
    EXPECT_EQ(data, u"one\r\ntwo\r\n");
    // A count of 0 is refused, and no answer is queued for it.
    EXPECT_FALSE(driver->GET_NEXT_JPORTION(0, data));
}

// The simulator plays a journal of three lines on command 120: F rewinds to the first line, N
// moves on, and past the end it answers with a bare F. Other requests, such as the erase, are
// accepted with P and do not empty the lines, so a test can read the journal twice.
class KenyaJournal : public SimulatorTest<TFP_KENYA> {
protected:
    KenyaJournal() {
        driver->PrinterInfo = {3, 5};
        sim.on(120, [this](const Request& r) {
            if (r.data == "F") next_ = 0;
            if (r.data == "F" || r.data == "N") {
                const size_t line = next_++;
                if (line == silent_from_) {
                    // Stepping back keeps the position on the silent line, so a repeated N meets
                    // the same silence instead of skipping to the next line.
                    --next_;
                    silencing_this_request();
                    return Reply::silence();
                }
                return Reply::answer(line < lines_.size() ? "P," + lines_[line] : "F");
            }
            return Reply::answer("P");
        });
    }
    std::string file() const { return (dir.path() / "KEN.txt").string(); }
    // The erase requests are picked out by their "E," prefix; an empty list means that no erase
    // was sent.
    std::vector<std::string> erases() const {
        std::vector<std::string> out;
        for (const Request& r : requests())
            if (r.data.rfind("E,", 0) == 0) out.push_back(r.data);
        return out;
    }

    // The byte 0xE9 on its own is not valid UTF-8, so a conversion on the way to the file would
    // show up in the bytes read back.
    std::vector<std::string> lines_{"L1", "\xE9t\xE9", "L3"};
    // SIZE_MAX is a line number the short journal does not reach, so the simulator stays talkative
    // unless a test sets another.
    size_t next_ = 0, silent_from_ = SIZE_MAX;
    TempDir dir;
};

// The journal is read into the file, both digests are returned, and the erase request carries one
// of them: SHA-1 for model 5, CRC-32 for model 2. The expected digests are computed from the file
// on disk by the free functions, so the text sent to the printer is tied to what was really saved.
TEST_F(KenyaJournal, TheErasedDigestIsThatOfTheModel) {
    std::u16string crc, sha;
    EXPECT_TRUE(driver->GET_JOURNAL(true, rtl::utf8_to_utf16(file()), crc, sha));
    const std::string bytes = read_file(file());
    EXPECT_EQ(bytes, "L1\r\n\xE9t\xE9\r\nL3\r\n");   // as received: not re-encoded
    EXPECT_EQ(rtl::utf16_to_utf8(sha), GET_SHA1(rtl::utf8_to_utf16(file())));
    EXPECT_EQ(rtl::utf16_to_utf8(crc), crc32_digits(FileCrc32(rtl::utf8_to_utf16(file()))));
    EXPECT_EQ(erases(), std::vector<std::string>{"E," + rtl::utf16_to_utf8(sha)});
    EXPECT_EQ(driver->GET_SHA1(rtl::utf8_to_utf16(file())), sha);
    EXPECT_EQ(driver->GET_CRC32(rtl::utf8_to_utf16(file())), crc);

    // Without this the erase of the first run would still be in the list and the comparison below
    // would see two.
    sim.clear_requests();
    driver->PrinterInfo.PrnModel = 2;
    EXPECT_TRUE(driver->GET_JOURNAL(true, rtl::utf8_to_utf16(file()), crc, sha));
    EXPECT_EQ(erases(), std::vector<std::string>{"E," + rtl::utf16_to_utf8(crc)});
}

TEST_F(KenyaJournal, SilenceInTheMiddleLeavesNoFileAndErasesNothing) {
    // Counting from 0, the first two lines arrive and the third meets silence, so the failure
    // comes after part of the journal has been received.
    silent_from_ = 2;
    std::u16string crc = u"old", sha = u"old";
    EXPECT_FALSE(driver->GET_JOURNAL(true, rtl::utf8_to_utf16(file()), crc, sha));
    EXPECT_FALSE(fs::exists(file()));
    // The whole directory is checked, not just the target name, so a partial file under another
    // name would fail the test too.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_TRUE(erases().empty());
    // Both digests start as "old" and must come back empty, so a caller cannot take them for those
    // of a saved journal.
    EXPECT_EQ(crc + sha, u"");
    EXPECT_EQ(driver->LastErrorMessage(), "Error reading byte.");
}

// For a missing file the two methods differ: the SHA-1 comes back empty, while the CRC-32 throws,
// so a caller needs both kinds of check.
TEST_F(KenyaJournal, DigestsOfFiles) {
    EXPECT_EQ(driver->GET_SHA1(rtl::utf8_to_utf16(file())), u"");
    EXPECT_THROW(driver->GET_CRC32(rtl::utf8_to_utf16(file())), std::runtime_error);
}

}  // namespace
}  // namespace korvel::legacy::test
