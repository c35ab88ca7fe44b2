// TSorvik reading the printer's answers into its outputs.
#include <gtest/gtest.h>

#include "legacy/date_time.h"
#include "legacy/uSorvik.h"
#include "legacy_fixture.h"

namespace korvel::legacy::test {
namespace {

// The fixture is built anew for each test, so a model set in one test does not reach the next.
class SorvikAnswers : public SimulatorTest<TSorvik> {
protected:
    // Type 0, model 5. The model matters for kRefused: it treats S0.5 as an error, and with S1.1
    // set too the code is 11.
    SorvikAnswers() { driver->PrinterInfo = {0, 5}; }
};

// An amount field is read as hundredths; a field beyond the last one, an empty field or a text
// that is no whole number gives -1 itself (not -0.01), which CheckSums hands to its outputs.
TEST_F(SorvikAnswers, AmountsAreHundredthsAndMissingFieldsGiveMinusOne) {
    // Three fields for five outputs: 12345 becomes 123.45, and c and d, which start at 7, must be
    // overwritten with -1.
    answer("12345,6789,250");
    double total = 0, a = 0, b = 0, c = 7, d = 7;
    EXPECT_TRUE(driver->CheckSums(true, true, 0, total, a, b, c, d));
    EXPECT_DOUBLE_EQ(total, 123.45);
    EXPECT_DOUBLE_EQ(a, 67.89);
    EXPECT_DOUBLE_EQ(b, 2.5);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(d, -1);

    struct Case {
        int field;
        double amount;
    };
    // Fields count from 1. Signs are accepted ("-150" is -1.5, "+5" is 0.05), while "12.34" is no
    // whole number and gives -1, as do the empty field 4, field 7 past the end and field 0.
    answer("7,-150,12.34,,x,+5");
    const Case cases[] = {{1, 0.07}, {2, -1.5}, {3, -1}, {4, -1}, {5, -1}, {6, 0.05}, {7, -1}, {0, -1}};
    // Any command would do: AnswerAmount reads from the answer that the last command left in the
    // driver.
    EXPECT_TRUE(driver->TruncatePaper());
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(driver->AnswerAmount(k.field), k.amount) << "field " << k.field;
}

// An answer with error bits (model 5: the general error and "command not allowed").
constexpr Status kRefused{0xA0, 0x82, 0x80, 0x80, 0x80, 0x80};

// Command 83: the multiplier, the decimals, the currency name up to the "," and four digits of
// tax rates. The reading form turns the printer's letters back; the writing form does not.
TEST_F(SorvikAnswers, FiscalSettings) {
    answer("1,2,\x8B\x82,0004");   // "ЛВ" in the printer's letters
    int32_t mult = 9, dec = 9, rates = 9;
    std::u16string name = u"X";
    // The name is appended to what the caller passed in, so u"X" stays in front. Callers that want
    // the name alone have to clear the string first, as the next cases do.
    EXPECT_TRUE(driver->MiscFiscalSettings(mult, dec, rates, name));
    EXPECT_EQ(std::vector<int32_t>({mult, dec, rates}), std::vector<int32_t>({1, 2, 4}));
    EXPECT_EQ(name, u"X\u041B\u0412") << "appended, not replaced";

    answer("3,0,\x8B\x82,0002");
    name.clear();
    // The writing form takes the new settings as inputs and fills the outputs from the printer's
    // answer, not from those inputs: it sends 1, 2, 3 and reads back 3, 0, 2.
    EXPECT_TRUE(driver->MiscFiscalSettings(1, 2, 3, "L", mult, dec, rates, name));
    EXPECT_EQ(std::vector<int32_t>({mult, dec, rates}), std::vector<int32_t>({3, 0, 2}));
    EXPECT_EQ(name, u"\u2039\u201A") << "0x8B and 0x82 of code page 1251";

    // A missing fourth field is accepted and leaves rates as it was. A field that is present but
    // empty, as in the last garbled answer below, raises.
    answer("1,2,EUR");
    rates = 7;
    name.clear();
    EXPECT_TRUE(driver->MiscFiscalSettings(mult, dec, rates, name));
    EXPECT_EQ(name, u"EUR");
    EXPECT_EQ(rates, 7) << "no field after the name";

    // The data is well formed, so the status bits alone must keep it away from the outputs.
    answer("1,2,EUR,0004", kRefused);
    mult = dec = rates = 9;
    name = u"kept";
    EXPECT_FALSE(driver->MiscFiscalSettings(mult, dec, rates, name));
    EXPECT_EQ(driver->LastErrorCode(), 11);
    EXPECT_EQ(std::vector<int32_t>({mult, dec, rates}), std::vector<int32_t>({9, 9, 9}));
    EXPECT_EQ(name, u"kept");

    // A garbled number raises to the caller and writes nothing.
    for (const char* garbled : {"x,2,EUR,0004", "1,2,EUR,00x4", "1,2,EUR,"}) {
        answer(garbled);
        // In "1,2,EUR,00x4" the multiplier is readable and the fault comes last, yet mult keeps
        // its 9: the numbers have to be converted before the outputs are written.
        EXPECT_THROW(driver->MiscFiscalSettings(mult, dec, rates, name), std::invalid_argument) << garbled;
        EXPECT_EQ(mult, 9) << garbled;
        EXPECT_EQ(name, u"kept") << garbled;
    }
}

TEST_F(SorvikAnswers, TestAreaOfTheFiscalMemory) {
    int32_t free = 0;
    answer("P,0120");
    EXPECT_TRUE(driver->ProgramTestArea(true, free));
    EXPECT_EQ(free, 120);
    // An "F" in place of the "P" is not a failed command: the call returns true and reports -1 as
    // the free space. Error bits in the status return false and leave the output alone.
    answer("F,0120");
    EXPECT_TRUE(driver->ProgramTestArea(true, free));
    EXPECT_EQ(free, -1);
    free = 5;
    answer("P,0120", kRefused);
    EXPECT_FALSE(driver->ProgramTestArea(false, free));
    EXPECT_EQ(free, 5);
}

// The items of the answer, read as hundredths into the nine outputs; an empty item is skipped.
TEST_F(SorvikAnswers, SubtotalBySumInEightGroups) {
    // Nine items for nine outputs. The third is empty, so s[2] keeps its 8, unlike CheckSums,
    // which would hand out -1 there.
    answer("12345,6789,,1,2,3,4,5,600");
    double s[9] = {8, 8, 8, 8, 8, 8, 8, 8, 8};
    EXPECT_TRUE(driver->CheckSumsEx_8(true, true, 1, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]));
    const double expected[] = {123.45, 67.89, 8, 0.01, 0.02, 0.03, 0.04, 0.05, 6};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(s[i], expected[i]) << i;

