// Fiscal and non-fiscal receipts: opening, sales, adjustments, totals and closing.
#include <algorithm>
#include <limits>

#include "marlune/capabilities.h"
#include "marlune/fiscal_printers.h"
#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"

namespace korvel::marlune {

using namespace opos::result_codes;
using namespace opos::property_indexes;

namespace {

constexpr size_t kRecMessageUnits = 1000;  // terminator included

// An amount of 128-bit arithmetic as an OPOS currency value, when it is one.
std::optional<int64_t> currency(__int128 amount) {
    if (amount < std::numeric_limits<int64_t>::min() || amount > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    return static_cast<int64_t>(amount);
}

}  // namespace

int32_t CFiscalPrinters::openReceipt(bool invoice) {
    if (const int32_t r = adapter->openFiscalReceipt(operatorNumber, operatorPassword, tillNumber, invoice))
        return r;
    if (capability(PIDXFptr_CapAdditionalHeader) && !AdditionalHeader.empty())
        if (const int32_t r = adapter->printFiscalText(AdditionalHeader)) return r;
    receiptOpened = true;
    return 0;
}

int32_t CFiscalPrinters::BeginFiscalReceipt(bool PrintHeader) {
    int32_t rc = 0;
    if (!checkOpenClaimedEnabled(&rc)) return rc;
    if (PrinterState == FPTR_PS_LOCKED) return lockedAnswer();
    if (capability(PIDXFptr_CapFiscalReceiptStation)) {
        if (FiscalReceiptStation != FPTR_RS_RECEIPT) return illegal();
        if (PrinterState != FPTR_PS_MONITOR) return wrongState();
        int32_t opening = 0;
        switch (FiscalReceiptType) {
        case FPTR_RT_CASH_IN:
        case FPTR_RT_CASH_OUT:
            break;
        case FPTR_RT_SALES:
            if (PrintHeader)
                opening = openReceipt(false);
            else
                receiptOpened = false;  // opened with the first item
            break;
        case FPTR_RT_SIMPLE_INVOICE:
            // The first item would open a plain receipt: an invoice opens here, header or not.
            opening = openReceipt(true);
            break;
        default:
            return illegal();
        }
        if (opening != 0) return setResult(OPOS_E_EXTENDED, 0, opening);
    }
    if (!DayOpened) {
        DayOpened = true;
        writeDayOpened(1);
    }
    PrinterState = FPTR_PS_FISCAL_RECEIPT;
    return setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::BeginNonFiscal() {
    if (auto refused = enter({FPTR_PS_MONITOR})) return *refused;
    if (!capability(PIDXFptr_CapNonFiscalMode)) return illegal();
    const int32_t r = adapter->openNonFiscalReceipt();
    if (r == 0) PrinterState = FPTR_PS_NONFISCAL;
    return finish(r);
}

int32_t CFiscalPrinters::PrintNormal(int32_t Station, std::u16string_view Data) {
    if (auto refused = enter({FPTR_PS_NONFISCAL})) return *refused;
    if (Station != FPTR_S_RECEIPT) return illegal();
    return finish(adapter->printNonFiscalText(Data));
}

int32_t CFiscalPrinters::EndNonFiscal() {
    if (auto refused = enter({FPTR_PS_NONFISCAL})) return *refused;
    const int32_t r = adapter->closeNonFiscalReceipt();
    if (r == 0) PrinterState = FPTR_PS_MONITOR;
    return finish(r);
}

int32_t CFiscalPrinters::sellItem(std::u16string_view Description, int32_t VatInfo, int64_t Price,
                                  int32_t Quantity, int64_t UnitPrice, std::u16string_view UnitName, bool negate) {
    __int128 unitPrice = UnitPrice;
    int32_t quantity = Quantity;
    if (UnitPrice == 0 && Quantity != 0) {
        unitPrice = __int128{Price} * 1000 / Quantity;  // truncated toward zero
    } else if (UnitPrice == 0) {
        unitPrice = Price;
        quantity = 1000;
    }
    const std::optional<int64_t> sold = currency(negate ? -unitPrice : unitPrice);
    if (!sold) return illegal();
    return finish(adapter->sell(Description, VatInfo, *sold, quantity, UnitName));
}

int32_t CFiscalPrinters::PrintRecItem(std::u16string_view Description, int64_t Price, int32_t Quantity,
                                      int32_t VatInfo, int64_t UnitPrice, std::u16string_view UnitName) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    if (!receiptOpened)
        if (const int32_t r = openReceipt(false)) return setResult(OPOS_E_EXTENDED, 0, r);
    return sellItem(Description, VatInfo, Price, Quantity, UnitPrice, UnitName, false);
}

int32_t CFiscalPrinters::PrintRecItemVoid(std::u16string_view Description, int64_t Price, int32_t Quantity,
                                          int32_t VatInfo, int64_t UnitPrice, std::u16string_view UnitName) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    return sellItem(Description, VatInfo, Price, Quantity, UnitPrice, UnitName, true);
}

int32_t CFiscalPrinters::PrintRecItemAdjustment(int32_t AdjustmentType, std::u16string_view Description,
                                                int64_t Amount, int32_t VatInfo) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    return finish(adapter->setAdjustmentOnNextSale(static_cast<uint32_t>(AdjustmentType), Amount));
}

