// The Kenya adapter: reports, the printer's clock, and the queries behind the properties,
// GetData, GetDate and GetTotalizer.
#include <array>
#include <functional>

#include "kestova/adapter_steps.h"
#include "kestova/amount_text.h"
#include "kestova/printer_text.h"
#include "kestova/uOmbrel_KEN.h"
#include "platform/opos/result_codes.h"

namespace korvel::kestova {

namespace {

// Prints reports, reads and sets the clock, and answers queries by sending numbered commands and
// turning their text answers into the form the caller wants. Amounts become OPOS currency through
// fpToOPOSCur with printerDecimals, so initPrinter must have succeeded before. Cover, paper and
// receipt state come from status bits, which are read straight after a command because they belong
// to the driver's last answer. A command's failure code is passed on, and several methods then
// leave their outputs as they were or at a preset default.
std::u16string wide_decimal(int64_t value) { return widen(std::to_string(value)); }

// The report date DDMMYY of an OPOS date ddmmyyyy...; an empty date raises.
std::string report_date(const std::u16string& oposDate) {
    if (oposDate.empty()) throw std::invalid_argument("An empty date text cannot be converted");
    // Positions count from 1: "05032024" gives "0503" and "24", so "050324" is sent.
    return to_printer(characters(oposDate, 1, 4) + characters(oposDate, 7, 2));
}

// The date of the last fiscal record in the form of the printer's clock read (DDMMYYYYHHMMSS):
// the digits of the printer's text, day, month, year in two digits and the time where it gives
// one ("05-03-24 14:07", "050324"); empty for a text with fewer than six digits.
std::u16string last_record_date(const std::u16string& text) {
    std::u16string digits;
    for (char16_t c : text)
        if (c >= u'0' && c <= u'9') digits.push_back(c);
    // Also keeps the substr calls below within the text: with exactly six digits the time starts
    // at the end and is empty, with fewer substr would throw.
    if (digits.size() < 6) return {};
    std::u16string time = digits.substr(6, 6);
    time.resize(6, u'0');
    // "05-03-24 14:07" has the digits 0503241407; the time 1407 is filled up to 140700 and the
    // result is "05032024140700". "050324" gives "05032024000000". The century is always 20.
    return digits.substr(0, 4) + u"20" + digits.substr(4, 2) + time;
}

// The day's totals of groups A to E and of the special tax, in the order the answer of command
// 65 gives them.
struct DayTotals {
    // Tax group 1 to 6 is found at index group - 1, so group 6 reads the special tax.
    std::array<std::string, 6> texts;  // A, B, C, D, E, special tax
    int32_t result = 0;
};

DayTotals read_day_totals(KenyaDriver& fp) {
    DayTotals t;
    auto& x = t.texts;
    t.result = fp.CMD_65_0_0(x[0], x[1], x[2], x[3], x[4], x[5]);
    return t;
}

// The order in which the day's totals are examined as whole numbers (group E twice).
constexpr std::array<size_t, 7> kDayTotalsExamined{0, 1, 2, 3, 4, 4, 5};

}  // namespace

// Sends the same command 69 as zReport; the first argument alone, "2" here and "0" there, tells
// the two reports apart. The totals in the answer are not passed on.
int32_t TOmbrel_KEN::xReport() {
    return guarded(kFailure, [&] {
        std::string n, day, a, b, c, d, e;
        return myFP->CMD_69_0_0("2", n, day, a, b, c, d, e);
    });
}

int32_t TOmbrel_KEN::zReport() {
    return guarded(kFailure, [&] {
        std::string n, day, a, b, c, d, e;
        return myFP->CMD_69_0_0("0", n, day, a, b, c, d, e);
    });
}

int32_t TOmbrel_KEN::printFMReportNumber(int32_t startNum, int32_t endNum) {
    return guarded(kFailure, [&] { return myFP->CMD_73_0_0(std::to_string(startNum), std::to_string(endNum)); });
}

int32_t TOmbrel_KEN::printZrepNumber(int32_t startNum, int32_t endNum) {
    return guarded(kFailure, [&] { return myFP->CMD_95_0_0(std::to_string(startNum), std::to_string(endNum)); });
}

int32_t TOmbrel_KEN::printFMReportDate(const std::u16string& startDate, const std::u16string& endDate) {
    // An empty date throws while the arguments are built, so guarded gives kFailure and no report
    // is started.
    return guarded(kFailure, [&] { return myFP->CMD_94_0_0(report_date(startDate), report_date(endDate)); });
}

int32_t TOmbrel_KEN::getDateAndTime(std::u16string& fpDate, int32_t dateLength) {
    fpDate.clear();
    return guarded(kFailure, [&] {
        std::string answer;
        int32_t result = myFP->CMD_62_0_0(answer);
        const std::u16string text = from_printer(answer);
        // Compared as signed numbers, so a negative dateLength counts as too short and not as a
        // huge limit. The -1 also replaces a failure code of the command, and the text is still
        // converted into fpDate.
        if (static_cast<int64_t>(text.size()) > dateLength) result = -1;
        convertFPToOPOSDate(text, fpDate);
        return result;
    });
}

int32_t TOmbrel_KEN::setDateAndTime(const std::u16string& newDate) {
    return guarded(kFailure, [&] {
        // A date without seconds (ddmmyyyyhhnn) is set at the full minute.
        constexpr size_t kWithoutSeconds = 12;
        std::u16string t;
        convertOPOSToFPDate(newDate.size() == kWithoutSeconds ? newDate + u"00" : newDate, t);
        // Characters 1 to 8 of the converted text are the date and 10 to 17 the time; the ninth,
        // between them, is left out.
        return myFP->CMD_61_0_0(to_printer(characters(t, 1, 8)), to_printer(characters(t, 10, 8)));
    });
}

int32_t TOmbrel_KEN::getDayOpened(bool& dayOpened) {
    dayOpened = false;
    return guarded(kFailure, [&] {
        const DayTotals totals = read_day_totals(*myFP);
        if (totals.result != 0) return totals.result;
        // One total other than 0 marks the day as opened, so a day without turnover counts as not
        // opened. A text that is no whole number ends the search, but what earlier groups showed
        // is kept: "0", "1500", "x" gives true.
        for (size_t i : kDayTotalsExamined) {
            const std::optional<int64_t> value = read_whole(totals.texts[i]);
            if (!value) break;
            if (*value != 0) dayOpened = true;
        }
        return totals.result;
    });
}

// A failed command leaves both outputs as the caller passed them. The open field of the answer
// decides first; only then do the status bits tell a fiscal receipt (1) from a non-fiscal one (2).
int32_t TOmbrel_KEN::getRecInfo(int32_t& recOpened, int32_t& prState) {
    return guarded(kFailure, [&] {
        std::string open, sales, amount, tender;
        const int32_t result = myFP->CMD_76_0_0(open, sales, amount, tender);
        if (result != 0) return result;
        recOpened = 0;
        if (read_whole(open).value_or(0) == 0) {
            prState = opos::FPTR_PS_MONITOR;
            return result;
        }
        if (bit(2, 3)) recOpened = 1;
        // Tested second, so non-fiscal wins if both bits are set. With neither set, recOpened
        // stays 0 and prState is left alone.
        if (bit(2, 5)) recOpened = 2;
        // For an amount of 1000, nothing paid gives the plain receipt state, 400 paid the total
        // state, and 1000 or more paid the ending state. An unreadable number counts as 0.
        const int64_t due = read_whole(amount).value_or(0), paid = read_whole(tender).value_or(0);
        if (recOpened == 1)
            prState = paid <= 0      ? opos::FPTR_PS_FISCAL_RECEIPT
                      : due > paid ? opos::FPTR_PS_FISCAL_RECEIPT_TOTAL
                                   : opos::FPTR_PS_FISCAL_RECEIPT_ENDING;
        if (recOpened == 2) prState = opos::FPTR_PS_NONFISCAL;
        return result;
    });
}

int32_t TOmbrel_KEN::getFMFreeRecs(int32_t& freeRecs) {
    freeRecs = 0;
    return guarded(kFailure, [&] {
        std::string count;
        const int32_t result = myFP->CMD_68_0_0(count);
        if (result == 0) freeRecs = static_cast<int32_t>(read_whole(count).value_or(0));
        return result;
    });
}

int32_t TOmbrel_KEN::getLastZrepDate(int32_t& lastZrepNum, std::u16string& textDate) {
    return guarded(kFailure, [&] {
        std::string error, number, a, b, c, d, e, special, date;
        const int32_t result = myFP->CMD_64_0_0(error, number, a, b, c, d, e, special, date);
        if (result != 0) return result;
        // The answer can report an error of its own although the command succeeded. Number and
        // date are written only after this and the number check, so either failure leaves the
        // caller's values alone.
        if (error == "F") return kFailure;
        const std::optional<int64_t> closure = read_whole(number);
        if (!closure) return kFailure;
        lastZrepNum = static_cast<int32_t>(*closure);
        textDate = last_record_date(from_printer(date));
        return result;
    });
}

int32_t TOmbrel_KEN::getDiagnosticInfo(std::u16string& strName, std::u16string& strFwRev, std::u16string& strFwDate,
                                       std::u16string& strFwTime, std::u16string& strChk, std::u16string& strSW,
                                       std::u16string& strSer, std::u16string& strFMNum) {
    int32_t result = 0;
    // A conversion that throws ends the filling: the texts already converted stay, and the result
    // remains that of command 90.
    try {
        std::string name, rev, date, time, chk, sw, ser, fm;
        result = myFP->CMD_90_0_0(name, rev, date, time, chk, sw, ser, fm);
        strName = from_printer(name);
        strFwRev = from_printer(rev);
        strFwDate = from_printer(date);
        strFwTime = from_printer(time);
        strChk = from_printer(chk);
        strSW = from_printer(sw);
        strSer = from_printer(ser);
        strFMNum = from_printer(fm);
    } catch (...) {
    }
    return result;
}

int32_t TOmbrel_KEN::readPrinterReceipt(opos::PrinterReceipt& receipt) {
    return guarded(kFailure, [&] {
        std::string open, sales, amount, tender;
        const int32_t result = myFP->CMD_76_0_0(open, sales, amount, tender);
        if (result != 0) return result;
        // Takes both the open field and the status bit, as getRecInfo does for a fiscal receipt,
        // while non-fiscal goes by its bit alone. Amount and tender are 0 unless a fiscal receipt
        // is open.
        receipt.fiscal_open = read_whole(open).value_or(0) != 0 && bit(2, 3);
        receipt.non_fiscal_open = bit(2, 5);
        receipt.sales = static_cast<int32_t>(read_whole(sales).value_or(0));
        receipt.amount = receipt.fiscal_open ? fpToOPOSCur(read_whole(amount).value_or(0), printerDecimals) : 0;
        receipt.tender = receipt.fiscal_open ? fpToOPOSCur(read_whole(tender).value_or(0), printerDecimals) : 0;
        return result;
    });
}

int32_t TOmbrel_KEN::readCount(opos::Effect effect, int64_t& count) {
    if (effect == opos::Effect::DailyClosure) {
        int32_t closure = 0;
        std::u16string date;
        const int32_t result = getLastZrepDate(closure, date);
        // getLastZrepDate leaves closure at 0 when the command fails, so count is 0 then, beside
        // the failure code.
        count = closure;
        return result;
    }
    // Service cash of nothing moves no cash: the answer gives the day's sums paid in and out.
    return guarded(kFailure, [&] {
        std::string exitCode, cash, inputs, outputs;
        const int32_t result = myFP->CMD_70_0_0(amountText(0), exitCode, cash, inputs, outputs);
        if (result != 0) return result;
        // An effect other than DailyClosure and CashIn ends here with the paid-out sum.
        count = fpToOPOSCur(from_printer(effect == opos::Effect::CashIn ? inputs : outputs), printerDecimals);
        return result;
    });
}

int32_t TOmbrel_KEN::getCurRecTotal(std::u16string& strAmt) {
    strAmt = u"0";
    return guarded(kFailure, [&] {
        std::string open, sales, amount, tender;
        const int32_t result = myFP->CMD_76_0_0(open, sales, amount, tender);
        if (result != 0 || read_whole(open).value_or(0) == 0) return result;
        // What is still owed, not the full amount of the receipt: 1000 sold and 400 paid leaves
        // 600 before the conversion, and paying more than was sold gives a negative number.
        const int64_t due = read_whole(amount).value_or(0) - read_whole(tender).value_or(0);
        strAmt = wide_decimal(fpToOPOSCur(due, printerDecimals));
        return result;
    });
}

int32_t TOmbrel_KEN::getDayTotal(std::u16string& strAmt) {
    return guarded(kFailure, [&] {
        const DayTotals totals = read_day_totals(*myFP);
        if (totals.result != 0) return totals.result;
        int64_t sum = 0;
        // The special tax is counted in with the five groups. strAmt is written only after the
        // last text, so a conversion that throws part way leaves it unchanged.
        for (const std::string& text : totals.texts) sum += fpToOPOSCur(from_printer(text), printerDecimals);
        strAmt = wide_decimal(sum);
        return totals.result;
    });
}

int32_t TOmbrel_KEN::getAdditionalDayInfo(std::u16string& strCash, std::u16string& strCredit,
                                          std::u16string& strDebit, std::u16string& strCheque,
                                          std::u16string& strPay1, std::u16string& strPay2, std::u16string& strPay3,
                                          std::u16string& strPay4, std::u16string& strClosure,
                                          std::u16string& strReceipt) {
    // The order must match the answers of command 110, since outputs[i] simply takes x[i].
    // Clearing them first means a failed command leaves empty texts.
    std::u16string* const outputs[] = {&strCash, &strCredit, &strDebit, &strCheque, &strPay1,
                                       &strPay2, &strPay3,   &strPay4,  &strClosure, &strReceipt};
    for (std::u16string* out : outputs) out->clear();
    return guarded(kFailure, [&] {
        std::array<std::string, 10> x;
        const int32_t result = myFP->CMD_110_0_0(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9]);
        if (result == 0)
            for (size_t i = 0; i < x.size(); ++i) *outputs[i] = from_printer(x[i]);
        return result;
    });
}

