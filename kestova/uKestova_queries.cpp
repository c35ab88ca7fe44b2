// The data queries: GetDate, GetData, GetTotalizer and GetVatEntry.
#include <functional>
#include <span>

#include "kestova/uKestova.h"
#include "opos/get_data_rows.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

using namespace opos::result_codes;

// GetData and GetTotalizer put this word in the data argument on every path that fails, beside the
// result code, so a caller that looks at the text alone doesn't take a failure for a value.
constexpr char16_t kRefusedText[] = u"Error";
constexpr int32_t kDateEndOfDay = 2;
constexpr int32_t kDateRealTimeClock = 4;
constexpr int32_t kClockTextLength = 19;

// The first two values are compared with the OptArgs argument of GetTotalizer, the three after
// them with the TotalizerType property.
constexpr int32_t kGross = 1;
constexpr int32_t kNet = 2;
constexpr int32_t kTotalizerDay = 2;
constexpr int32_t kTotalizerReceipt = 3;
constexpr int32_t kTotalizerGrand = 4;

// The enumerators are indexes into the array that day_info fills, so their order must follow the
// argument order of getAdditionalDayInfo: kCash is 0 and reads t[0], kReceipt is 9 and reads t[9].
// Moving one would return another text without an error.
enum DayInfo : size_t { kCash, kCredit, kDebit, kCheque, kPay1, kPay2, kPay3, kPay4, kClosure, kReceipt };
// The same rule holds here for the arguments of getDiagnosticInfo: kSer is 6 and so reads the
// seventh text, t[6].
enum Diagnostic : size_t { kName, kFwRev, kFwDate, kFwTime, kChk, kSW, kSer, kFMNum };

