// TFP_KENYA: reads of totals, taxes, counters, the receipt in progress, diagnostics and status.
#include <stdexcept>

#include "legacy/amount_text.h"
#include "legacy/answer_items.h"
#include "legacy/date_time.h"
#include "legacy/legacy_log.h"
#include "legacy/printer_text.h"
#include "legacy/uFP_Kenya.h"

namespace korvel::legacy {

namespace {

// Both receipt bits are tested in the third status byte, S2 of GetStatus.
constexpr uint8_t kFiscalReceiptBit = 0x08;
constexpr uint8_t kNonFiscalReceiptBit = 0x20;

// Reads an amount sent in hundredths without a point: "12345" gives 123.45.
double per_hundred(const std::string& item) { return read_plain(item) / 100; }
// An item of exactly "DT" stands for a rate of 0 and must not reach the number reader.
double read_rate(const std::string& item) { return item == "DT" ? 0 : read_plain(item); }

}  // namespace

// The five sums are items 0 to 4 of the answer. They go through read_pointed and are not divided
// by 100 here, unlike the sums read with per_hundred.
bool TFP_KENYA::DailyTaxes(double& A, double& b, double& C, double& D, double& E) {
    if (!send_bytes(65, {})) return false;
    const TStringList items = answer_items();
    double* sums[] = {&A, &b, &C, &D, &E};
    for (size_t i = 0; i < std::size(sums); ++i) take_item(items, i, *sums[i], read_pointed);
    return true;
}

// The answer's order is fixed: four sums at items 0 to 3, then the closure at 4 and the receipt at
// 5. A change in the sums array would shift the meaning of the items.
bool TFP_KENYA::GetExtraDailyInfo(double& Cash, double& Credit, double& Debit, double& Cheque, int32_t& Closure,
                                  int32_t& Receipt) {
    if (!send_bytes(110, {})) return false;
    const TStringList items = answer_items();
    double* sums[] = {&Cash, &Credit, &Debit, &Cheque};
    for (size_t i = 0; i < std::size(sums); ++i) take_item(items, i, *sums[i], read_pointed);
    take_item(items, 4, Closure, read_integer);
    take_item(items, 5, Receipt, read_integer);
    return true;
}

// Shared by both rate reads, which differ in their gates and in the dates they send. The rates
// argument must hold four valid pointers, in the order A to D; the date comes from item 4.
bool TFP_KENYA::taxes_rates(const std::u16string& data, double* const* rates, double& date) {
    if (!send(50, data)) return false;
    // Checked before anything is stored, so an answer that starts with "F" leaves the rates and
    // the date as they were.
    if (GetFAnswer2String()[0] == 'F') return false;
    const TStringList items = answer_items();
    // The first item has one character in front of its rate, which is dropped: "P16.00" is read as
    // "16.00". Items 1 to 3 are read whole.
    if (!items.empty() && !items[0].empty()) *rates[0] = read_rate(items[0].substr(1));
    for (size_t i = 1; i < 4; ++i) take_item(items, i, *rates[i], read_rate);
    take_item(items, 4, date, read_ddmmyy);
    return true;
}

// tmpDATE works both ways: it is the date asked about, and it is overwritten with the date from
// the answer. Its text is therefore made before the exchange.
bool TFP_KENYA::GetTaxesRates(double& A, double& b, double& C, double& D, double& tmpDATE) {
    if (!type_gate(false) || !model_gate(kenya_models({2}))) return false;
    double* rates[] = {&A, &b, &C, &D};
    const std::string date = ddmmyy(tmpDATE);
    return taxes_rates(std::u16string(date.begin(), date.end()), rates, tmpDATE);
}

bool TFP_KENYA::GetTaxesRatesEx(double FromDate, double ToDate, double& A, double& b, double& C, double& D,
                                double& tmpDATE) {
    if (!type_gate(false) || !model_gate(kReportModels)) return false;
    double* rates[] = {&A, &b, &C, &D};
    // Two six-digit dates with a comma between: 1 to 31 January 2024 is sent as "010124,310124".
    // tmpDATE is only an output here.
    const std::string period = ddmmyy(FromDate) + "," + ddmmyy(ToDate);
    return taxes_rates(std::u16string(period.begin(), period.end()), rates, tmpDATE);
}

bool TFP_KENYA::GET_TAXES(double& TaxA, double& TaxB, double& TaxC, double& TaxD) {
    if (!type_gate(false) || !send_bytes(97, {})) return false;
    const TStringList items = answer_items();
    double* rates[] = {&TaxA, &TaxB, &TaxC, &TaxD};
    // The rates are taken as plain numbers, with no division by 100 and without the "DT" case that
    // taxes_rates knows.
    for (size_t i = 0; i < std::size(rates); ++i) take_item(items, i, *rates[i], read_plain);
    return true;
}

// Reads a flag and five sums. The sums are zeroed before the command, so they are 0 after a failed
// send, while CanVd then keeps the caller's value.
bool TFP_KENYA::GET_CRINFO(bool& CanVd, double& TaxA, double& TaxB, double& TaxC, double& TaxD, double& TaxE) {
    if (!type_gate(false)) return false;
    double* sums[] = {&TaxA, &TaxB, &TaxC, &TaxD, &TaxE};
    for (double* s : sums) *s = 0;
    if (!send_bytes(103, {})) return false;
    const TStringList items = answer_items();
    // Only "1" means yes. A missing or empty item leaves CanVd alone at this point.
    if (!items.empty() && !items[0].empty()) CanVd = items[0] == "1";
    bool any = false;
    for (size_t i = 0; i < std::size(sums); ++i) {
        // Item 0 is the flag, so sum i sits at item i + 1.
        take_item(items, i + 1, *sums[i], per_hundred);
        any = any || *sums[i] != 0;
    }
    // With all five sums at zero CanVd ends as false, whatever the flag in the answer said.
    if (!any) CanVd = false;
    return true;
}

// The record is the receipt count at item 0, four "count;sum" pairs at items 1 to 4 and the name
// at item 5. A field "3;45.50" gives a number of 3 and a sum of 45.50.
bool TFP_KENYA::GET_OPERATORINFO(uint8_t Operator, int32_t& Receipts, int32_t& SalesNumber, double& SalesSum,
                                 int32_t& DiscountNumber, double& DiscountSum, int32_t& SurchargeNumber,
                                 double& SurchargeSum, int32_t& VoidNumber, double& VoidSum, std::u16string& OpName) {
    if (!send_bytes(112, std::to_string(Operator))) return false;
    const TStringList items = answer_items();
    // The operator's record is not repeated in the error text: it is one of the secret answers.
    try {
        take_item(items, 0, Receipts, read_integer);
        const std::pair<int32_t*, double*> counts[] = {{&SalesNumber, &SalesSum},
                                                       {&DiscountNumber, &DiscountSum},
                                                       {&SurchargeNumber, &SurchargeSum},
                                                       {&VoidNumber, &VoidSum}};
        for (size_t i = 0; i < std::size(counts); ++i) {
            // A missing or empty pair is skipped, and both of its outputs keep the caller's
            // values.
            if (i + 1 >= items.size() || items[i + 1].empty()) continue;
            const std::string& item = items[i + 1];
            const size_t semicolon = item.find(';');
            // Thrown only to reach the handler below, which replaces this text and any
            // std::invalid_argument from the readers with one fixed message. Pairs before the bad
            // one have already been stored.
            if (semicolon == std::string::npos) throw std::invalid_argument("no count and sum");
            *counts[i].first = read_integer(item.substr(0, semicolon));
            *counts[i].second = read_plain(item.substr(semicolon + 1));
        }
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("The answer of command 112 is not an operator record.");
    }
    if (items.size() > 5 && !items[5].empty()) OpName = from_code_page(items[5], kCodePage);
    return true;
}

// Combines two exchanges: the status bytes tell the kind of receipt, and command 76 tells whether
// one is open and gives its figures. If GetStatus refuses, through its model gate for instance,
// command 76 is not sent.
bool TFP_KENYA::GET_TRANSACTIONSTATUS(bool CurrentState, bool& OpenReceipt, uint8_t& ReceiptType, int32_t& SellCount,
                                      double& Amount, double& Tender) {
    if (!type_gate(false)) return false;
    uint8_t s[6] = {};
    // The bytes are copied into a local array first, so the later command cannot change what the
    // receipt bits are read from.
    if (!GetStatus(false, s[0], s[1], s[2], s[3], s[4], s[5])) return false;
    if (!send_bytes(76, CurrentState ? "T" : "")) return false;
    const TStringList items = answer_items();
    if (!items.empty() && !items[0].empty()) {
        OpenReceipt = read_integer(items[0]) != 0;
        // The type is 0 for a closed receipt, and also for an open one with neither bit set. The
        // non-fiscal bit is tested last and wins: 0x28 has both bits and gives 2.
        ReceiptType = 0;
        if (OpenReceipt) {
            if (s[2] & kFiscalReceiptBit) ReceiptType = 1;
            if (s[2] & kNonFiscalReceiptBit) ReceiptType = 2;
        }
    }
    take_item(items, 1, SellCount, read_integer);
    take_item(items, 2, Amount, per_hundred);
    take_item(items, 3, Tender, per_hundred);
    return true;
}

bool TFP_KENYA::LAST_FCLOSURE(int32_t& Rec, double& TotalA, double& TotalB, double& TotalC, double& TotalD,
                              double& TotalE, std::u16string& DateStr) {
    if (!type_gate(false) || !model_gate(kReportModels) || !send_bytes(64, {})) return false;
    const TStringList items = answer_items();
    // Model 2 sends the bare record number; on the other models one leading character is dropped
    // before the number is read.
    if (!items.empty() && !items[0].empty())
        Rec = read_integer(PrinterInfo.PrnModel == 2 ? items[0] : items[0].substr(1));
    double* sums[] = {&TotalA, &TotalB, &TotalC, &TotalD, &TotalE};
    for (size_t i = 0; i < std::size(sums); ++i) take_item(items, i + 1, *sums[i], per_hundred);
    // The date may stand at item 6 or item 7. Both are tried in turn, so if both are filled the
    // later one is kept.
    for (size_t i : {6u, 7u})
        if (i < items.size() && !items[i].empty()) DateStr = from_code_page(items[i], kCodePage);
    return true;
}

// Exceptions are logged and do not reach the caller. One thrown by the send leaves the result
// false; one thrown while the answer is taken apart leaves it true, with the outputs filled only
// up to that point. The unnamed last argument is not written.
bool TFP_KENYA::GetDiagnosticInfo(bool CalcCRC, std::u16string& fwrev, std::u16string& CRC, std::u16string& fwDate,
                                  std::u16string& fwTime, std::u16string& SerialNum, std::u16string& FMNum,
                                  std::u16string& Switches, int32_t&) {
    if (!type_gate(false)) return false;
    bool result = false;
    try {
        result = send_bytes(90, CalcCRC ? "1" : "0");
        if (result) {
            const TStringList items = answer_items();
            auto text = [&](size_t i, std::u16string& out) {
                // A missing or empty item leaves its output as the caller passed it.
                if (i < items.size() && !items[i].empty()) out = from_code_page(items[i], kCodePage);
            };
            if (items.size() > 1 && !items[1].empty()) {
                TStringList words;
                // Item 1 packs the firmware revision, date and time into one field, split here
                // into words in that order. Words beyond the third are ignored, and outputs
                // without a word keep their values.
                GetWordsFromRowZuno(1, items, words);
                std::u16string* parts[] = {&fwrev, &fwDate, &fwTime};
                for (size_t w = 0; w < std::size(parts) && w < words.size(); ++w)
                    *parts[w] = from_code_page(words[w], kCodePage);
            }
            text(2, CRC);
            text(3, Switches);
            text(4, FMNum);
            text(5, SerialNum);
        }
    } catch (const std::exception& e) {
        WriteLegacyLogLine(std::string("Exception in \"GetDiagnosticInfo\" metod :") + e.what());
    }
    return result;
}

// Cuts the answer by position: two digits every three characters, whatever the separators are. In
// "25-12-24 14:30:05" the hour is part 3, which starts at 9 and gives 14.
bool TFP_KENYA::READ_DATETIME(uint8_t& DAY, uint8_t& MONTH, uint8_t& YEAR, uint8_t& HOUR, uint8_t& MINUTE,
                              uint8_t& SECOND) {
    if (!type_gate(false) || !send_bytes(62, {})) return false;
    const std::string a = GetFAnswer2String();
    uint8_t* parts[] = {&DAY, &MONTH, &YEAR, &HOUR, &MINUTE, &SECOND};
    for (size_t i = 0; i < std::size(parts); ++i) {
        // The start is compared with the length because substr throws when it begins past the end.
        // For a short answer the reader gets an empty string instead.
        const size_t at = 3 * i;
        *parts[i] = static_cast<uint8_t>(read_integer(at < a.size() ? a.substr(at, 2) : std::string()));
    }
    return true;
}

bool TFP_KENYA::GET_LAST_FMRD(std::u16string& RespDate) {
    RespDate.clear();
    if (!send_bytes(86, {})) return false;
    RespDate = answer_text();
    return true;
}

// Only the first item is taken; the second argument has no name and is not written.
bool TFP_KENYA::GetFreeFiscalRecords(int32_t& Logical, int32_t&) {
    if (!type_gate(false) || !send_bytes(68, {})) return false;
    take_item(answer_items(), 0, Logical, read_integer);
    return true;
}

// The outputs are written only after both gates and the send have passed, so a false result leaves
// them untouched.
bool TFP_KENYA::GetStatus(bool WaitForPrinter, uint8_t& S0, uint8_t& S1, uint8_t& S2, uint8_t& S3, uint8_t& S4,
                          uint8_t& S5) {
    if (!type_gate(false) || !model_gate(kReportModels)) return false;
    if (!send_bytes(74, WaitForPrinter ? "W" : "X")) return false;
    // Model 2 answers the waiting form with its status as the first six data bytes.
    const bool in_data = PrinterInfo.PrnModel == 2 && WaitForPrinter;
    // The FS members are copied after the send, not before it, so that the values belong to this
    // exchange.
    const uint8_t frame[] = {FS0, FS1, FS2, FS3, FS4, FS5};
    uint8_t* out[] = {&S0, &S1, &S2, &S3, &S4, &S5};
    for (size_t i = 0; i < 6; ++i) *out[i] = in_data ? FAnswer[i] : frame[i];
    return true;
}

bool TFP_KENYA::GetTaxNumber(std::u16string& VATNt, std::u16string& PIN) {
    if (!type_gate(false) || !send_bytes(99, {})) return false;
    const std::string text = GetFAnswer2String();
    const size_t comma = text.find(',');
    // Without a comma the answer cannot be divided, so both texts are cleared. A failed gate or
    // send returns earlier and leaves them as they were.
    if (comma == std::string::npos) {
        VATNt.clear();
        PIN.clear();
        return false;
    }
    VATNt = from_code_page(text.substr(0, comma), kCodePage);
    // The split is at the first comma, so any further commas stay in PIN.
    PIN = from_code_page(text.substr(comma + 1), kCodePage);
    return true;
}

}  // namespace korvel::legacy