int32_t TOmbrel_KEN::getTotalizerGrossReceipt(int32_t vatID, std::u16string& strData) {
    if (vatID < 1 || vatID > 6) return kRefused;
    return guarded(kFailure, [&] {
        std::array<std::string, 7> x;
        const int32_t result = myFP->CMD_103_0_0(x[0], x[1], x[2], x[3], x[4], x[5], x[6]);
        // Here groups 1 to 6 sit at their own index behind one leading value, unlike the day's
        // totals, which start with group 1 at index 0.
        strData = wide_decimal(fpToOPOSCur(from_printer(x[vatID]), printerDecimals));
        return result;
    });
}

int32_t TOmbrel_KEN::getTotalizerNetReceipt(int32_t vatID, std::u16string& strData) {
    if (vatID < 1 || vatID > 6) return kRefused;
    return guarded(kFailure, [&] {
        std::array<std::string, 7> x;
        const int32_t result = myFP->CMD_103_0_0(x[0], x[1], x[2], x[3], x[4], x[5], x[6]);
        const int64_t gross = fpToOPOSCur(from_printer(x[vatID]), printerDecimals);
        // The net figure is worked out from the same gross total that getTotalizerGrossReceipt
        // gives. taxVal counts from 0, so group 2 uses x[2] and taxVal[1].
        strData = wide_decimal(getNetPrice(gross, taxVal[vatID - 1], printerDecimals));
        return result;
    });
}

