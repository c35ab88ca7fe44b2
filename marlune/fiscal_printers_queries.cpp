// What the application reads from the printer: date, VAT entries, data items, totalizers, and
// the raw command of DirectIO.
#include <array>
#include <span>

#include "marlune/adapters/number_text.h"
#include "marlune/adapters/service_log.h"
#include "marlune/fiscal_printers.h"
#include "opos/get_data_rows.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune {

using namespace opos::result_codes;

namespace {

constexpr std::u16string_view kRefused = u"[Error]";
constexpr int32_t kDateUnits = 19;
constexpr size_t kDirectIOUnits = 200;  // terminator included

// The ten texts of the adapter's additional day information with one of them asked for.
int32_t additional_day_text(FiscalPrintersWrapper& adapter, int position, std::u16string& text) {
    std::array<std::u16string*, 10> texts{};
    texts[position] = &text;
    return adapter.getAdditionalDayInfo(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                                        texts[7], texts[8], texts[9]);
}

// The answer of a GetData row from the printer (or the row's own text), into `text`.
int32_t read_data(FiscalPrintersWrapper& adapter, const opos::DataRow& row, std::u16string& text) {
    using S = opos::DataSource;
    constexpr int kReceiptNumberPosition = 9;
    switch (row.source) {
    case S::Fixed: text = row.text; return 0;
    case S::CurrentTotal: return adapter.getCurRecTotal(text);
    case S::DayTotal: return adapter.getDayTotal(text);
    case S::NextZReport: {
        int32_t lastZReport = 0;
        const int32_t r = adapter.getLastZrepDate(&lastZReport, nullptr);
        if (r == 0) text = decimal_text(int64_t{lastZReport} + 1);
        return r;
    }
    case S::GrandTotal: return adapter.getGrandTotal(text);
    case S::SerialNumber:
        return adapter.getDiagnosticInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &text, nullptr);
    case S::Firmware:
        return adapter.getDiagnosticInfo(nullptr, &text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    case S::ReceiptCount: return additional_day_text(adapter, kReceiptNumberPosition, text);
    // The payment forms in the order of the day information: cash, credit, debit, cheque, 1 to 4.
    case S::Cash: return additional_day_text(adapter, 0, text);
    case S::Credit: return additional_day_text(adapter, 1, text);
    case S::Debit: return additional_day_text(adapter, 2, text);
    case S::Cheque: return additional_day_text(adapter, 3, text);
    case S::Pay1: return additional_day_text(adapter, 4, text);
    case S::Pay2: return additional_day_text(adapter, 5, text);
    case S::Pay3: return additional_day_text(adapter, 6, text);
    case S::Pay4: return additional_day_text(adapter, 7, text);
    }
    return -1;
}

using Totalizer = int32_t (FiscalPrintersWrapper::*)(int32_t, std::u16string&);

// By TotalizerType 2 (day), 3 (receipt), 4 (grand): the gross and the net operation.
const Totalizer* totalizer(int32_t totalizerType, int32_t optArgs) {
    static constexpr Totalizer kTotalizers[3][2] = {
        {&FiscalPrintersWrapper::getTotalizerGrossDay, &FiscalPrintersWrapper::getTotalizerNetDay},
        {&FiscalPrintersWrapper::getTotalizerGrossReceipt, &FiscalPrintersWrapper::getTotalizerNetReceipt},
        {&FiscalPrintersWrapper::getTotalizerGrossGrand, &FiscalPrintersWrapper::getTotalizerNetGrand},
    };
    if (totalizerType < 2 || totalizerType > 4) return nullptr;
    return &kTotalizers[totalizerType - 2][optArgs - 1];
}

}  // namespace

int32_t CFiscalPrinters::GetDate(std::u16string& Date) {
    if (auto refused = enter()) return *refused;
    std::u16string text;
    const int32_t r = adapter->getDateAndTime(text, kDateUnits);
    if (r == 0) Date = std::move(text);
    return finish(r);
}

int32_t CFiscalPrinters::GetVatEntry(int32_t VatID, int32_t OptArgs, int32_t& VatRate) {
    if (auto refused = enter()) return *refused;
    if (VatID < 1 || VatID > kTaxGroups) return illegal();
    VatRate = vatRates[VatID - 1];
    return setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::GetData(int32_t DataItem, int32_t OptArgs, std::u16string& Data) {
    if (auto refused = enter()) {
        Data = kRefused;
        return *refused;
    }
    const std::span<const opos::DataRow> rows = model_->family.get_data;
    const opos::DataRow* row = opos::find_data_row(rows, DataItem, OptArgs);
    if (!row) {
        Data = kRefused;
        return refuse(opos::data_refusal(rows, deviceNameText(), DataItem, OptArgs));
    }
    std::u16string text;
    if (const int32_t r = read_data(*adapter, *row, text)) {
        Data = kRefused;
        const int32_t answer = setResult(OPOS_E_EXTENDED, 0, r);
        if (row->source == opos::DataSource::GrandTotal && answer == OPOS_E_EXTENDED) explainGrandTotal(r);
        return answer;
    }
    Data = std::move(text);
    return setResult(OPOS_SUCCESS, 0, 0);
}

// The grand total sums the closures in the fiscal memory: before the first Z report there are
// none, which the printer answers as a failure, and it has no last closure to read either: it
// names none (0), or refuses the read ("F").
void CFiscalPrinters::explainGrandTotal(int32_t adapterResult) {
    int32_t lastZReport = -1;
    const int32_t lastRead = adapter->getLastZrepDate(&lastZReport, nullptr);
    const bool none = (lastRead == 0 && lastZReport == 0) || lastRead == kAdapterRefused;
    const std::string why =
        none ? "GetData: the grand total (8) sums the Z reports in the fiscal memory, and this printer has none "
               "yet; it is there after the first PrintZReport"
             : "GetData: the printer did not give the grand total (8) of its Z reports (adapter result " +
                   std::to_string(adapterResult) + ")";
    log_line(deviceNameText() + ": " + why);
    ErrorString = rtl::utf8_to_utf16(why);
}

int32_t CFiscalPrinters::GetTotalizer(int32_t VatID, int32_t OptArgs, std::u16string& Data) {
    if (auto refused = enter()) {
        Data = kRefused;
        return *refused;
    }
    if (OptArgs != 1 && OptArgs != 2) {
        // 3 to 17 name the published totalizers (discounts, surcharges ...) this printer does not keep.
        if (OptArgs >= 3 && OptArgs <= 17) Data = kRefused;
        return illegal();
    }
    const Totalizer* read = totalizer(TotalizerType, OptArgs);
    if (!read) {
        Data = kRefused;
        return illegal();
    }
    std::u16string text;
    if (const int32_t r = (adapter.get()->**read)(VatID, text)) {
        Data = kRefused;
        return setResult(OPOS_E_EXTENDED, 0, r);
    }
    Data = std::move(text);
    return setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::DirectIO(int32_t Command, int32_t& pData, std::u16string& pString) {
    int32_t rc = 0;
    if (!checkOpenClaimedEnabled(&rc)) return rc;
    if (pString.size() >= kDirectIOUnits) return illegal();
    std::u16string buffer = pString;
    const int32_t r = adapter->customCMD(Command, buffer, static_cast<int32_t>(kDirectIOUnits));
    lost_.forget();  // a raw command may have booked what the kept receipt does not show
    if (r != 0) {
        pString = kRefused;
        return setResult(OPOS_E_EXTENDED, 0, r);
    }
    pString = std::move(buffer);
    refreshStatus(OPOS_SUCCESS, 0);
    return OPOS_SUCCESS;
}

}  // namespace korvel::marlune