    // Runs on the values of the first call, so the refused answer's 0.01 in any place would show.
    answer("1,1,1,1,1,1,1,1,1", kRefused);
    EXPECT_FALSE(driver->CheckSumsEx_8(true, true, 1, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]));
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(s[i], expected[i]) << i;
}

TEST_F(SorvikAnswers, TaxSumsOfAPeriod) {
    // The "P" is joined to the first sum, and the sums are decimal numbers here, not hundredths.
    // "DT" stands in place of a sum and gives 0. The date is day, month and two-digit year: 150309
    // is 15 March 2009.
    answer("P1.50,DT,2.00,0.00,150309");
    double a = 9, b = 9, c = 9, d = 9, date = 0;
    EXPECT_TRUE(driver->GetTaxesByPeriod_Ex(1, 2, a, b, c, d, date));
    EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({1.5, 0, 2, 0}));
    EXPECT_EQ(date, EncodeDate(2009, 3, 15));

    driver->PrinterInfo.PrnModel = 7;
    // The form for eight groups follows the same pattern, with "DT" as the fifth sum, so g[4] is
    // 0, and 010124 read as 1 January 2024.
    answer("P1,2,3,4,DT,6,7,8,010124");
    double g[8] = {}, date8 = 0;
    EXPECT_TRUE(driver->GetTaxesByPeriod_8(g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], date8));
    EXPECT_EQ(g[3], 4);
    EXPECT_EQ(g[4], 0);
    EXPECT_EQ(date8, EncodeDate(2024, 1, 1));

    // The status bytes are good, so the "F" in the data alone makes the call fail.
    answer("F");
    EXPECT_FALSE(driver->GetTaxesByPeriod_Ex(1, 2, a, b, c, d, date));
}

