// The data queries: GetDate, GetData, GetTotalizer and GetVatEntry.
#include <functional>

#include "kestova/uKestova.h"
#include "platform/opos/result_codes.h"

namespace korvel::kestova {

namespace {

using namespace opos::result_codes;

constexpr char16_t kRefusedText[] = u"Error";
constexpr int32_t kDateEndOfDay = 2;
constexpr int32_t kDateRealTimeClock = 4;
constexpr int32_t kClockTextLength = 19;

constexpr int32_t kGross = 1;
constexpr int32_t kNet = 2;
constexpr int32_t kTotalizerDay = 2;
constexpr int32_t kTotalizerReceipt = 3;
constexpr int32_t kTotalizerGrand = 4;

// An answer of GetData: a fixed text, an adapter query, or 106.
struct DataAnswer {
    std::optional<std::u16string> text;                          // fixed
    std::function<int32_t(TOmbrel_KEN&, std::u16string&)> query;  // from the printer
};

DataAnswer fixed(const char16_t* text) { return {text, {}}; }
DataAnswer from(std::function<int32_t(TOmbrel_KEN&, std::u16string&)> query) { return {std::nullopt, std::move(query)}; }
DataAnswer none() { return {}; }

// One of the ten texts of the day's additional information.
DataAnswer day_info(size_t which) {
    return from([which](TOmbrel_KEN& fp, std::u16string& out) {
        std::u16string t[10];
        const int32_t result = fp.getAdditionalDayInfo(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
        out = t[which];
        return result;
    });
}

// One of the eight texts of the printer's identity.
DataAnswer diagnostic(size_t which) {
    return from([which](TOmbrel_KEN& fp, std::u16string& out) {
        std::u16string t[8];
        const int32_t result = fp.getDiagnosticInfo(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
        out = t[which];
        return result;
    });
}

enum DayInfo : size_t { kCash, kCredit, kDebit, kCheque, kPay1, kPay2, kPay3, kPay4, kClosure, kReceipt };
enum Diagnostic : size_t { kName, kFwRev, kFwDate, kFwTime, kChk, kSW, kSer, kFMNum };

DataAnswer data_answer(int32_t DataItem, int32_t OptArgs) {
    switch (DataItem) {
    case 1: return from([](TOmbrel_KEN& fp, std::u16string& out) { return fp.getCurRecTotal(out); });
    case 2: return from([](TOmbrel_KEN& fp, std::u16string& out) { return fp.getDayTotal(out); });
    case 8: return from([](TOmbrel_KEN& fp, std::u16string& out) { return fp.getGrandTotal(out); });
    case 9: return diagnostic(kSer);
    case 10: return diagnostic(kFwRev);
    case 20: return day_info(kReceipt);
    case 26:  // tender by payment type
        switch (OptArgs) {
        case 1: return day_info(kCash);
        case 2: return day_info(kCheque);
        case 23: return day_info(kDebit);
        case 24: return day_info(kCredit);
        case 25: return day_info(kPay1);
        case 26: return day_info(kPay2);
        case 27: return day_info(kPay3);
        case 28: return day_info(kPay4);
        default: return none();
        }
    case 27:  // line count by line kind
        if (OptArgs == 1 || OptArgs == 2 || (OptArgs >= 9 && OptArgs <= 12)) return fixed(u"2");
        if ((OptArgs >= 3 && OptArgs <= 6) || OptArgs == 14) return fixed(u"1");
        if (OptArgs == 13) return fixed(u"0");
        if (OptArgs == 15) return fixed(u"3");
        return none();
    case 28:  // description length by line kind
        if (OptArgs == 1 || OptArgs == 12) return fixed(u"85");
        if (OptArgs >= 2 && OptArgs <= 11) return fixed(u"0");
        return none();
    default:
        return none();
    }
}

}  // namespace

int32_t TKENOmbrelSO::GetDate(std::u16string& Date) {
    Date.clear();
    if (auto refusal = Enter()) return *refusal;
    int32_t result = 0;
    if (lDateType == kDateEndOfDay) {
        int32_t number = 0;
        result = FP->getLastZrepDate(number, Date);
    } else if (lDateType == kDateRealTimeClock) {
        result = FP->getDateAndTime(Date, kClockTextLength);
    } else {
        return Refuse(OPOS_E_ILLEGAL);
    }
    return Finish(result);
}

int32_t TKENOmbrelSO::GetData(int32_t DataItem, int32_t OptArgs, std::u16string& Data) {
    Data.clear();
    if (auto refusal = Enter()) {
        Data = kRefusedText;
        return *refusal;
    }
    const DataAnswer a = data_answer(DataItem, OptArgs);
    if (a.text) {
        Data = *a.text;
        return SetResultCodes(OPOS_SUCCESS, 0, 0);
    }
    if (!a.query) {
        Data = kRefusedText;
        return Refuse(OPOS_E_ILLEGAL);
    }
    std::u16string out;
    const int32_t result = a.query(*FP, out);
    Data = result == 0 ? out : kRefusedText;
    return Finish(result);
}

int32_t TKENOmbrelSO::GetTotalizer(int32_t VatID, int32_t OptArgs, std::u16string& Data) {
    Data.clear();
    if (auto refusal = Enter()) {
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
    std::function<int32_t(TOmbrel_KEN&, int32_t, std::u16string&)> query;
    if (OptArgs == kGross && lTotalizerType == kTotalizerDay) query = by_ref(&TOmbrel_KEN::getTotalizerGrossDay);
    if (OptArgs == kGross && lTotalizerType == kTotalizerReceipt) query = by_ref(&TOmbrel_KEN::getTotalizerGrossReceipt);
    if (OptArgs == kGross && lTotalizerType == kTotalizerGrand) query = by_ref(&TOmbrel_KEN::getTotalizerGrossGrand);
    if (OptArgs == kNet && lTotalizerType == kTotalizerDay) query = by_value(&TOmbrel_KEN::getTotalizerNetDay);
    if (OptArgs == kNet && lTotalizerType == kTotalizerReceipt) query = by_ref(&TOmbrel_KEN::getTotalizerNetReceipt);
    if (OptArgs == kNet && lTotalizerType == kTotalizerGrand) query = by_value(&TOmbrel_KEN::getTotalizerNetGrand);
    if (!query) {
        Data = kRefusedText;
        return Refuse(OPOS_E_ILLEGAL);
    }
    std::u16string out;
    const int32_t result = query(*FP, VatID, out);
    Data = result == 0 ? out : kRefusedText;
    return Finish(result);
}

int32_t TKENOmbrelSO::GetVatEntry(int32_t VatID, int32_t, int32_t& VatRate) {
    if (auto refusal = Enter()) return *refusal;
    if (VatID < 1 || VatID > kTaxGroups) return Refuse(OPOS_E_ILLEGAL);
    VatRate = vatRates[VatID - 1];
    return SetResultCodes(OPOS_SUCCESS, 0, 0);
}

}  // namespace korvel::kestova
