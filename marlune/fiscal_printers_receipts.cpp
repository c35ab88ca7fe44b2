// Fiscal and non-fiscal receipts: opening, sales, adjustments, totals and closing.
#include <algorithm>
#include <limits>

#include "marlune/adapters/service_log.h"
#include "marlune/capabilities.h"
#include "marlune/fiscal_printers.h"
#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune {

using namespace opos::result_codes;
using namespace opos::property_indexes;

namespace {

constexpr size_t kRecMessageUnits = 1000;  // terminator included

}  // namespace

int32_t CFiscalPrinters::openReceipt(bool invoice) {
    if (const int32_t r = adapter->openFiscalReceipt(operatorNumber, operatorPassword, tillNumber, invoice))
        return r;
    if (capability(PIDXFptr_CapAdditionalHeader) && !AdditionalHeader.empty())
        if (const int32_t r = adapter->printFiscalText(AdditionalHeader)) return r;
    receiptOpened = true;
    return 0;
}

std::optional<int32_t> CFiscalPrinters::refuseWith(const std::string& reason) {
    log_line(deviceNameText() + ": " + reason);
    ErrorString = rtl::utf8_to_utf16(reason);
    return illegal();
}

std::optional<int32_t> CFiscalPrinters::refuseAmount(AmountKind kind, std::string_view what, int64_t value) {
    const AmountLimits* limits = amount_limits(DeviceName);
    if (!limits) return refuseWith(std::string(what) + ": this device has no amount limits, so it takes no amount");
    if (std::optional<std::string> reason = amount_refusal(*limits, kind, what, value)) return refuseWith(*reason);
    return std::nullopt;
}

std::optional<int32_t> CFiscalPrinters::refuseAdjustment(std::string_view method, int32_t adjustmentType,
                                                         int64_t amount) {
    const std::optional<AmountKind> kind = adjustment_kind(adjustmentType);
    if (!kind) return std::nullopt;  // the adapter answers a type that no command takes
    return refuseAmount(*kind, std::string(method) + ": the adjustment", amount);
}

std::optional<int32_t> CFiscalPrinters::refuseSale(std::string_view method, int64_t Price, int32_t Quantity,
                                                   int64_t UnitPrice, Sale& sale) {
    const std::string name(method);
    if (auto refused = refuseAmount(AmountKind::Quantity, name + ": the quantity", Quantity)) return refused;
    __int128 unitPrice = UnitPrice;
    sale.quantity = Quantity;
    if (UnitPrice == 0) {
        if (Quantity != 0) {
            unitPrice = __int128{Price} * 1000 / Quantity;  // truncated toward zero
        } else {
            unitPrice = Price;
            sale.quantity = 1000;
        }
    }
    // The quantity is not negative here, so a negative price gives a negative unit price.
    sale.unitPrice = static_cast<int64_t>(std::clamp<__int128>(unitPrice, std::numeric_limits<int64_t>::min(),
                                                               std::numeric_limits<int64_t>::max()));
    return refuseAmount(AmountKind::Price, name + ": the unit price", sale.unitPrice);
}

std::optional<int32_t> CFiscalPrinters::refusePendingAdjustment(std::string_view method) {
    const std::string name(method);
    if (adapter->saleAdjustmentPending())
        return refuseWith(name + ": an item adjustment is waiting for the next item sold and would be lost; "
                                 "sell that item first or void the receipt");
    if (adapter->subtotalAdjustmentPending())
        return refuseWith(name + ": a subtotal adjustment is waiting for the next subtotal and would be lost; "
                                 "call PrintRecSubtotal first");
    return std::nullopt;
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

int32_t CFiscalPrinters::PrintRecItem(std::u16string_view Description, int64_t Price, int32_t Quantity,
                                      int32_t VatInfo, int64_t UnitPrice, std::u16string_view UnitName) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    Sale sale;
    if (auto refused = refuseSale("PrintRecItem", Price, Quantity, UnitPrice, sale)) return *refused;
    if (!receiptOpened)
        if (const int32_t r = openReceipt(false)) return setResult(OPOS_E_EXTENDED, 0, r);
    return finish(adapter->sell(Description, VatInfo, sale.unitPrice, sale.quantity, UnitName));
}