TEST_F(SorvikAnswers, SumsForAPeriodRefusedByThePrinterFail) {
    // Numbers follow the "F", but they must not reach the outputs: s[0] keeps its 8. After a "P"
    // the same fields are read as hundredths, 100 as 1.
    answer("F,1,2,3,4,5");
    double s[5] = {8, 8, 8, 8, 8};
    EXPECT_FALSE(driver->GetSumsForPeriod(1, 2, s[0], s[1], s[2], s[3], s[4]));
    EXPECT_EQ(s[0], 8);
    answer("P,100,200,300,400,500");
    EXPECT_TRUE(driver->GetSumsForPeriod(1, 2, s[0], s[1], s[2], s[3], s[4]));
    EXPECT_EQ(std::vector<double>(s, s + 5), std::vector<double>({1, 2, 3, 4, 5}));
}

TEST_F(SorvikAnswers, ReportsAndRecords) {
    // The first item belongs to the first sum, not to z. No item is left for z, which is set to 0
    // over the caller's 5.
    answer("100,,300,400");
    double z = 5, s[4] = {};
    EXPECT_TRUE(driver->DailyTaxes(z, s[0], s[1], s[2], s[3]));
    EXPECT_EQ(z, 0);
    EXPECT_EQ(std::vector<double>(s, s + 4), std::vector<double>({1, 0, 3, 4}));

    // The number is joined to the "P", and the eight sums follow directly: 500 is the fifth, so
    // g[4] is 5. The answer has no total, and that output becomes 0.
    answer("P17,100,200,300,400,500,600,700,800,150309");
    int32_t number = 0;
    double total = 5, g[8] = {}, date = 0;
    EXPECT_TRUE(driver->GET_LFR_Info_8(number, total, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], date));
    EXPECT_EQ(number, 17);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(g[4], 5);
    EXPECT_EQ(g[7], 8);
    EXPECT_EQ(date, EncodeDate(2009, 3, 15));

    // The first field is the closure number; the last four go into t[1] to t[4] unchanged, as
    // text.
    answer("12,1000,A,B,C,D");
    int32_t closure = 0;
    std::string t[5];
    EXPECT_TRUE(driver->DAILY_REPORT_B(0, true, closure, t[0], t[1], t[2], t[3], t[4]));
    EXPECT_EQ(closure, 12);
    EXPECT_EQ(t[1] + t[2] + t[3] + t[4], "ABCD");

    // The status is good, so code 11 does not come from a status bit: the driver sets it itself
    // when the data starts with "F".
    answer("F,1,2,3");
    double cash = 0, in = 0, out = 0;
    EXPECT_FALSE(driver->SetServiceMoney(1, cash, in, out));
    EXPECT_EQ(driver->LastErrorCode(), 11);
    EXPECT_EQ(driver->LastErrorMessage(), "Command not allowed in this context!");
    answer("P,100,200,300");
    EXPECT_TRUE(driver->SetServiceMoney(1, cash, in, out));
    EXPECT_EQ(std::vector<double>({cash, in, out}), std::vector<double>({1, 2, 3}));
}

// An answer to the diagnostic command for one type and model, and the pieces the driver must cut
// from it.
struct DiagnosticCase {
    int type, model;
    const char* answer;
    const char* fwrev;
    const char* date_time;
    int country;
};

