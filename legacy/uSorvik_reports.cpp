// TSorvik: daily reports, sums and taxes of the day and of a period, service cash, the last
// fiscal-memory record and the fiscal-memory, items and operators reports.
#include "legacy/amount_text.h"
#include "legacy/answer_items.h"
#include "legacy/date_time.h"
#include "legacy/number_text.h"
#include "legacy/printer_text.h"
#include "legacy/uSorvik.h"

namespace korvel::legacy {

namespace {

// Requests the daily, period and fiscal-memory reports and reads their sums. A method formats its
// arguments, sends its command and, when that succeeds, takes its outputs from the answer held in
// the object, so those reads must come before the next command. The period tax calls share
// read_command_50, and the calls for commands 69, 108 and 117 share daily_report. Answers differ
// in layout and scale: some sums are read as they stand and others are divided by 100, so a reader
// cannot be swapped between methods without changing the amounts.
constexpr int kRecordsWidth = 9;        // "SSSS,EEEE"
constexpr int kServiceMoneyWidth = 11;

// For answers in hundredths: an item read as 1234 becomes 12.34.
double read_scaled(const std::string& item) { return read_plain(item) / 100; }
// The item "DT" can stand in place of a number and counts as 0.
double read_group(const std::string& item) { return item == "DT" ? 0 : read_plain(item); }

std::string period(double from, double to) { return ddmmyy(from) + "," + ddmmyy(to); }

}  // namespace

// Command 50: item 0 the result letter and group A, the further groups, then the date.
bool TSorvik::read_command_50(const std::string& data, double* const* groups, int count, double& date) {
    if (!send(50, data)) return false;
    // A leading 'F' is a failure, and the groups and the date are left untouched.
    if (GetFAnswer2String()[0] == 'F') return false;
    const TStringList items = answer_items();
    // The date sits right after the groups: with count 4, items 0 to 3 are groups and item 4 is
    // the date, and anything later is ignored. A short answer or an empty item leaves the matching
    // outputs at the caller's values.
    for (size_t i = 0; i < items.size() && i <= static_cast<size_t>(count); ++i) {
        const std::string& item = items[i];
        if (item.empty()) continue;
        if (i == static_cast<size_t>(count)) date = read_ddmmyy(item);
        else if (i == 0) *groups[0] = item == "DT" ? 0 : read_plain(item.substr(1));
        else *groups[i] = read_group(item);
    }
    return true;
}

bool TSorvik::GetTaxesByPeriod(double& A, double& B, double& C, double& D, double& tmpDate) {
    // Firmware without period taxes gives a plain false, while a model without this form of the
    // command gets a refusal with a text.
    if (!firmware().period_taxes) return false;
    if (!variant().taxes_by_period) return refuse("Wrong printer model");
    double* groups[] = {&A, &B, &C, &D};
    return read_command_50({}, groups, 4, tmpDate);
}

bool TSorvik::GetTaxesByPeriod_Ex(double FromDate, double ToDate, double& A, double& B, double& C, double& D,
                                  double& LastDate) {
    if (!firmware().period_taxes) return false;
    double* groups[] = {&A, &B, &C, &D};
    return read_command_50(period(FromDate, ToDate), groups, 4, LastDate);
}

bool TSorvik::GetTaxesByPeriod_8(double& A, double& B, double& C, double& D, double& E, double& F, double& G,
                                 double& H, double& tmpDate) {
    if (!firmware().period_taxes || !variant().taxes_by_period_8) return false;
    double* groups[] = {&A, &B, &C, &D, &E, &F, &G, &H};
    return read_command_50({}, groups, 8, tmpDate);
}

bool TSorvik::GetTaxesByPeriod_Ex_8(double FromDate, double ToDate, double& A, double& B, double& C, double& D,
                                    double& E, double& F, double& G, double& H, double& LastDate) {
    if (!firmware().period_taxes) return false;
    double* groups[] = {&A, &B, &C, &D, &E, &F, &G, &H};
    return read_command_50(period(FromDate, ToDate), groups, 8, LastDate);
}

bool TSorvik::GetSumsForPeriod(double StartDate, double EndDate, double& FM_Total, double& A, double& B, double& C,
                               double& D) {
    if (!send(79, period(StartDate, EndDate))) return false;
    // Any answer but "P" is the printer's refusal.
    if (FAnswer[0] != 'P') return false;
    // Field 1 is the result letter, so the total is field 2 and groups A to D are fields 3 to 6.
    take(AnswerAmount(2), FM_Total);
    double* groups[] = {&A, &B, &C, &D};
    for (int n = 3; n <= 6; ++n) take(AnswerAmount(n), *groups[n - 3]);
    return true;
}

bool TSorvik::DailyTaxes(double& Zrate, double& A, double& B, double& C, double& D) {
    SetPrinterFormats();
    // Cleared before the command, so a failed send leaves zeros. The ten-value overload keeps the
    // caller's values in that case.
    Zrate = A = B = C = D = 0;
    if (!send(65)) return false;
    const TStringList items = answer_items();
    double* outputs[] = {&A, &B, &C, &D};
    for (size_t i = 0; i < std::size(outputs); ++i) take_item(items, i, *outputs[i], read_hundredths);
    return true;
}

bool TSorvik::DailyTaxes(double& Total, double& A, double& B, double& C, double& D, double& E, double& F, double& G,
                         double& H, double& I) {
    SetPrinterFormats();
    if (!send(65)) return false;
    const TStringList items = answer_items();
    double* outputs[] = {&Total, &A, &B, &C, &D, &E, &F, &G, &H, &I};
    for (size_t i = 0; i < std::size(outputs); ++i) take_item(items, i, *outputs[i], read_hundredths);
    return true;
}

bool TSorvik::DailySums(double& Zrate, double& NegTotal, double& NotPaid, int32_t& FiscReceipt, int32_t& AllReceipt) {
    SetPrinterFormats();
    if (!send(67)) return false;
    take(AnswerAmount(1), Zrate);
    take(AnswerAmount(2), NegTotal);
    take(AnswerAmount(3), NotPaid);
    take(AnswerInteger(4), FiscReceipt);
    take(AnswerInteger(5), AllReceipt);
    return true;
}

bool TSorvik::FiscalMemoryReview(int32_t Closure, double& DailyTotal, double& ProgTotal) {
    SetPrinterFormats();
    // The closure number is padded with zeros to four digits: 7 is sent as "0007".
    if (!send(66, IntToZeroPaddedStr(Closure, 4))) return false;
    take(AnswerAmount(1), DailyTotal);
    take(AnswerAmount(2), ProgTotal);
    return true;
}

bool TSorvik::GetFreeFiscalRecords(int32_t& Logical) {
    SetPrinterFormats();
    if (!send(68)) return false;
    Logical = AnswerDigits(0, 4);
    return true;
}

bool TSorvik::GetExtraDailyInfo(double& Cash, double& Credit, double& Debit, double& Cheque, int32_t& Closure,
                                int32_t& Receipt) {
    SetPrinterFormats();
    if (!send(110)) return false;
    const TStringList items = answer_items();
    double* sums[] = {&Cash, &Credit, &Debit, &Cheque};
    for (size_t i = 0; i < std::size(sums); ++i) take_item(items, i, *sums[i], read_hundredths);
    take_item(items, 4, Closure, read_integer);
    take_item(items, 5, Receipt, read_integer);
    return true;
}

// Calls SetPrinterFormats on behalf of the report methods that use it, and joins kind and suffix
// with no separator: kind 2 with suffix "N" is sent as "2N".
bool TSorvik::daily_report(uint8_t cmd, int32_t ReportKind, const std::string& suffix) {
    SetPrinterFormats();
    return send(cmd, std::to_string(ReportKind) + suffix);
}

bool TSorvik::DailyReport(int32_t ReportKind, int32_t& Closure, double& FM_Total, double& A, double& B, double& C,
                          double& D) {
    if (!daily_report(69, ReportKind, {})) return false;
    // The closure number is read by position from the first four characters. It is also field 1,
    // so the amounts start at field 2.
    Closure = AnswerDigits(0, 4);
    take(AnswerAmount(2), FM_Total);
    double* groups[] = {&A, &B, &C, &D};
    for (int n = 3; n <= 6; ++n) take(AnswerAmount(n), *groups[n - 3]);
    return true;
}

bool TSorvik::DailyReportExp(int32_t ReportKind, int32_t& Closure, double& FM_Total, double& A, double& B, double& C,
                             double& D) {
    if (!daily_report(108, ReportKind, {})) return false;
    Closure = AnswerDigits(0, 4);
    take(AnswerAmount(2), FM_Total);
    double* groups[] = {&A, &B, &C, &D};
    for (int n = 3; n <= 6; ++n) take(AnswerAmount(n), *groups[n - 3]);
    return true;
}

bool TSorvik::Daily_Report(int32_t ReportKind, bool ClearOpInfo, int32_t& Closure, double& FM_Total, double& A,
                           double& B, double& C, double& D) {
    // The kind is checked before sending, and a value outside 0 to 3 returns false with no refusal
    // text.
    if (ReportKind < 0 || ReportKind > 3) return false;
    // The letter is added when ClearOpInfo is false: kind 0 is sent as "0" with true and as "0N"
    // with false.
    if (!daily_report(69, ReportKind, ClearOpInfo ? "" : "N")) return false;
    const TStringList items = answer_items();
    take_item(items, 0, Closure, read_integer);
    double* sums[] = {&FM_Total, &A, &B, &C, &D};
    for (size_t i = 0; i < std::size(sums); ++i) take_item(items, i + 1, *sums[i], read_scaled);
    return true;
}

bool TSorvik::Daily_Report_8(int32_t ReportKind, bool ClearOpInfo, int32_t& Closure, double& FM_Total, double& A,
                             double& B, double& C, double& D, double& E, double& F, double& G, double& H) {
    if (ReportKind < 0 || ReportKind > 3) return false;
    if (!daily_report(69, ReportKind, ClearOpInfo ? "" : "N")) return false;
    const TStringList items = answer_items();
    take_item(items, 0, Closure, read_integer);
    double* sums[] = {&FM_Total, &A, &B, &C, &D, &E, &F, &G, &H};
    for (size_t i = 0; i < std::size(sums); ++i) take_item(items, i + 1, *sums[i], read_scaled);
    return true;
}

bool TSorvik::DailyReportSr(int32_t ReportKind, bool ClrOpData, bool ClrQuantData, int32_t& Closure,
                            double& FM_Total, double& TaxA, double& TaxB, double& TaxC, double& TaxD, double& TaxE,
                            double& TaxF, double& TaxG, double& TaxH, double& TaxI) {
    if (!daily_report(69, ReportKind, std::string(ClrOpData ? "N" : "") + (ClrQuantData ? "A" : ""))) return false;
    const TStringList items = answer_items();
    take_item(items, 0, Closure, read_integer);
    double* sums[] = {&FM_Total, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH, &TaxI};
    // The ten sums start at item 1 and are taken as they stand. The read_scaled of Daily_Report
    // would make them a hundred times too small.
    for (size_t i = 0; i < std::size(sums); ++i) take_item(items, i + 1, *sums[i], read_plain);
    return true;
}

bool TSorvik::DAILY_REPORT_B(int32_t ReportKind, bool ClearOpInfo, int32_t& Closure, std::string& FM_Total,
                             std::string& TaxA, std::string& TaxB, std::string& TaxC, std::string& TaxD) {
    if (ReportKind < 0 || ReportKind > 3) return false;
    if (!daily_report(117, ReportKind, ClearOpInfo ? "" : "N")) return false;
    const TStringList items = answer_items();
    take_item(items, 0, Closure, read_integer);
    std::string* texts[] = {&FM_Total, &TaxA, &TaxB, &TaxC, &TaxD};
    // The sums go out as strings, so no scaling takes place here.
    for (size_t i = 0; i < std::size(texts); ++i) take_item(items, i + 1, *texts[i], take_text);
    return true;
}

bool TSorvik::SetServiceMoney(double Amount, double& Cash_Sum, double& Serv_In, double& Serv_Out) {
    // A std::exception from formatting, sending or reading ends as a plain false, and outputs
    // filled before it keep their new values.
    try {
        SetPrinterFormats();
        const auto amount = money_text(Amount);
        // The minus of a negative amount counts towards the eleven characters, unlike that of a
        // sale price, whose sign is written apart.
        if (!amount || amount->size() > kServiceMoneyWidth)
            return refuse("The amount " + (amount ? *amount : std::to_string(Amount)) + " does not fit its field of " +
                          std::to_string(kServiceMoneyWidth) + " characters.");
        if (!send(70, *amount)) return false;
        const TStringList items = answer_items();
        double* sums[] = {&Cash_Sum, &Serv_In, &Serv_Out};
        // These are written before the result letter is looked at, so they may have changed even
        // when the call returns false.
        for (size_t i = 0; i < std::size(sums); ++i) take_item(items, i + 1, *sums[i], read_scaled);
        // An empty answer or an empty first item gives 0, which avoids indexing an item that does
        // not exist and is then treated like 'F'.
        const char letter = items.empty() || items[0].empty() ? 0 : items[0][0];
        if (letter == 0 || letter == 'F') {
            SetLastErrorCode(11);
            return false;
        }
        return letter == 'P';
    } catch (const std::exception&) {
        return false;
    }
}

bool TSorvik::GetLastFiscalRecordInfo(int32_t& Number, double& Total, double& A, double& B, double& C, double& D,
                                      double& tmpDate) {
    SetPrinterFormats();
    Total = 0;
    if (!send(64)) return false;
    const TStringList items = answer_items();
    // Item 0 is a letter followed by the record number: "P0012" gives 12. With the letter alone,
    // Number keeps the caller's value.
    if (!items.empty() && items[0].size() > 1) Number = read_integer(items[0].substr(1));
    double* groups[] = {&A, &B, &C, &D};
    for (size_t i = 0; i < std::size(groups); ++i) take_item(items, i + 1, *groups[i], read_scaled);
    // The date is item 6 here, but item 9 in GET_LFR_Info_8, where eight groups fill items 1 to 8.
    take_item(items, 6, tmpDate, read_ddmmyy);
    return true;
}

bool TSorvik::GET_LFR_Info_8(int32_t& Number, double& Total, double& A, double& B, double& C, double& D, double& E,
                             double& F, double& G, double& H, double& tmpDate) {
    SetPrinterFormats();
    Total = 0;
    if (!send(64)) return false;
    const TStringList items = answer_items();
    if (!items.empty() && items[0].size() > 1) Number = read_integer(items[0].substr(1));
    double* groups[] = {&A, &B, &C, &D, &E, &F, &G, &H};
    for (size_t i = 0; i < std::size(groups); ++i) take_item(items, i + 1, *groups[i], read_scaled);
    take_item(items, 9, tmpDate, read_ddmmyy);
    return true;
}

std::string TSorvik::GetLastFiscalRecordInfoEx() {
    SetPrinterFormats();
    // The caller gets either the answer text or the last error message, with no flag that tells
    // the two apart.
    return send(64) ? GetFAnswer2String() : FLastErrorMessage;
}

bool TSorvik::PrintMemoryRecords(int32_t StartRec, int32_t EndRec) {
    SetPrinterFormats();
    const std::string data = IntToZeroPaddedStr(StartRec, 4) + "," + IntToZeroPaddedStr(EndRec, 4);
    // Padding lengthens short numbers but does not cut long ones: 12345 and 1 give "12345,0001",
    // ten characters, which is refused.
    if (data.size() > kRecordsWidth)
        return refuse("The records " + data + " do not fit their field of " + std::to_string(kRecordsWidth) +
                      " characters.");
    return send(73, data);
}

bool TSorvik::ShortRepMemByRec(int32_t StartRec, int32_t EndRec) {
    SetPrinterFormats();
    return send(95, IntToZeroPaddedStr(StartRec, 4) + "," + IntToZeroPaddedStr(EndRec, 4));
}

bool TSorvik::PrintFiscalMemoryByDates(const std::u16string& FromDate, const std::u16string& ToDate) {
    SetPrinterFormats();
    return send(94, period(read_dotted_date(to_code_page(FromDate, kCodePage)),
                           read_dotted_date(to_code_page(ToDate, kCodePage))));
}

bool TSorvik::PrintFiscMemByDatesShort(const std::u16string& FromDate, const std::u16string& ToDate) {
    // GetSumsForPeriod sends the same command 79 and reads sums from its answer. Here only the
    // success of the send counts.
    return send(79, period(read_dotted_date(to_code_page(FromDate, kCodePage)),
                           read_dotted_date(to_code_page(ToDate, kCodePage))));
}

bool TSorvik::PRINT_FMBYDATES1(double StartDate, double EndDate, bool Detailed) {
    // Uses the same two commands as the methods above that take dates as text, but gets date
    // values and so needs no parsing.
    return send(Detailed ? 94 : 79, period(StartDate, EndDate));
}

bool TSorvik::ItemsReport() {
    SetPrinterFormats();
    // The variant holds the ready data for command 111. A null pointer marks a model that does not
    // serve this report, and it is refused before the command is sent.
    const char* data = variant().items_report;
    return data ? send(111, data) : refuse("Wrong printer model");
}

bool TSorvik::ItemsReport_Daily() {
    SetPrinterFormats();
    const char* data = variant().items_report_daily;
    return data ? send(111, data) : refuse("Wrong printer model");
}

bool TSorvik::PrintOperatorInfo() {
    SetPrinterFormats();
    return send(105);
}

}  // namespace korvel::legacy