// One of the ten texts of the day's additional information.
int32_t day_info(TOmbrel_KEN& fp, size_t which, std::u16string& out) {
    std::u16string t[10];
    const int32_t result = fp.getAdditionalDayInfo(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
    // The copy is made whatever the result is, so a caller has to look at the result before it
    // uses `out`, as GetData does.
    out = t[which];
    return result;
}

// One of the eight texts of the printer's identity.
int32_t diagnostic(TOmbrel_KEN& fp, size_t which, std::u16string& out) {
    std::u16string t[8];
    const int32_t result = fp.getDiagnosticInfo(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
    out = t[which];
    return result;
}

// The answer of a GetData row from the printer, into `out`. The Kenya rows hold neither the next
// Z-report number nor the grand total, which this printer does not give.
int32_t read_data(TOmbrel_KEN& fp, opos::DataSource source, std::u16string& out) {
    using S = opos::DataSource;
    // With each source named and no default, a compiler that warns about switches can point at a
    // new DataSource that has no case yet. The last three sources leave the switch and get the
    // refusal below it.
    switch (source) {
    case S::CurrentTotal: return fp.getCurRecTotal(out);
    case S::DayTotal: return fp.getDayTotal(out);
    case S::SerialNumber: return diagnostic(fp, kSer, out);
    case S::Firmware: return diagnostic(fp, kFwRev, out);
    case S::ReceiptCount: return day_info(fp, kReceipt, out);
    case S::Cash: return day_info(fp, kCash, out);
    case S::Credit: return day_info(fp, kCredit, out);
    case S::Debit: return day_info(fp, kDebit, out);
    case S::Cheque: return day_info(fp, kCheque, out);
    case S::Pay1: return day_info(fp, kPay1, out);
    case S::Pay2: return day_info(fp, kPay2, out);
    case S::Pay3: return day_info(fp, kPay3, out);
    case S::Pay4: return day_info(fp, kPay4, out);
    case S::Fixed:
    case S::NextZReport:
    case S::GrandTotal: break;
    }
    return OPOS_E_ILLEGAL;
}

}  // namespace

int32_t TKENOmbrelSO::GetDate(std::u16string& Date) {
    // Clearing comes before the guard, so a refused call hands back an empty text and not what the
    // caller had in the variable.
    Date.clear();
    if (auto refusal = enter()) return *refusal;
    int32_t result = 0;
    if (DateType == kDateEndOfDay) {
        int32_t number = 0;
        // The printer gives the number of its last Z report together with the date. The number is
        // dropped, as this call has no argument to return it in.
        result = FP->getLastZrepDate(number, Date);
    } else if (DateType == kDateRealTimeClock) {
        result = FP->getDateAndTime(Date, kClockTextLength);
    } else {
        return Refuse(OPOS_E_ILLEGAL);
    }
    return finish(result);
}

int32_t TKENOmbrelSO::GetData(int32_t DataItem, int32_t OptArgs, std::u16string& Data) {
    Data.clear();
    if (auto refusal = enter()) {
        Data = kRefusedText;
        return *refusal;
    }
    const std::span<const opos::DataRow> rows = kenya_model().family.get_data;
    // A row has to match both DataItem and OptArgs. A null pointer means the Kenya table has no
    // such pair, and the refusal below is then worded from the same table.
    const opos::DataRow* row = opos::find_data_row(rows, DataItem, OptArgs);
    if (!row) {
        Data = kRefusedText;
        return refuse(opos::data_refusal(rows, rtl::utf16_to_utf8(DeviceName), DataItem, OptArgs));
    }
    // A fixed row carries its own answer, so this branch sends no query and read_data does not
    // have to handle it.
    if (row->source == opos::DataSource::Fixed) {
        Data = row->text;
        return SetResultCodes(OPOS_SUCCESS, 0, 0);
    }
    // The query writes to a local text so that anything left in it by a failed exchange is
    // replaced by the refusal word and doesn't reach the caller.
    std::u16string out;
    const int32_t result = read_data(*FP, row->source, out);
    Data = result == 0 ? out : kRefusedText;
    return finish(result);
}

int32_t TKENOmbrelSO::GetTotalizer(int32_t VatID, int32_t OptArgs, std::u16string& Data) {
    Data.clear();
    if (auto refusal = enter()) {
        Data = kRefusedText;
        return *refusal;
    }
    using Query = int32_t (TOmbrel_KEN::*)(int32_t, std::u16string&);
    const auto by_value = [](int32_t (TOmbrel_KEN::*query)(int32_t, std::u16string)) {
        return [query](TOmbrel_KEN& fp, int32_t vat, std::u16string& out) { return (fp.*query)(vat, out); };
    };
    const auto by_ref = [](Query query) {
        return [query](TOmbrel_KEN& fp, int32_t vat, std::u16string& out) { return (fp.*query)(vat, out); };
    };
    // At most one of the six conditions below can hold, so their order doesn't matter. OptArgs 1
    // with TotalizerType 2, for example, picks getTotalizerGrossDay. If none holds, the function
    // stays empty, and that emptiness is the test for an unsupported pair.
    std::function<int32_t(TOmbrel_KEN&, int32_t, std::u16string&)> query;
    if (OptArgs == kGross && TotalizerType == kTotalizerDay) query = by_ref(&TOmbrel_KEN::getTotalizerGrossDay);
    if (OptArgs == kGross && TotalizerType == kTotalizerReceipt) query = by_ref(&TOmbrel_KEN::getTotalizerGrossReceipt);
    if (OptArgs == kGross && TotalizerType == kTotalizerGrand) query = by_ref(&TOmbrel_KEN::getTotalizerGrossGrand);
    if (OptArgs == kNet && TotalizerType == kTotalizerDay) query = by_value(&TOmbrel_KEN::getTotalizerNetDay);
    if (OptArgs == kNet && TotalizerType == kTotalizerReceipt) query = by_ref(&TOmbrel_KEN::getTotalizerNetReceipt);
    if (OptArgs == kNet && TotalizerType == kTotalizerGrand) query = by_value(&TOmbrel_KEN::getTotalizerNetGrand);
    if (!query) {
        Data = kRefusedText;
        return Refuse(OPOS_E_ILLEGAL);
    }
    std::u16string out;
    const int32_t result = query(*FP, VatID, out);
    Data = result == 0 ? out : kRefusedText;
    return finish(result);
}

int32_t TKENOmbrelSO::GetVatEntry(int32_t VatID, int32_t, int32_t& VatRate) {
    if (auto refusal = enter()) return *refusal;
    // VatID counts from 1 and the array from 0: VatID 1 reads vatRates[0], and VatID kTaxGroups
    // reads the last group. A VatID outside the range is refused before the array is touched, and
    // VatRate then keeps the caller's value.
    if (VatID < 1 || VatID > kTaxGroups) return Refuse(OPOS_E_ILLEGAL);
    VatRate = vatRates[VatID - 1];
    return SetResultCodes(OPOS_SUCCESS, 0, 0);
}

}  // namespace korvel::kestova