// Type and model choose the parser. On model 6 the first field splits after its first space, so
// "2.01 " keeps the space. On model 9 the first two fields are joined with ": ", the date text is
// cut at 12 characters and the country is 6 without a field for it. For type 2 the space is
// dropped, and the country is 1000 where the answer has 1.
TEST_F(SorvikAnswers, DiagnosticParsersByFirmware) {
    const DiagnosticCase cases[] = {
        {0, 6, "2.01 10Nov08 1030,ABCD,11111111,359,SN1,FM1", "2.01 ", "10Nov08 1030", 359},
        {0, 9, "2.01 10Nov08 1030,10Nov081030XYZ,ABCD,11111111,SN1,FM1", "2.01 10Nov08 1030: ", "10Nov081030X", 6},
        {0, 9, "KL,1.0 10Nov081030,ABCD,11111111,SN1,FM1", "KL: 1.0 ", "10Nov081030", 6},
        {2, 3, "SR 10.11.08 10:30,ABCD,11111111,1,SN1,FM1", "SR", "10.11.08 10:30", 1000},
    };
    for (const DiagnosticCase& c : cases) {
        driver->PrinterInfo = {c.type, c.model};
        answer(c.answer);
        std::string fwrev, crc, date_time, serial, fm, switches;
        int32_t country = 0;
        EXPECT_TRUE(driver->GetDiagnosticInfo(false, fwrev, crc, country, date_time, serial, fm, switches));
        EXPECT_EQ(fwrev, c.fwrev) << c.answer;
        EXPECT_EQ(date_time, c.date_time) << c.answer;
        EXPECT_EQ(country, c.country) << c.answer;
        EXPECT_EQ(serial, "SN1") << c.answer;
        EXPECT_EQ(fm, "FM1") << c.answer;
    }
    // Type 3 is refused and keeps the caller's texts.
    driver->PrinterInfo = {3, 5};
    // The variable other serves several outputs at once, so only kept can show that the texts were
    // left alone. No answer is scripted for this call.
    std::string kept = "kept", other;
    int32_t country = 0;
    EXPECT_FALSE(driver->GetDiagnosticInfo(false, kept, other, country, other, other, other, other));
    EXPECT_EQ(kept, "kept");
}

TEST_F(SorvikAnswers, ReceiptState) {
    // The receipt flags are the third data byte of the answer to 74: bits 3 and 5 here.
    answer(std::string("00\x28", 3));
    // Two commands are sent, and replies are handed out in order whatever the command, so the
    // flags must be queued before this one. "0003" gives 3 items and 1250 gives 12.5. With both
    // flags set open becomes -1, not the 1 of the answer, and tender stays untouched.
    answer("1,0003,1250,0");
    int32_t open = 0, items = 0;
    double amount = 0, tender = 42;
    EXPECT_TRUE(driver->FiscalCloseStatus(false, open, items, amount, tender));
    EXPECT_EQ(open, -1);
    EXPECT_EQ(items, 3);
    EXPECT_EQ(amount, 12.5);
    EXPECT_EQ(tender, 42);

    // With bit 3 alone the report names a fiscal check. It is built from the same four fields, and
    // here the open count is the 1 of the answer and the tender is printed.
    answer(std::string("00\x08", 3));
    answer("1,0003,1250,0");
    EXPECT_EQ(driver->CheckFCloseStat(),
              "Fiscal check\r\nOpen checks :  1\r\nItems :  3\r\nAmount :  12.50\r\nTender :  0.00\r\n");
}

// Unlike most calls tested here, this one resets its outputs on failure: the sums to 0, the flag
// to false and the number to ten zeros.
TEST_F(SorvikAnswers, ReceiptSumsForms) {
    reply(Reply::nak());
    for (int i = 0; i < 3; ++i) reply(Reply::nak());
    bool can_void = true, invoice = true;
    double g[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    std::string number = "x";
    EXPECT_FALSE(driver->GetCurrentCheckInfo(can_void, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], invoice, number));
    EXPECT_EQ(number, "0000000000");
    EXPECT_FALSE(can_void);
    EXPECT_EQ(g[7], 0);

    // Flag, eight sums, flag, number. 1250 is 12.5 and 300, after an empty field, is the third
    // sum. The number stays text, so its leading zeros survive.
    answer("1,1250,,300,0,0,0,0,0,1,0000000042");
    EXPECT_TRUE(driver->GetCurrentCheckInfo(can_void, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], invoice, number));
    EXPECT_TRUE(can_void);
    EXPECT_TRUE(invoice);
    EXPECT_EQ(g[0], 12.5);
    EXPECT_EQ(g[2], 3);
    EXPECT_EQ(number, "0000000042");
}

TEST_F(SorvikAnswers, StatusBytesOfTheLastAnswerStayAfterAFailure) {
    answer("", {0x80, 0x81, 0x82, 0x83, 0x84, 0x85});
    uint8_t s[6] = {};
    EXPECT_TRUE(driver->GetStatus(false, s[0], s[1], s[2], s[3], s[4], s[5]));
    // A NAK carries no status bytes, so the failed call fills its outputs with those of the last
    // real answer. A caller must look at the result before taking them as current.
    for (int i = 0; i < 4; ++i) reply(Reply::nak());
    uint8_t t[6] = {};
    EXPECT_FALSE(driver->GetStatus(false, t[0], t[1], t[2], t[3], t[4], t[5]));
    EXPECT_EQ(std::vector<uint8_t>(t, t + 6), std::vector<uint8_t>(s, s + 6));
    EXPECT_EQ(t[5], 0x85);
}