int32_t TOmbrel_KEN::getTotalizerGrossDay(int32_t vatID, std::u16string& strData) {
    if (vatID < 1 || vatID > 6) return kRefused;
    return guarded(kFailure, [&] {
        const DayTotals totals = read_day_totals(*myFP);
        if (totals.result != 0) return totals.result;
        // An unreadable text in any group, not only the one asked for, ends the call with 0 and
        // leaves strData as the caller passed it.
        for (size_t i : kDayTotalsExamined)
            if (!read_whole(totals.texts[i])) return 0;
        strData = wide_decimal(fpToOPOSCur(from_printer(totals.texts[vatID - 1]), printerDecimals));
        return totals.result;
    });
}

int32_t TOmbrel_KEN::getTotalizerGrossGrand(int32_t vatID, std::u16string& strData) {
    if (vatID < 1 || vatID > 6) return kRefused;
    return guarded(kFailure, [&] {
        int32_t last = 0;
        std::u16string date;
        if (const int32_t result = getLastZrepDate(last, date); result != 0) return result;
        std::array<std::string, 9> x;
        // The range runs from 1 to one past the last closure. The sum is made in int64_t so that
        // it cannot overflow at the highest int32_t.
        const int32_t result =
            myFP->CMD_114_2_1("1", std::to_string(int64_t{last} + 1), x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]);
        if (result != 0) return result;
        // Three other values come first, so group 1 is at x[3] and group 6 at x[8], the last of
        // the nine.
        strData = wide_decimal(fpToOPOSCur(from_printer(x[2 + vatID]), printerDecimals));
        return result;
    });
}

