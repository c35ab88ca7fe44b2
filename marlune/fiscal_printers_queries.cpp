// What the application reads from the printer: date, VAT entries, data items, totalizers, and
// the raw command of DirectIO.
#include <array>

#include "marlune/adapters/number_text.h"
#include "marlune/fiscal_printers.h"
#include "platform/opos/result_codes.h"

namespace korvel::marlune {

using namespace opos::result_codes;

namespace {

constexpr std::u16string_view kRefused = u"[Error]";
constexpr int32_t kDateUnits = 19;
constexpr size_t kDirectIOUnits = 200;  // terminator included

constexpr int32_t FPTR_GD_CURRENT_TOTAL = 1;
constexpr int32_t FPTR_GD_DAILY_TOTAL = 2;
constexpr int32_t FPTR_GD_Z_REPORT = 7;
constexpr int32_t FPTR_GD_GRAND_TOTAL = 8;
constexpr int32_t FPTR_GD_PRINTER_ID = 9;
constexpr int32_t FPTR_GD_FIRMWARE = 10;
constexpr int32_t FPTR_GD_RECEIPT_NUMBER = 20;
constexpr int32_t FPTR_GD_TENDER = 26;
constexpr int32_t FPTR_GD_LINECOUNT = 27;
constexpr int32_t FPTR_GD_DESCRIPTION_LENGTH = 28;

// The payment texts of the day by GetData 26's OptArgs, as positions among the ten texts of
// the adapter's additional day information.
struct TenderText {
    int32_t optArgs;
    int position;
};
constexpr TenderText kTenders[] = {{1, 0}, {24, 1}, {23, 2}, {2, 3}, {25, 4}, {26, 5}, {27, 6}, {28, 7}};
constexpr int kReceiptNumberPosition = 9;

// Fixed answers of GetData 27 (line counts) and 28 (description lengths) by OptArgs.
struct FixedAnswer {
    int32_t dataItem;
    int32_t optArgs;
    std::u16string_view text;
};
constexpr FixedAnswer kFixedAnswers[] = {
    {FPTR_GD_LINECOUNT, 1, u"2"},  {FPTR_GD_LINECOUNT, 2, u"2"},  {FPTR_GD_LINECOUNT, 9, u"2"},
    {FPTR_GD_LINECOUNT, 10, u"2"}, {FPTR_GD_LINECOUNT, 11, u"2"}, {FPTR_GD_LINECOUNT, 12, u"2"},
    {FPTR_GD_LINECOUNT, 3, u"1"},  {FPTR_GD_LINECOUNT, 4, u"1"},  {FPTR_GD_LINECOUNT, 5, u"1"},
    {FPTR_GD_LINECOUNT, 6, u"1"},  {FPTR_GD_LINECOUNT, 14, u"1"}, {FPTR_GD_LINECOUNT, 13, u"0"},
    {FPTR_GD_LINECOUNT, 15, u"3"}, {FPTR_GD_DESCRIPTION_LENGTH, 1, u"85"},
    {FPTR_GD_DESCRIPTION_LENGTH, 12, u"85"},
};
constexpr int32_t kZeroLengthFirst = 2;  // GetData 28 with OptArgs 2 to 11 answers "0"
constexpr int32_t kZeroLengthLast = 11;

// The ten texts of the adapter's additional day information with one of them asked for.
int32_t additional_day_text(FiscalPrintersWrapper& adapter, int position, std::u16string& text) {
    std::array<std::u16string*, 10> texts{};
    texts[position] = &text;
    return adapter.getAdditionalDayInfo(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                                        texts[7], texts[8], texts[9]);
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
    const auto refuse = [&] {
        Data = kRefused;
        return illegal();
    };
    std::u16string text;
    int32_t r = 0;
    switch (DataItem) {
    case FPTR_GD_CURRENT_TOTAL:
        r = adapter->getCurRecTotal(text);
        break;
    case FPTR_GD_DAILY_TOTAL:
        r = adapter->getDayTotal(text);
        break;
    case FPTR_GD_Z_REPORT: {
        int32_t lastZReport = 0;
        r = adapter->getLastZrepDate(&lastZReport, nullptr);
        if (r == 0) text = decimal_text(int64_t{lastZReport} + 1);
        break;
    }
    case FPTR_GD_GRAND_TOTAL:
        r = adapter->getGrandTotal(text);
        break;
    case FPTR_GD_PRINTER_ID:
        r = adapter->getDiagnosticInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &text, nullptr);
        break;
    case FPTR_GD_FIRMWARE:
        r = adapter->getDiagnosticInfo(nullptr, &text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        break;
    case FPTR_GD_RECEIPT_NUMBER:
        r = additional_day_text(*adapter, kReceiptNumberPosition, text);
        break;
    case FPTR_GD_TENDER: {
        const TenderText* tender = nullptr;
        for (const TenderText& t : kTenders)
            if (t.optArgs == OptArgs) tender = &t;
        if (!tender) return refuse();
        r = additional_day_text(*adapter, tender->position, text);
        break;
    }
    case FPTR_GD_LINECOUNT:
    case FPTR_GD_DESCRIPTION_LENGTH: {
        const FixedAnswer* fixed = nullptr;
        for (const FixedAnswer& a : kFixedAnswers)
            if (a.dataItem == DataItem && a.optArgs == OptArgs) fixed = &a;
        if (fixed)
            text = fixed->text;
        else if (DataItem == FPTR_GD_DESCRIPTION_LENGTH && OptArgs >= kZeroLengthFirst && OptArgs <= kZeroLengthLast)
            text = u"0";
        else
            return refuse();
        break;
    }
    default:
        return refuse();
    }
    if (r != 0) {
        Data = kRefused;
        return setResult(OPOS_E_EXTENDED, 0, r);
    }
    Data = std::move(text);
    return setResult(OPOS_SUCCESS, 0, 0);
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
    if (const int32_t r = adapter->customCMD(Command, buffer, static_cast<int32_t>(kDirectIOUnits))) {
        pString = kRefused;
        return setResult(OPOS_E_EXTENDED, 0, r);
    }
    pString = std::move(buffer);
    refreshStatus(OPOS_SUCCESS, 0);
    return OPOS_SUCCESS;
}

}  // namespace korvel::marlune