int32_t CFiscalPrinters::PrintRecItemVoid(std::u16string_view Description, int64_t Price, int32_t Quantity,
                                          int32_t VatInfo, int64_t UnitPrice, std::u16string_view UnitName) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    Sale sale;
    if (auto refused = refuseSale("PrintRecItemVoid", Price, Quantity, UnitPrice, sale)) return *refused;
    return finish(adapter->sell(Description, VatInfo, -sale.unitPrice, sale.quantity, UnitName));
}

int32_t CFiscalPrinters::PrintRecItemAdjustment(int32_t AdjustmentType, std::u16string_view Description,
                                                int64_t Amount, int32_t VatInfo) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    if (auto refused = refuseAdjustment("PrintRecItemAdjustment", AdjustmentType, Amount)) return *refused;
    return finish(adapter->setAdjustmentOnNextSale(static_cast<uint32_t>(AdjustmentType), Amount));
}

int32_t CFiscalPrinters::PrintRecItemAdjustmentVoid(int32_t AdjustmentType, std::u16string_view Description,
                                                    int64_t Amount, int32_t VatInfo) {
    return PrintRecItemAdjustment(AdjustmentType, Description, Amount, VatInfo);
}

int32_t CFiscalPrinters::PrintRecVoidItem(std::u16string_view Description, int64_t Amount, int32_t Quantity,
                                          int32_t AdjustmentType, int64_t Adjustment, int32_t VatInfo) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    if (auto refused = refuseAmount(AmountKind::Price, "PrintRecVoidItem: the amount", Amount)) return *refused;
    if (auto refused = refuseAmount(AmountKind::Quantity, "PrintRecVoidItem: the quantity", Quantity)) return *refused;
    if (AdjustmentType != 0) {
        if (auto refused = refuseAdjustment("PrintRecVoidItem", AdjustmentType, Adjustment)) return *refused;
        if (const int32_t r = adapter->setAdjustmentOnNextSale(static_cast<uint32_t>(AdjustmentType), Adjustment))
            return setResult(OPOS_E_EXTENDED, 0, r);
    }
    return finish(adapter->sell(Description, VatInfo, -Amount, Quantity, u""));
}

int32_t CFiscalPrinters::PrintRecRefund(std::u16string_view Description, int64_t Amount, int32_t VatInfo) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    if (auto refused = refuseAmount(AmountKind::Refund, "PrintRecRefund: the amount", Amount)) return *refused;
    return finish(adapter->refund(Description, VatInfo, Amount));
}

int32_t CFiscalPrinters::PrintRecSubtotal(int64_t Amount) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    return finish(adapter->subtotal());
}

int32_t CFiscalPrinters::PrintRecSubtotalAdjustment(int32_t AdjustmentType, std::u16string_view Description,
                                                    int64_t Amount) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    if (auto refused = refuseAdjustment("PrintRecSubtotalAdjustment", AdjustmentType, Amount)) return *refused;
    return finish(adapter->setAdjustmentOnNextSubtotal(static_cast<uint32_t>(AdjustmentType), Amount));
}

int32_t CFiscalPrinters::PrintRecTotal(int64_t Total, int64_t Payment, std::u16string_view Description) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT, FPTR_PS_FISCAL_RECEIPT_TOTAL})) return *refused;
    if (auto refused = refusePendingAdjustment("PrintRecTotal")) return *refused;
    if (auto refused = refuseAmount(AmountKind::Payment, "PrintRecTotal: the payment", Payment)) return *refused;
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
    if (auto refused = refusePendingAdjustment("PrintRecCash")) return *refused;
    const bool cashIn = FiscalReceiptType == FPTR_RT_CASH_IN;
    const AmountKind kind = cashIn ? AmountKind::CashIn : AmountKind::CashOut;
    if (auto refused = refuseAmount(kind, "PrintRecCash: the amount", Amount)) return *refused;
    const int32_t r = adapter->cashInOut(cashIn ? Amount : -Amount);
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