// strData comes by value, so no figure could reach the caller; the query is refused without a
// command.
int32_t TOmbrel_KEN::getTotalizerNetDay(int32_t, std::u16string) { return kRefused; }
int32_t TOmbrel_KEN::getTotalizerNetGrand(int32_t, std::u16string) { return kRefused; }
int32_t TOmbrel_KEN::getGrandTotal(std::u16string&) { return kRefused; }

int32_t TOmbrel_KEN::getCoverStatus(bool& state) {
    return guarded(kFailure, [&] {
        std::string s[6];
        const int32_t result = myFP->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]);
        // Set even when the command failed, while the two paper queries keep the caller's value in
        // that case.
        state = bit(1, 5);
        return result;
    });
}

int32_t TOmbrel_KEN::getRecPaperEmptyStatus(bool& state) {
    return guarded(kFailure, [&] {
        std::string s[6];
        const int32_t result = myFP->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]);
        if (result == 0) state = bit(2, 0);
        return result;
    });
}

int32_t TOmbrel_KEN::getRecPaperNearEndStatus(bool& state) {
    return guarded(kFailure, [&] {
        std::string s[6];
        const int32_t result = myFP->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]);
        // Neither verdict table looks at this bit, so it never changes the code that checkStatus
        // returns.
        if (result == 0) state = bit(2, 1);
        return result;
    });
}

// A clear bit means training. Nothing is sent, so the bit is as old as the driver's last answer;
// without a driver bit() gives false and the result is true.
bool TOmbrel_KEN::getTrainingModeStatus() { return !bit(5, 3); }

}  // namespace korvel::kestova