TEST_F(SorvikAnswers, SettingsReads) {
    std::u16string number = u"BG";
    // The first field is appended to the caller's text, and what follows the comma is ignored.
    answer("123456789,X");
    EXPECT_TRUE(driver->GetTaxNumber(number));
    EXPECT_EQ(number, u"BG123456789");

    // The options are read one by one, each with its own command. The third read fails after four
    // NAKs, so the call returns false, yet cut and logo already hold new values and department
    // keeps its old one.
    answer("1");
    answer("0");
    for (int i = 0; i < 4; ++i) reply(Reply::nak());
    bool cut = false, logo = true, department = true;
    EXPECT_FALSE(driver->GET_HF_OPTIONS(cut, logo, department));
    EXPECT_TRUE(cut);
    EXPECT_FALSE(logo);
    EXPECT_TRUE(department);

    sim.clear_requests();
    answer("");
    for (int i = 0; i < 4; ++i) reply(Reply::nak());
    EXPECT_FALSE(driver->SET_HF_OPTIONS(true, true, true, true));
    EXPECT_EQ(requests().size(), 5u);   // "C" and four attempts of "J": "L" and "N" are not sent

    // Day, month, two-digit year, then the time. The result is one number, the date in days plus
    // the time as a fraction of a day.
    answer("15-03-09 12:30:45");
    double when = 0;
    EXPECT_TRUE(driver->GetDateHour(when));
    EXPECT_DOUBLE_EQ(when, EncodeDate(2009, 3, 15) + EncodeTime(12, 30, 45));
    // Day 32 of month 13 raises to the caller instead of returning false, although the printer's
    // answer itself was good.
    answer("32-13-09 12:30:45");
    EXPECT_THROW(driver->GetDateHour(when), std::invalid_argument);
}

TEST_F(SorvikAnswers, OperatorsItemsAndDepartments) {
    // After the receipt count come four pairs of count and sum, split by ";", then the name. Sums
    // are kept as whole ten-thousandths: 45.5 becomes 455000 and 10.25 becomes 102500. The name's
    // bytes 0x80 and 0x81 are the printer's first two Cyrillic letters.
    answer("12,3;45.5,1;2,0;0,4;10.25,\x80\x81");
    int32_t receipts = 0, n[4] = {};
    int64_t sums[4] = {};
    std::u16string name;
    EXPECT_TRUE(driver->GetOperatorInfo(1, receipts, n[0], sums[0], n[1], sums[1], n[2], sums[2], n[3], sums[3], name));
    EXPECT_EQ(receipts, 12);
    EXPECT_EQ(n[0], 3);
    EXPECT_EQ(sums[0], 455000);
    EXPECT_EQ(sums[3], 102500);
    EXPECT_EQ(name, u"\u0410\u0411");

    std::u16string f[5] = {u"a", u"b", u"c", u"d", u"e"};
    // A refused item read returns false and empties the five texts, so nothing of an earlier item
    // is left in them.
    answer("F");
    EXPECT_FALSE(driver->ReadFirstItemSr(f[0], f[1], f[2], f[3], f[4]));
    for (const auto& s : f) EXPECT_EQ(s, u"");
    answer("P,7,A,1.00,2.000,TEA");
    EXPECT_TRUE(driver->ReadNextItemSr(f[0], f[1], f[2], f[3], f[4]));
    EXPECT_EQ(f[0] + f[4], u"7TEA");

    driver->PrinterInfo.PrnModel = 3;
    // Here an "F" counts as success: it is handed out in t[0] for the caller to check, and the
    // other outputs are emptied. This is the opposite of the item reads above.
    answer("F");
    std::string t[7] = {"x", "x", "x", "x", "x", "x", "x"};
    int32_t sales = 9;
    EXPECT_TRUE(driver->GET_DEPDATA_B(1, t[0], t[1], sales, t[2], t[3], t[4], t[5]));
    EXPECT_EQ(t[0], "F");
    EXPECT_EQ(t[1] + t[2] + t[3] + t[4] + t[5], "");
    EXPECT_EQ(sales, 0);
    // The name follows the "P" directly. The last field holds two lines, which are split at the
    // line feed into t[4] and t[5].
    answer("P\x80,4,100,200,ONE\nTWO");
    EXPECT_TRUE(driver->GET_DEPDATA_B(1, t[0], t[1], sales, t[2], t[3], t[4], t[5]));
    EXPECT_EQ(t[1], "\xC0");   // the printer's letter back in code page 1251
    EXPECT_EQ(sales, 4);
    EXPECT_EQ(t[4], "ONE");
    EXPECT_EQ(t[5], "TWO");
}