int32_t CFiscalPrinters::PrintRecItemAdjustmentVoid(int32_t AdjustmentType, std::u16string_view Description,
                                                    int64_t Amount, int32_t VatInfo) {
    return PrintRecItemAdjustment(AdjustmentType, Description, Amount, VatInfo);
}

int32_t CFiscalPrinters::PrintRecVoidItem(std::u16string_view Description, int64_t Amount, int32_t Quantity,
                                          int32_t AdjustmentType, int64_t Adjustment, int32_t VatInfo) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    const std::optional<int64_t> voided = currency(-__int128{Amount});
    if (!voided) return illegal();
    if (AdjustmentType != 0)
        if (const int32_t r = adapter->setAdjustmentOnNextSale(static_cast<uint32_t>(AdjustmentType), Adjustment))
            return setResult(OPOS_E_EXTENDED, 0, r);
    return finish(adapter->sell(Description, VatInfo, *voided, Quantity, u""));
}

int32_t CFiscalPrinters::PrintRecRefund(std::u16string_view Description, int64_t Amount, int32_t VatInfo) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    return finish(adapter->refund(Description, VatInfo, Amount));
}

int32_t CFiscalPrinters::PrintRecSubtotal(int64_t Amount) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    return finish(adapter->subtotal());
}

int32_t CFiscalPrinters::PrintRecSubtotalAdjustment(int32_t AdjustmentType, std::u16string_view Description,
                                                    int64_t Amount) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    return finish(adapter->setAdjustmentOnNextSubtotal(static_cast<uint32_t>(AdjustmentType), Amount));
}

int32_t CFiscalPrinters::PrintRecTotal(int64_t Total, int64_t Payment, std::u16string_view Description) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT, FPTR_PS_FISCAL_RECEIPT_TOTAL})) return *refused;
    int64_t amountDue = 0;
    if (const int32_t r = adapter->total(u"", Description, Payment, amountDue))
        return setResult(OPOS_E_EXTENDED, 0, r);
    PrinterState = amountDue > 0 ? FPTR_PS_FISCAL_RECEIPT_TOTAL : FPTR_PS_FISCAL_RECEIPT_ENDING;
    return setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::PrintRecMessage(std::u16string_view Message) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT, FPTR_PS_FISCAL_RECEIPT_TOTAL, FPTR_PS_FISCAL_RECEIPT_ENDING}))
        return *refused;
    if (!receiptOpened)
        if (const int32_t r = openReceipt(false)) return setResult(OPOS_E_EXTENDED, 0, r);
    if (Message.size() > static_cast<size_t>(std::max(MessageLength, 0)))
        return setResult(OPOS_E_EXTENDED, OPOS_EFPTR_BAD_ITEM_DESCRIPTION, 0);
    std::u16string line;
    readRecMessage(line, kRecMessageUnits);  // without a text the message prints alone
    line += Message;
    return finish(adapter->printFiscalText(line));
}

int32_t CFiscalPrinters::PrintRecCash(int64_t Amount) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    if (FiscalReceiptType != FPTR_RT_CASH_IN && FiscalReceiptType != FPTR_RT_CASH_OUT) return wrongState();
    const std::optional<int64_t> cash = currency(FiscalReceiptType == FPTR_RT_CASH_IN ? __int128{Amount} : -__int128{Amount});
    if (!cash) return illegal();
    const int32_t r = adapter->cashInOut(*cash);
    if (r == 0) PrinterState = FPTR_PS_MONITOR;
    return finish(r);
}

int32_t CFiscalPrinters::PrintRecTaxID(std::u16string_view TaxID) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT_ENDING})) return *refused;
    return finish(adapter->printClientInfo(TaxID));
}

int32_t CFiscalPrinters::PrintRecVoid(std::u16string_view Description) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    const int32_t r = adapter->cancelFiscalReceipt();
    if (r == 0) PrinterState = FPTR_PS_MONITOR;
    return finish(r);
}

int32_t CFiscalPrinters::EndFiscalReceipt(bool PrintHeader) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT_ENDING})) return *refused;
    const int32_t r = adapter->closeFiscalReceipt();
    if (r == 0) PrinterState = FPTR_PS_MONITOR;
    return finish(r);
}

}  // namespace korvel::marlune
