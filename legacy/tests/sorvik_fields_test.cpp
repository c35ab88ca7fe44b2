// TSorvik's data fields on the wire, for every firmware variant a method differs by, and the
// refusals that send nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "legacy/date_time.h"
#include "legacy/uSorvik.h"
#include "legacy_fixture.h"

namespace korvel::legacy::test {
namespace {

using Call = std::function<bool(TSorvik&)>;

// One row of the table: a single driver call, the printer it runs on and what must come of it.
// Rows are filled by position, so a row that gives an answer must first spell out the two defaults
// before it, as in true, nullptr, "0012". A new field belongs at the end with a default, or the
// existing rows shift.
struct FieldCase {
    // Appended to each expectation's message. All rows run inside one test, so this is what tells
    // which of them failed.
    const char* name;
    // Copied with model into PrinterInfo before the call. The pair picks the variant:
    // OpenFiscalCheck(1, "0000", 2) on model 5 expects "1,0000,2" for type 0 but "1;0000,2" for
    // type 2.
    int type;
    int model;
    // Returns what the driver method returned. The variables for output arguments live inside the
    // lambda and are dropped with it, so a row checks the request and the result, not the values
    // parsed from the answer.
    Call call;
    // Otherwise the command number of the one request the call must send; a second request fails
    // the row too.
    int cmd;            // -1: nothing is sent
    // Compared whole with the request's data, so a separator, padding or decimal too many fails.
    // It is ignored when cmd is negative.
    std::string data;
    // Independent of cmd: a row may expect a request to go out and the call still to return false,
    // as "item deleted" does with the answer "F".
    bool result = true;
    // Null skips the check. An empty string in a row that sends nothing means that the message
    // must be left as it was before the call, not that it must be empty.
    const char* text = nullptr;   // LastErrorMessage afterwards, when given
    // Queued before the call even when empty, so a row without one still gets a reply with no
    // data.
    std::string answer = {};      // the printer's answer data
};

// Fills TSellInfo by position, so the order in the braces must follow the struct. The sign is
// fixed at plus; a negative price therefore tests what the driver does with the sign. For the _ABS
// calls the last number goes out as an amount after a semicolon, which is why 1234.5 is accepted
// there while Sell refuses 1e20 as a percentage.
TSellInfo sale(std::string line1, std::string line2, double price, double perc, char16_t tax = u'A') {
    return {std::move(line1), std::move(line2), tax, u'+', price, perc};
}
// As sale, with the quantity between price and percentage and the tax letter fixed at A. Price 7,
// quantity 2 and percentage -12.5 are expected as "A+7.00*2.000,-12.50"; a zero percentage leaves
// out the comma and the number.
TSellInfo2 sale_q(std::string line1, std::string line2, double price, double quantity, double perc) {
    return {std::move(line1), std::move(line2), u'A', u'+', price, quantity, perc};
}

// Longer than the cuts to 20 and 30 characters that some rows expect, so a missing cut shows. The
// parentheses matter: braces would build a string of two characters, the one with code 40 and an
// L.
const std::string k40(40, 'L');
// Passed as both text lines of one sale, so that the expected lengths, 24 and 25, can differ only
// through the cut made for each line.
const std::string k30(30, 'M');

// Builds the whole table afresh on each call. The lambdas capture nothing and declare their own
// outputs, so a row can be added or removed by itself. They do share one driver, though: the loop
// resets the printer, the message and the recorded requests, and anything else a call leaves in
// the driver carries over to the next row.
std::vector<FieldCase> field_cases() {
    // A hex escape in a literal swallows every hex digit after it. Where such a byte is followed
    // by a digit, the literal has to be split, as in "P\x80" "5,1.00,X".
    return {
        // Printed text lines: widths and the Cyrillic shift by model.
        {"text model 0 shifted", 0, 0, [](TSorvik& d) { return d.PrintNonFiscalText(u"\u0410\u0411 " + std::u16string(40, u'x')); },
         42, "\x80\x81 " + std::string(27, 'x')},
        {"text model 9", 0, 9, [](TSorvik& d) { return d.PrintFiscalText(std::u16string(50, u'y')); }, 54, std::string(46, 'y')},
        {"text model 10", 0, 10, [](TSorvik& d) { return d.PrintFiscalText(std::u16string(50, u'y')); }, 54, std::string(38, 'y')},
        {"text model 5", 0, 5, [](TSorvik& d) { return d.PrintNonFiscalText(std::u16string(50, u'y')); }, 42, std::string(36, 'y')},
        {"feed", 0, 0, [](TSorvik& d) { return d.Feed(3); }, 44, "3"},
        {"feed 10", 0, 0, [](TSorvik& d) { return d.Feed(10); }, 44, ":"},
        // Opening receipts.
        {"open fiscal", 0, 5, [](TSorvik& d) { return d.OpenFiscalCheck(1, "0000", 2); }, 48, "1,0000,2"},
        {"open fiscal Serbia", 2, 5, [](TSorvik& d) { return d.OpenFiscalCheck(1, "0000", 2); }, 48, "1;0000,2"},
        {"open invoice", 0, 5, [](TSorvik& d) {
             int32_t all = 0, fiscal = 0;
             // The true flag adds ",I" at the end of the fields; the outputs take no part in the
             // request.
             return d.OpenInvoiceCheck(3, "pw", 1, true, all, fiscal);
         }, 48, "3,pw,1,I"},
        {"open receipt not invoice", 0, 5, [](TSorvik& d) {
             int32_t all = 0, fiscal = 0;
             // With the flag false the last field goes together with its comma, leaving "3,pw,1"
             // rather than an empty fourth field.
             return d.OpenInvoiceCheck(3, "pw", 1, false, all, fiscal);
         }, 48, "3,pw,1"},
        // Sales.
        {"sell model 9 one line", 0, 9, [](TSorvik& d) { auto s = sale(k40, "", 12.5, 0); return d.Sell(s); }, 49,
         std::string(30, 'L') + "\tA+12.50"},
        {"sell two lines with percent", 0, 2, [](TSorvik& d) { auto s = sale("MILK", "FRESH", 1, 5); return d.Sell(s); },
         49, "MILK\nFRESH\tA+1.00,5.00"},
        {"sell negative price writes the sign once", 0, 2, [](TSorvik& d) {
             // The helper sets the sign to plus while the price is below zero. The data must carry
             // one minus, "A-2.50", and not "A+-2.50".
             TSellInfo s = sale("X", "", -2.5, 0);
             return d.Sell(s);
         }, 49, "X\tA-2.50"},
        {"sellq", 0, 2, [](TSorvik& d) { auto s = sale_q("X", "", 7, 2, -12.5); return d.SellQ(s); }, 49, "X\tA+7.00*2.000,-12.50"},
        {"sellq_b model 1", 0, 1, [](TSorvik& d) {
             // Here the tax is the number 4 and stands between two tabs, where the other sales
             // have one tab and a letter. Both lines are 30 characters long and are cut to 24 and
             // 25, and the zero percentage leaves nothing after the quantity.
             TSellInfo3 s{k30, k30, 4, u'+', 1, 1, 0};
             return d.SellQ_B(s);
         }, 49, std::string(24, 'M') + "\n" + std::string(25, 'M') + "\t4\t+1.00*1.000"},
        {"sell_abs zero", 0, 5, [](TSorvik& d) { auto s = sale("X", "", 1, 0); return d.Sell_ABS(s); }, 49, "X\tA+1.00;0.00"},
        {"sell_abs", 0, 5, [](TSorvik& d) { auto s = sale("X", "", 1, 1234.5); return d.Sell_ABS(s); }, 49, "X\tA+1.00;1234.50"},
        {"sellq_abs", 0, 5, [](TSorvik& d) { auto s = sale_q("X", "", 1, 3, 2); return d.SellQ_ABS(s); }, 49,
         "X\tA+1.00*3.000;2.00"},
        {"sellex keeps line1 whole", 0, 5, [](TSorvik& d) { auto s = sale(k40, "Y", 1, 0); return d.SellEx(s); }, 52,
         k40 + "\tA+1.00"},
        {"sellex_abs model 1 is 49", 0, 1, [](TSorvik& d) { auto s = sale(k40, "", 1, 1); return d.SellEx_ABS(s); }, 49,
         k40 + "\tA+1.00;1.00"},
        {"sellex_abs model 10 cuts to 20", 0, 10, [](TSorvik& d) { auto s = sale(k40, "", 1, 1); return d.SellEx_ABS(s); },
         52, std::string(20, 'L') + "\tA+1.00;1.00"},
        {"sellex_abs model 8 cuts to 30", 0, 8, [](TSorvik& d) { auto s = sale(k40, "", 1, 1); return d.SellEx_ABS(s); },
         52, std::string(30, 'L') + "\tA+1.00;1.00"},
        {"sellsr void", 0, 5, [](TSorvik& d) { return d.SellSr(true, 15, 0); }, 52, "S-15"},
        {"sellsr quantity", 0, 5, [](TSorvik& d) { return d.SellSr(true, 15, 1.5); }, 52, "S-15*1.500"},
        // Sale fields that do not fit are refused.
        {"price too long", 0, 2, [](TSorvik& d) { auto s = sale_q("X", "", 1234567.89, 2, 0); return d.SellQ(s); }, -1, "",
         false, "The price 1234567.89 does not fit its field of 9 characters."},
        {"quantity too long", 0, 2, [](TSorvik& d) { auto s = sale_q("X", "", 1, 123456.789, 0); return d.SellQ(s); }, -1,
         "", false, "The quantity 123456.789 does not fit its field of 9 characters."},
        {"quantity cut exactly", 0, 2, [](TSorvik& d) { auto s = sale_q("X", "", 1, 123456.5, 0); return d.SellQ(s); }, 49,
         "X\tA+1.00*123456.50"},
        {"quantity cut to its point", 0, 2, [](TSorvik& d) { auto s = sale_q("X", "", 1, 12345678, 0); return d.SellQ(s); },
         -1, "", false, "The quantity 12345678.000 does not fit its field of 9 characters."},
        {"quantity cut to one decimal", 0, 2, [](TSorvik& d) { auto s = sale_q("X", "", 1, 1234567, 0); return d.SellQ(s); },
         49, "X\tA+1.00*1234567.0"},
        {"percent out of range", 0, 2, [](TSorvik& d) { auto s = sale("X", "", 1, 99.99); return d.Sell(s); }, -1, "", false,
         "The percentage 99.99 is out of range (-99.99 to 99.99)."},
        {"percent wider than every field", 0, 2, [](TSorvik& d) { auto s = sale("X", "", 1, 1e20); return d.Sell(s); }, -1,
         "", false, "The percentage 100000000000000000000.00 is out of range (-99.99 to 99.99)."},
        {"percent not a number", 0, 2, [](TSorvik& d) { auto s = sale("X", "", 1, std::nan("")); return d.Sell(s); }, -1,
         "", false, "The percentage NAN is out of range (-99.99 to 99.99)."},
        {"amount with an exponent", 0, 5, [](TSorvik& d) { auto s = sale("X", "", 1, 1e20); return d.Sell_ABS(s); }, -1, "",
         false},
        // Subtotals.
        {"subtotal model 1 one digit", 0, 1, [](TSorvik& d) {
             double t = 0, a = 0, b = 0, c = 0, e = 0;
             // Model 1 gets one flag digit instead of two. Both flags are true, so the row fixes
             // the number of digits but not which flag the digit comes from.
             return d.CheckSums(true, true, 5, t, a, b, c, e);
         }, 51, "1,5.00"},
        {"subtotal model 3", 0, 3, [](TSorvik& d) {
             double t = 0, a = 0, b = 0, c = 0, e = 0;
             // The flags go out in argument order, so false and true give "01". A percentage of
             // -99 lies on the limit and must still be accepted.
             return d.CheckSums(false, true, -99, t, a, b, c, e);
         }, 51, "01,-99.00"},
        {"subtotal percent 100 refused", 0, 3, [](TSorvik& d) {
             double t = 0, a = 0, b = 0, c = 0, e = 0;
             // One step past the limit the whole call is refused; the percentage is neither
             // clipped nor left out.
             return d.CheckSums(false, true, 100, t, a, b, c, e);
         }, -1, "", false, "The percentage 100.00 is out of range (-99.00 to 99.00)."},
        {"subtotal by sum model 3 refused", 0, 3, [](TSorvik& d) {
             double t = 0, a = 0, b = 0, c = 0, e = 0;
             // The arguments are ordinary, so the refusal comes from the model alone: CheckSums on
             // the same model 3 does send its request.
             return d.CheckSumsEx(true, true, 1, t, a, b, c, e);
         }, -1, "", false, "Wrong printer model"},
        {"subtotal by sum zero", 0, 5, [](TSorvik& d) {
             double t = 0, a = 0, b = 0, c = 0, e = 0;
             // A zero sum drops the number and its separator, leaving just the two flag digits.
             return d.CheckSumsEx(true, false, 0, t, a, b, c, e);
         }, 51, "10"},
        {"subtotal by sum model 12", 0, 12, [](TSorvik& d) {
             double t = 0, a = 0, b = 0, c = 0, e = 0;
             // Model 12 gets no flag digits at all: true, false and 2.5 become ";2.50", where
             // model 5 starts with "10".
             return d.CheckSumsEx(true, false, 2.5, t, a, b, c, e);
         }, 51, ";2.50"},
        {"subtotal by sum in eight groups model 3 refused", 0, 3, [](TSorvik& d) {
             double s[9] = {};
             // Must refuse model 3 with the same message as CheckSumsEx.
             return d.CheckSumsEx_8(true, true, 1, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
         }, -1, "", false, "Wrong printer model"},
        {"subtotal by sum in eight groups model 1", 0, 1, [](TSorvik& d) {
             double s[9] = {};
             // The separator tells the printer what the number is: a sum follows a semicolon,
             // "1;2.50", while the percentage of CheckSums follows a comma, "1,5.00".
             return d.CheckSumsEx_8(true, true, 2.5, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
         }, 51, "1;2.50"},
        {"subtotal by sum in eight groups zero", 0, 5, [](TSorvik& d) {
             double s[9] = {};
             // Same rule as in CheckSumsEx for a zero sum, here with the flags the other way round
             // to fix their order.
             return d.CheckSumsEx_8(false, true, 0, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
         }, 51, "01"},
        {"subtotal by sum in eight groups model 12", 0, 12, [](TSorvik& d) {
             double s[9] = {};
             // Both flags are true and still do not appear, and a negative sum keeps its minus
             // after the semicolon.
             return d.CheckSumsEx_8(true, true, -3, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
         }, 51, ";-3.00"},
        {"serbian subtotal other type", 0, 5, [](TSorvik& d) {
             double s[10] = {};
             // Refused on type 0. No text is given, so the row leaves the error message unchecked.
             return d.SCheckSums(true, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]);
         }, -1, "", false},
        // Payment.
        {"total", 0, 5, [](TSorvik& d) {
             // The last value, 10, is the amount that goes out; the 0 before it leaves no trace in
             // the data. The empty second line adds no line break.
             TTotalInfo t{"PAID", "", u'P', u'+', 0, 10};
             return d.Total(t);
         }, 53, "PAID\tP+10.00"},
        {"total line2 only", 0, 5, [](TSorvik& d) {
             // With the first line empty the break still comes first, so that the text stays on
             // the second line.
             TTotalInfo t{"", "L2", u'P', u'+', 0, 10};
             return d.Total(t);
         }, 53, "\nL2\tP+10.00"},
        {"total Serbia", 2, 5, [](TSorvik& d) {
             // On type 2 both text lines, the tab and the plus are dropped although they are
             // filled in, leaving the payment letter and the amount.
             TTotalInfo t{"PAID", "X", u'P', u'+', 0, 10};
             return d.Total(t);
         }, 53, "P10.00"},
        {"negative total", 0, 5, [](TSorvik& d) {
             // Sign and amount are both negative, and one minus is expected, not two.
             TTotalInfo t{"", "", u'P', u'-', 0, -5};
             return d.Total(t);
         }, 53, "\tP-5.00"},
        {"negative total with a plus", 0, 5, [](TSorvik& d) {
             // The amount's own minus wins over the plus, so this gives the same data as the case
             // above.
             TTotalInfo t{"", "", u'P', u'+', 0, -5};
             return d.Total(t);
         }, 53, "\tP-5.00"},
        // Client data of an invoice.
        {"client model 0", 0, 0, [](TSorvik& d) {
             // Model 0 sends the first five fields in argument order. Of the last two, which share
             // one field with a line break between them, the 29 letters a stay whole and the 35
             // letters b are cut to 20.
             return d.PrintClientInfo("123", "S", "R", "C", "B", std::string(29, 'a'), std::string(35, 'b'));
         }, 57, "123\tS\tR\tC\tB\t" + std::string(29, 'a') + "\n" + std::string(20, 'b')},
        {"client model 6 stops at a blank field", 0, 6, [](TSorvik& d) {
             // Model 6 puts the fifth argument first. The list ends at the blank third field, so
             // everything after it is left out even though it is filled in: "B\tS".
             return d.PrintClientInfo("T", "S", " ", "C", "B", "A1", "A2");
         }, 57, "B\tS"},
        {"client model 8", 0, 8, [](TSorvik& d) { return d.PrintClientInfo("T", "S", "R", "C", "B", "A1", "A2"); }, 57,
         "B\tS\tR\tC\tT\tA1\nA2"},
        {"duplicate", 0, 5, [](TSorvik& d) { return d.PrintDoubleCheck(2); }, 109, "2"},
        {"drawer", 0, 5, [](TSorvik& d) {
             // Unlike the zeroed outputs in other rows this value matters, since it is sent as the
             // data.
             int32_t ms = 250;
             return d.OpenTill(ms);
         }, 106, "250"},
        // Reports and fiscal memory.
        {"daily report", 0, 5, [](TSorvik& d) {
             int32_t c = 0;
             double s[5] = {};
             // The answer holds six fields for the six outputs: the counter with leading zeros,
             // then five sums.
             return d.DailyReport(2, c, s[0], s[1], s[2], s[3], s[4]);
         }, 69, "2", true, nullptr, "0012,100,200,300,400,500"},
        {"daily report N", 0, 5, [](TSorvik& d) {
             int32_t c = 0;
             double s[5] = {};
             // A false flag adds the N. The empty answer must not turn the result into a failure.
             return d.Daily_Report(2, false, c, s[0], s[1], s[2], s[3], s[4]);
         }, 69, "2N"},
        {"daily report kind 4", 0, 5, [](TSorvik& d) {
             int32_t c = 0;
             double s[5] = {};
             // Kind 4 is refused before anything is sent, while kind 2 passes in the case above.
             return d.Daily_Report(4, true, c, s[0], s[1], s[2], s[3], s[4]);
         }, -1, "", false},
        {"serbian daily report", 2, 5, [](TSorvik& d) {
             int32_t c = 0;
             double s[10] = {};
             // The flags work the opposite way to Daily_Report: true adds a letter here, N or A,
             // where false adds the N there.
             return d.DailyReportSr(0, true, true, c, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]);
         }, 69, "0NA"},
        {"report exp", 0, 5, [](TSorvik& d) {
             int32_t c = 0;
             double s[5] = {};
             return d.DailyReportExp(0, c, s[0], s[1], s[2], s[3], s[4]);
         }, 108, "0", true, nullptr, "0012,100,200,300,400,500"},
        {"memory review", 0, 5, [](TSorvik& d) {
             double a = 0, b = 0;
             // The record number is padded to four digits.
             return d.FiscalMemoryReview(7, a, b);
         }, 66, "0007"},
        {"memory records", 0, 5, [](TSorvik& d) { return d.PrintMemoryRecords(1, 25); }, 73, "0001,0025"},
        {"memory records that do not fit", 0, 5, [](TSorvik& d) { return d.PrintMemoryRecords(12345, 2); }, -1, "", false,
         "The records 12345,0002 do not fit their field of 9 characters."},
        {"short report by records", 0, 5, [](TSorvik& d) { return d.ShortRepMemByRec(12345, 2); }, 95, "12345,0002"},
        {"memory by dates", 0, 5, [](TSorvik& d) { return d.PrintFiscalMemoryByDates(u"15.03.2009", u"01.04.2009"); }, 94,
         "150309,010409"},
        {"memory by dates short", 0, 5, [](TSorvik& d) { return d.PrintFiscMemByDatesShort(u"15.03.2009", u"01.04.2009"); },
         79, "150309,010409"},
        {"memory by dates, not detailed", 0, 5, [](TSorvik& d) { return d.PRINT_FMBYDATES1(39887, 39904, false); }, 79,
         "150309,010409"},
        {"period taxes model 3", 0, 3, [](TSorvik& d) {
             double s[5] = {};
             // Model 3 is refused with a message, whereas the next case, refused for its type,
             // must leave the message alone.
             return d.GetTaxesByPeriod(s[0], s[1], s[2], s[3], s[4]);
         }, -1, "", false, "Wrong printer model"},
        {"period taxes type 1", 1, 2, [](TSorvik& d) {
             double s[5] = {};
             return d.GetTaxesByPeriod(s[0], s[1], s[2], s[3], s[4]);
         }, -1, "", false, ""},
        {"period taxes 8 on model 9", 0, 9, [](TSorvik& d) {
             double s[9] = {};
             // Refused for its model without a message: the empty text requires the earlier
             // message to survive.
             return d.GetTaxesByPeriod_8(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
         }, -1, "", false, ""},
        {"period taxes ex", 0, 5, [](TSorvik& d) {
             double s[5] = {};
             // Dates are day numbers counted from 30 December 1899. 39887 is 15 March 2009, and 17
             // days later 39904 is 1 April, hence "150309,010409".
             return d.GetTaxesByPeriod_Ex(39887, 39904, s[0], s[1], s[2], s[3], s[4]);
         }, 50, "150309,010409"},
        {"items report daily model 9", 0, 9, [](TSorvik& d) { return d.ItemsReport_Daily(); }, 111, "S"},
        {"items report model 6", 0, 6, [](TSorvik& d) { return d.ItemsReport(); }, 111, "1"},
        {"items report model 12", 0, 12, [](TSorvik& d) { return d.ItemsReport_Daily(); }, -1, "", false,
         "Wrong printer model"},
        {"service money", 0, 5, [](TSorvik& d) {
             double a = 0, b = 0, c = 0;
             // The request must go out with its minus, yet the empty answer makes the call return
             // false. Sending and succeeding are checked separately.
             return d.SetServiceMoney(-12.5, a, b, c);
         }, 70, "-12.50", false},
        {"service money that does not fit", 0, 5, [](TSorvik& d) {
             double a = 0, b = 0, c = 0;
             // The amount takes 9 digits, a point and 2 decimals, 12 characters for a field of 11,
             // so it is refused rather than shortened.
             return d.SetServiceMoney(123456789.12, a, b, c);
         }, -1, "", false, "The amount 123456789.12 does not fit its field of 11 characters."},
        // Settings and display.
        {"display upper", 0, 5, [](TSorvik& d) { return d.DisplayText(true, std::u16string(30, u'd')); }, 47, std::string(20, 'd')},
        {"display lower", 0, 5, [](TSorvik& d) { return d.DisplayText(false, u"d"); }, 35, "d"},
        {"display model 4", 0, 4, [](TSorvik& d) { return d.DisplayTextOnDisplay(std::u16string(50, u'd')); }, 100,
         std::string(40, 'd')},
        {"display model 1", 0, 1, [](TSorvik& d) { return d.DisplayTextOnDisplay(std::u16string(50, u'd')); }, 100,
         std::string(20, 'd')},
        {"date and time", 0, 5, [](TSorvik& d) { return d.SetDateTime(39887 + 0.5); }, 61, "15-03-09 12:00:00"},
        {"header line 0", 0, 7, [](TSorvik& d) { return d.SetPrintLine(0, std::u16string(60, u'h')); }, 43, "0" + std::string(48, 'h')},
        {"header line 8", 0, 7, [](TSorvik& d) { return d.SetPrintLine(8, u"h"); }, -1, "", false},
        {"print options", 0, 5, [](TSorvik& d) { return d.SetPrintOptions(false, false, true, false); }, 43, "P0010"},
        {"logo", 0, 5, [](TSorvik& d) { return d.SetLogo(true, false); }, 43, "L10"},
        {"logo row", 0, 5, [](TSorvik& d) { return d.SetLogoRow('B', 3, std::u16string({u'\x0F', u'\u044F'})); }, 115, "B3,FFF"},
        {"taxes", 0, 5, [](TSorvik& d) { return d.SetTaxes(20, 9, 0, 100); }, 96, "20,09,00,100"},
        {"tax number", 0, 5, [](TSorvik& d) { return d.SetTaxNumber(u"123456789012345678"); }, 98, "12345678901234"},
        {"operator name model 8", 0, 8, [](TSorvik& d) { return d.SetOperatorName(1, u"123456789", std::u16string(35, u'n')); },
         102, "1,12345678," + std::string(30, 'n')},
        {"operator name model 0", 0, 0, [](TSorvik& d) { return d.SetOperatorName(1, u"123456789", u"\u0410"); }, 102,
         "1,123456,\x80"},
        {"operator password", 0, 5, [](TSorvik& d) { return d.SetOperatorPassword(1, u"0", u"1"); }, 101, "1,0,1"},
        {"clear operator model 7", 0, 7, [](TSorvik& d) { return d.ClearOperatorInfo(1, u"1"); }, -1, "", false,
         "Wrong printer model or unsupported command"},
        {"clear operator model 1", 0, 1, [](TSorvik& d) { return d.ClearOperatorInfo(-2, u"123456789"); }, 104, "-2,12345678"},
        {"item tax group 6", 2, 5, [](TSorvik& d) { return d.WriteItemSr(5, 6, 1, u"X"); }, 107, "P\x80" "5,1.00,X", false},
        {"item tax group 12", 2, 5, [](TSorvik& d) { return d.WriteItemSr(5, 12, 1, u"X"); }, 107, "PA5,1.00,X", false},
        {"item on type 0", 0, 5, [](TSorvik& d) { return d.WriteItemSr(5, 1, 1, u"X"); }, -1, "", false, ""},
        {"department group I", 0, 3, [](TSorvik& d) { return d.SET_DEPARTMENT_B(1, 'I', u"L", u""); }, -1, "", false},
        {"department 61", 0, 3, [](TSorvik& d) { return d.SET_DEPARTMENT_B(61, 'A', u"L", u""); }, -1, "", false},
        {"department model 3", 0, 3, [](TSorvik& d) { return d.SET_DEPARTMENT_B(1, 'A', u"L", u""); }, 87, "1,\x80,L"},
        {"department model 7", 0, 7, [](TSorvik& d) { return d.SET_DEPARTMENT_B(2, 'B', std::u16string(50, u'x'), u"y"); },
         87, "2,\xC1," + std::string(42, 'x') + "\ny"},
        {"department data 55", 0, 3, [](TSorvik& d) {
             std::string t[7];
             int32_t sales = 0;
             // 55 is refused here on model 3, while GET_DEPDATA_B2 on model 7 sends the same
             // number.
             return d.GET_DEPDATA_B(55, t[0], t[1], sales, t[2], t[3], t[4], t[5]);
         }, -1, "", false},
        {"department data 2 of 55", 0, 7, [](TSorvik& d) {
             std::string t[8];
             int32_t sales = 0;
             return d.GET_DEPDATA_B2(55, t[0], t[1], sales, t[2], t[3], t[4], t[5], t[6]);
         }, 88, "55", true},
        // Barcodes and raw commands.
        {"barcode model 3", 0, 3, [](TSorvik& d) { return d.PRINT_BARCODE(1, u"1234567"); }, -1, "", false, "Wrong printer model"},
        {"barcode 1 of 8", 0, 5, [](TSorvik& d) { return d.PRINT_BARCODE(1, u"12345678"); }, -1, "", false},
        {"barcode 2", 0, 5, [](TSorvik& d) { return d.PRINT_BARCODE(2, u"123456789012"); }, 84, "2,123456789012"},
        {"barcode 3 cut", 0, 5, [](TSorvik& d) { return d.PRINT_BARCODE(3, std::u16string(50, u'b')); }, 84,
         "3," + std::string(42, 'b')},
        {"barcode 3 not printable", 0, 5, [](TSorvik& d) { return d.PRINT_BARCODE(3, u"a\u0001"); }, 84, ""},
        {"barcode 7", 0, 5, [](TSorvik& d) { return d.PRINT_BARCODE(7, u"1"); }, -1, "", false},
        {"raw 33 empty", 0, 5, [](TSorvik& d) {
             std::string in, out;
             // Empty input is valid for a raw command: the request goes out with no data.
             return d.CUSTOM_CMD_1(33, in, out);
         }, 33, ""},
        {"raw 121", 0, 5, [](TSorvik& d) {
             std::string in, out;
             // A command number outside what the method accepts is refused before sending, even
             // with the same empty input.
             return d.CUSTOM_CMD_1(121, in, out);
         }, -1, "", false},
        // Diagnostics.
        {"diagnostic with checksum", 0, 5, [](TSorvik& d) {
             std::string t[6];
             int32_t country = 0;
             return d.GetDiagnosticInfo(true, t[0], t[1], country, t[2], t[3], t[4], t[5]);
         }, 90, "1"},
        {"diagnostic type 3", 3, 5, [](TSorvik& d) {
             std::string t[6];
             int32_t country = 0;
             // Only the type differs from the case above, so the type alone must cause the
             // refusal.
             return d.GetDiagnosticInfo(true, t[0], t[1], country, t[2], t[3], t[4], t[5]);
         }, -1, "", false, "Wrong printer type"},
        {"diagnostic type 5", 5, 5, [](TSorvik& d) {
             std::string t[6];
             int32_t country = 0;
             return d.GetDiagnosticInfo(true, t[0], t[1], country, t[2], t[3], t[4], t[5]);
         }, -1, "", false, "Wrong printer type"},
        {"status waits", 0, 5, [](TSorvik& d) {
             uint8_t s[6];
             // True sends W. GET_STATUS near the end of the table uses the same command 74 and
             // sends X for false.
             return d.GetStatus(true, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, 74, "W"},
        {"journal info model 3", 0, 3, [](TSorvik& d) {
             int32_t c[6];
             return d.GET_JOURNAL_INFO(c[0], c[1], c[2], c[3], c[4], c[5]);
         }, -1, "", false, "Wrong printer model or unsupported command"},
        {"journal info model 8", 0, 8, [](TSorvik& d) {
             int32_t c[6];
             return d.GET_JOURNAL_INFO(c[0], c[1], c[2], c[3], c[4], c[5]);
         }, 120, "I"},
        {"cancel model 12", 0, 12, [](TSorvik& d) { return d.CANCEL_FRECEIPT(); }, -1, "", false, "Wrong printer model"},
        // The commands without a variant of their own.
        {"clear display", 0, 5, [](TSorvik& d) { return d.ClearDisplay(); }, 33, ""},
        {"display date and time", 0, 5, [](TSorvik& d) { return d.DisplayDateTime(); }, 63, ""},
        {"close non-fiscal", 0, 5, [](TSorvik& d) {
             int32_t all = 0;
             return d.CloseNonFiscalCheck(all);
         }, 39, "", true, nullptr, "0012"},
        {"close fiscal", 0, 5, [](TSorvik& d) { return d.CloseFiscalCheck(); }, 56, ""},
        {"preliminary header", 0, 5, [](TSorvik& d) { return d.SetPreliminaryHeader(false); }, 43, "H0"},
        {"invoices allowed", 0, 5, [](TSorvik& d) { return d.SetInvoice(true); }, 43, "A1"},
        {"fiscalisation", 0, 5, [](TSorvik& d) { return d.Fiscalisation(u"SN0001"); }, 72, "SN0001"},
        // Fiscal settings: the currency in the printer's letters on models 0 and 3 only.
        {"fiscal settings read", 0, 5, [](TSorvik& d) {
             int32_t n[3] = {};
             std::u16string name;
             // The overload with nothing but outputs sends an empty field and so only reads. The
             // longer overload below writes first, under the same command 83.
             return d.MiscFiscalSettings(n[0], n[1], n[2], name);
         }, 83, "", true, nullptr, "1,2,EUR,0004"},
        {"fiscal settings model 0", 0, 0, [](TSorvik& d) {
             int32_t n[3] = {};
             std::u16string name;
             // Each currency byte goes out lowered by 0x40: 0xCB becomes 0x8B and 0xC2 becomes
             // 0x82. A space, not a comma, stands before the last number.
             return d.MiscFiscalSettings(100, 2, 3, "\xCB\xC2", n[0], n[1], n[2], name);
         }, 83, "100,2,\x8B\x82 3", true, nullptr, "1,2,EUR,0004"},
        {"fiscal settings model 3", 0, 3, [](TSorvik& d) {
             int32_t n[3] = {};
             std::u16string name;
             // The same shift on model 3, 0xC5 to 0x85, with a currency of one letter and a last
             // number of two digits to show that neither is padded.
             return d.MiscFiscalSettings(1, 0, 12, "\xC5", n[0], n[1], n[2], name);
         }, 83, "1,0,\x85 12", true, nullptr, "1,2,EUR,0004"},
        {"fiscal settings model 6", 0, 6, [](TSorvik& d) {
             int32_t n[3] = {};
             std::u16string name;
             // The arguments of the model 0 case again, but here the currency bytes must pass
             // through unchanged.
             return d.MiscFiscalSettings(100, 2, 3, "\xCB\xC2", n[0], n[1], n[2], name);
         }, 83, "100,2,\xCB\xC2 3", true, nullptr, "1,2,EUR,0004"},
        {"test area", 0, 5, [](TSorvik& d) {
             int32_t free = 0;
             return d.ProgramTestArea(true, free);
         }, 89, "T", true, nullptr, "P,0120"},
        {"test area off", 0, 5, [](TSorvik& d) {
             int32_t free = 0;
             return d.ProgramTestArea(false, free);
         }, 89, "F", true, nullptr, "P,0120"},
        {"diagnostic printout", 0, 5, [](TSorvik& d) { return d.PrintDiagnostic(); }, 71, ""},
        {"operators report", 0, 5, [](TSorvik& d) { return d.PrintOperatorInfo(); }, 105, ""},
        {"tax rates", 0, 5, [](TSorvik& d) {
             int32_t r[4] = {};
             // Rates in an answer come without padding, while SetTaxes sends a rate of 9 as "09".
             return d.GetTaxes(r[0], r[1], r[2], r[3]);
         }, 97, "", true, nullptr, "20,9,0,0"},
        {"day sums", 0, 5, [](TSorvik& d) {
             double s[3] = {};
             int32_t f = 0, a = 0;
             // The order of the outputs follows the answer: three sums, then two whole numbers.
             return d.DailySums(s[0], s[1], s[2], f, a);
         }, 67, "", true, nullptr, "100,200,300,4,5"},
        {"day by payments", 0, 5, [](TSorvik& d) {
             double s[4] = {};
             int32_t c = 0, r = 0;
             return d.GetExtraDailyInfo(s[0], s[1], s[2], s[3], c, r);
         }, 110, "", true, nullptr, "100,200,300,400,5,6"},
        {"free records", 0, 5, [](TSorvik& d) {
             int32_t l = 0;
             return d.GetFreeFiscalRecords(l);
         }, 68, "", true, nullptr, "1700"},
        {"last document", 0, 5, [](TSorvik& d) {
             int32_t n = 0;
             return d.GetLastDoc(n);
         }, 113, "", true, nullptr, "12"},
        {"last fiscal record", 0, 3, [](TSorvik& d) {
             int32_t n = 0;
             double s[5] = {}, date = 0;
             // The answer's first field joins the letter P to the number, "P17", and its last is a
             // date as day, month and year with two digits each.
             return d.GetLastFiscalRecordInfo(n, s[0], s[1], s[2], s[3], s[4], date);
         }, 64, "", true, nullptr, "P17,100,200,300,400,0,150309"},
        {"last fiscal record as text", 0, 3, [](TSorvik& d) { return d.GetLastFiscalRecordInfoEx() == "P17"; }, 64, "", true,
         nullptr, "P17"},
        {"taxes of a period in eight groups", 0, 9, [](TSorvik& d) {
             double g[8] = {}, date = 0;
             // Built with EncodeDate instead of a bare day number; 1 and 31 January 2024 become
             // "010124,310124". The answer brings eight sums and then a date.
             return d.GetTaxesByPeriod_Ex_8(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), g[0], g[1], g[2], g[3], g[4],
                                            g[5], g[6], g[7], date);
         }, 50, "010124,310124", true, nullptr, "P1,2,3,4,5,6,7,8,310124"},
        {"taxes of a period type 1", 1, 9, [](TSorvik& d) {
             double g[8] = {}, date = 0;
             // The type is refused whatever the dates are, and without touching the error message.
             return d.GetTaxesByPeriod_Ex_8(1, 2, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], date);
         }, -1, "", false, ""},
        {"subtotal in eight groups", 0, 1, [](TSorvik& d) {
             double s[9] = {};
             return d.CheckSums_8(true, true, 5, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
         }, 51, "1,5.00"},
        {"daily report in eight groups", 0, 7, [](TSorvik& d) {
             int32_t c = 0;
             double s[9] = {};
             return d.Daily_Report_8(2, false, c, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
         }, 69, "2N"},
        {"daily report in eight groups kind 4", 0, 7, [](TSorvik& d) {
             int32_t c = 0;
             double s[9] = {};
             // Refused like kind 4 in Daily_Report, but this row also requires the old error
             // message to stay.
             return d.Daily_Report_8(4, false, c, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
         }, -1, "", false, ""},
        {"item", 2, 5, [](TSorvik& d) {
             std::string t[4];
             // R and the item number form the request. The answer has six fields, two more than
             // the strings passed in.
             return d.ReadItemSr(5, t[0], t[1], t[2], t[3]);
         }, 107, "R5", true, nullptr, "P,5,A,1.00,2.000,TEA"},
        {"item price", 2, 5, [](TSorvik& d) { return d.NewItemPriceSr(5, 1.5); }, 107, "C5,1.50", true, nullptr, "P"},
        {"item deleted", 2, 5, [](TSorvik& d) { return d.DeleteItemSr(5); }, 107, "D5", false, nullptr, "F"},
        {"raw status", 0, 5, [](TSorvik& d) {
             uint8_t s[6];
             return d.GET_STATUS(false, s[0], s[1], s[2], s[3], s[4], s[5]);
         }, 74, "X"},
    };
}

using SorvikFields = SimulatorTest<TSorvik>;

// Runs the table in order against one driver and one simulated printer. Most checks let the loop
// go on after a failure, so one run can report several rows.
TEST_F(SorvikFields, DataFieldsAndRefusals) {
    for (const FieldCase& c : field_cases()) {
        // Drops the traffic of earlier rows; otherwise the count of requests below would include
        // it.
        sim.clear_requests();
        driver->PrinterInfo = {c.type, c.model};
        // A known text, so that a refusal which must not touch the message can be told from one
        // that sets it.
        driver->set_LastErrorMessage("before");
        // Has to be queued before the call, because the call's result depends on the reply.
        answer(c.answer);
        const bool result = c.call(*driver);
        const auto sent = requests();
        if (c.cmd < 0) {
            EXPECT_TRUE(sent.empty()) << c.name;
            // A refused call leaves its queued answer unused. Without this the next row would be
            // given that answer instead of its own.
            sim.clear_script();
        } else {
            // Must stop the test rather than go on, since sent[0] below does not exist when
            // nothing was sent. The rows after a failure here are therefore not run.
            ASSERT_EQ(sent.size(), 1u) << c.name;
            EXPECT_TRUE(sent[0].valid) << c.name;
            EXPECT_EQ(sent[0].cmd, c.cmd) << c.name;
            EXPECT_EQ(sent[0].data, c.data) << c.name;
        }
        // Checked for refused and sent calls alike.
        EXPECT_EQ(result, c.result) << c.name;
        if (c.text) {
            // The empty text counts as "before" only if nothing was to be sent. For "item on type
            // 0", cmd is -1 and text is "", so the message must still read "before"; for "barcode
            // model 3" it must be "Wrong printer model".
            EXPECT_EQ(driver->LastErrorMessage(), c.cmd < 0 && !*c.text ? "before" : c.text) << c.name;
        }
    }
}

}  // namespace
}  // namespace korvel::legacy::test