TEST_F(SorvikAnswers, ReceiptsAndDocuments) {
    int32_t all = 7;
    uint8_t code = 9;
    // Four NAKs use up the attempts. The outputs must still hold the caller's values, not zeros.
    for (int i = 0; i < 4; ++i) reply(Reply::nak());
    EXPECT_FALSE(driver->OpenNonFiscalCheck(all, code));
    EXPECT_EQ(all, 7);
    EXPECT_EQ(code, 9);
    // The second field is handed out as its character code, here that of "X"; the leading zeros of
    // the number are dropped.
    answer("0042,X");
    EXPECT_TRUE(driver->OpenNonFiscalCheck(all, code));
    EXPECT_EQ(all, 42);
    EXPECT_EQ(code, 'X');

    int32_t fiscal = 0;
    // The empty second field leaves fiscal at 2 and is no error, while the first is still read.
    answer("15,,");
    all = 1;
    fiscal = 2;
    EXPECT_TRUE(driver->OpenFiscalCheck(1, "0", 1, all, fiscal));
    EXPECT_EQ(all, 15);
    EXPECT_EQ(fiscal, 2);

    answer("1234");
    EXPECT_EQ(driver->GetLastDoc_2(), 1234);
    // This call returns the number itself, so -1 is how it reports failure.
    for (int i = 0; i < 4; ++i) reply(Reply::nak());
    EXPECT_EQ(driver->GetLastDoc_2(), -1);
}

TEST_F(SorvikAnswers, RawCommandsWithoutAnAnswerHandBackThePreviousOne) {
    std::string in = "x", out;
    answer("FIRST");
    EXPECT_TRUE(driver->CUSTOM_CMD_1(90, in, out));
    EXPECT_EQ(out, "FIRST");
    // These two codes are refused by the driver, so no answer is scripted for them. "stale" must
    // be replaced by the previous answer, not kept.
    for (int32_t refused : {121, 32}) {
        out = "stale";
        EXPECT_FALSE(driver->CUSTOM_CMD_1(refused, in, out));
        EXPECT_EQ(out, "FIRST") << refused;
    }
    for (int i = 0; i < 4; ++i) reply(Reply::nak());
    EXPECT_FALSE(driver->CUSTOM_CMD_1(90, in, out));
    EXPECT_EQ(out, "FIRST") << "four NAKs";
    // S0.0 and S0.5 make the command fail, but the printer did answer, so its data replaces
    // "FIRST". A false result alone therefore does not tell which command the text belongs to.
    answer("ERR", {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80});
    EXPECT_FALSE(driver->CUSTOM_CMD_1(90, in, out));
    EXPECT_EQ(out, "ERR");   // the printer's own answer to this command

    // Text goes out in code page 1251, where U+0410 is 0xC0; it is not turned into the printer's
    // own letter 0x80.
    std::u16string wide = u"\u0410";
    answer("SECOND");
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, wide), "SECOND");
    EXPECT_EQ(last().data, "\xC0");
    // This form returns only a text, so a refused code or four NAKs give the previous answer
    // again, and the return value does not show the difference.
    EXPECT_EQ(driver->CUSTOM_CMD_2(121, wide), "SECOND");
    EXPECT_EQ(driver->CUSTOM_CMD_2(32, wide), "SECOND");
    for (int i = 0; i < 4; ++i) reply(Reply::nak());
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, wide), "SECOND") << "four NAKs";
}

}  // namespace
}  // namespace korvel::legacy::test
