// Fiscal and non-fiscal receipts: opening, sales, adjustments, totals and closing.
#include <algorithm>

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
    const std::string call = opos::call_key("BeginFiscalReceipt", invoice);
    if (const int32_t r = book(opos::Effect::OpenFiscal, call, "BeginFiscalReceipt", [&] {
            return adapter->openFiscalReceipt(operatorNumber, operatorPassword, tillNumber, invoice);
        }))
        return r;
    if (capable(PIDXFptr_CapAdditionalHeader) && !AdditionalHeader.empty())
        if (const int32_t r = adapter->printFiscalText(AdditionalHeader)) return r;
    receiptOpened = true;
    return 0;
}

std::optional<int32_t> CFiscalPrinters::refuseWith(const std::string& reason) {
    log_line(deviceNameText() + ": " + reason);
    ErrorString = rtl::utf8_to_utf16(reason);
    return illegal();
}

opos::SaleRule CFiscalPrinters::saleRule() const { return opos::SaleRule(*model_, AmountDecimalPlaces); }

std::optional<int32_t> CFiscalPrinters::refused(const opos::Refusal& refusal) {
    if (!refusal) return std::nullopt;
    return refuseWith(*refusal);
}

std::optional<int32_t> CFiscalPrinters::enterSale(std::string_view method,
                                                  std::initializer_list<int32_t> printerStates,
                                                  const std::string& call) {
    if (auto refusal = enter(printerStates, call)) return refusal;
    return refused(opos::SaleRule::foreign_receipt(method, PrinterState, receiptBegun));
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
    if (auto settled = settleEarlierLoss(opos::call_key("BeginFiscalReceipt", FiscalReceiptType == FPTR_RT_SIMPLE_INVOICE)))
        return *settled;
    if (capable(PIDXFptr_CapFiscalReceiptStation)) {
        if (FiscalReceiptStation != FPTR_RS_RECEIPT) return illegal();
        if (PrinterState != FPTR_PS_MONITOR) {
            const std::string reason = opos::SaleRule::cannot_begin(PrinterState, receiptBegun);
            log_line(deviceNameText() + ": " + reason);
            ErrorString = rtl::utf8_to_utf16(reason);
            return wrongState();
        }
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
    receiptBegun = true;
    return setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::BeginNonFiscal() {
    if (auto refused = enter({FPTR_PS_MONITOR})) return *refused;
    if (!capable(PIDXFptr_CapNonFiscalMode)) return illegal();
    return finish(book(opos::Effect::OpenNonFiscal, "BeginNonFiscal", "BeginNonFiscal", [&] {
        const int32_t r = adapter->openNonFiscalReceipt();
        if (r == 0) PrinterState = FPTR_PS_NONFISCAL;
        return r;
    }));
}

int32_t CFiscalPrinters::PrintNormal(int32_t Station, std::u16string_view Data) {
    if (auto refused = enter({FPTR_PS_NONFISCAL})) return *refused;
    if (Station != FPTR_S_RECEIPT) return illegal();
    return finish(adapter->printNonFiscalText(Data));
}

int32_t CFiscalPrinters::EndNonFiscal() {
    if (auto refused = enter({FPTR_PS_NONFISCAL}, "EndNonFiscal")) return *refused;
    return finish(book(opos::Effect::CloseNonFiscal, "EndNonFiscal", "EndNonFiscal", [&] {
        const int32_t r = adapter->closeNonFiscalReceipt();
        if (r == 0) PrinterState = FPTR_PS_MONITOR;
        return r;
    }));
}

int32_t CFiscalPrinters::PrintRecItem(std::u16string_view Description, int64_t Price, int32_t Quantity,
                                      int32_t VatInfo, int64_t UnitPrice, std::u16string_view UnitName) {
    const std::string call = opos::call_key("PrintRecItem", Description, Price, Quantity, VatInfo, UnitPrice, UnitName);
    if (auto refusal = enterSale("PrintRecItem", {FPTR_PS_FISCAL_RECEIPT}, call)) return *refusal;
    opos::SaleLine line;
    if (auto refusal = refused(saleRule().item("PrintRecItem", Price, Quantity, UnitPrice, line))) return *refusal;
    if (!receiptOpened)
        if (const int32_t r = openReceipt(false)) return setResult(OPOS_E_EXTENDED, 0, r);
    return finish(book(opos::Effect::Sale, call, "PrintRecItem", [&] {
        return adapter->sell(Description, VatInfo, line.unit_price, line.quantity, UnitName);
    }));
}

int32_t CFiscalPrinters::PrintRecItemVoid(std::u16string_view Description, int64_t Price, int32_t Quantity,
                                          int32_t VatInfo, int64_t UnitPrice, std::u16string_view UnitName) {
    const std::string call =
        opos::call_key("PrintRecItemVoid", Description, Price, Quantity, VatInfo, UnitPrice, UnitName);
    if (auto refusal = enterSale("PrintRecItemVoid", {FPTR_PS_FISCAL_RECEIPT}, call)) return *refusal;
    opos::SaleLine line;
    if (auto refusal = refused(saleRule().item("PrintRecItemVoid", Price, Quantity, UnitPrice, line)))
        return *refusal;
    return finish(book(opos::Effect::Sale, call, "PrintRecItemVoid", [&] {
        return adapter->sell(Description, VatInfo, -line.unit_price, line.quantity, UnitName);
    }));
}

int32_t CFiscalPrinters::PrintRecItemAdjustment(int32_t AdjustmentType, std::u16string_view Description,
                                                int64_t Amount, int32_t VatInfo) {
    if (auto refusal = enterSale("PrintRecItemAdjustment", {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    if (auto refusal = refused(saleRule().adjustment("PrintRecItemAdjustment", AdjustmentType, Amount)))
        return *refusal;
    return finish(adapter->setAdjustmentOnNextSale(static_cast<uint32_t>(AdjustmentType), Amount));
}

// A void takes back the adjustment still waiting for the next item; it never gives one.
int32_t CFiscalPrinters::PrintRecItemAdjustmentVoid(int32_t AdjustmentType, std::u16string_view Description,
                                                    int64_t Amount, int32_t VatInfo) {
    constexpr std::string_view kMethod = "PrintRecItemAdjustmentVoid";
    if (auto refusal = enterSale(kMethod, {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    if (auto refusal = refused(saleRule().adjustment(kMethod, AdjustmentType, Amount))) return *refusal;
    if (!adapter->cancelAdjustmentOnNextSale(static_cast<uint32_t>(AdjustmentType), Amount))
        return *refuseWith(opos::SaleRule::nothing_to_void(kMethod, AdjustmentType, Amount));
    return setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::PrintRecVoidItem(std::u16string_view Description, int64_t Amount, int32_t Quantity,
                                          int32_t AdjustmentType, int64_t Adjustment, int32_t VatInfo) {
    const std::string call =
        opos::call_key("PrintRecVoidItem", Description, Amount, Quantity, AdjustmentType, Adjustment, VatInfo);
    if (auto refusal = enterSale("PrintRecVoidItem", {FPTR_PS_FISCAL_RECEIPT}, call)) return *refusal;
    const opos::SaleRule rule = saleRule();
    opos::SaleLine line;
    if (auto refusal = refused(rule.voided_item("PrintRecVoidItem", Amount, Quantity, line))) return *refusal;
    if (AdjustmentType != 0) {
        if (auto refusal = refused(rule.adjustment("PrintRecVoidItem", AdjustmentType, Adjustment))) return *refusal;
        if (const int32_t r = adapter->setAdjustmentOnNextSale(static_cast<uint32_t>(AdjustmentType), Adjustment))
            return setResult(OPOS_E_EXTENDED, 0, r);
    }
    return finish(book(opos::Effect::Sale, call, "PrintRecVoidItem", [&] {
        return adapter->sell(Description, VatInfo, -line.unit_price, line.quantity, u"");
    }));
}

int32_t CFiscalPrinters::PrintRecRefund(std::u16string_view Description, int64_t Amount, int32_t VatInfo) {
    const std::string call = opos::call_key("PrintRecRefund", Description, Amount, VatInfo);
    if (auto refusal = enterSale("PrintRecRefund", {FPTR_PS_FISCAL_RECEIPT}, call)) return *refusal;
    if (auto refusal = refused(saleRule().amount(opos::AmountKind::Refund, "PrintRecRefund: the amount", Amount)))
        return *refusal;
    return finish(book(opos::Effect::Sale, call, "PrintRecRefund",
                       [&] { return adapter->refund(Description, VatInfo, Amount); }));
}

int32_t CFiscalPrinters::PrintRecSubtotal(int64_t Amount) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT})) return *refused;
    return finish(adapter->subtotal());
}

int32_t CFiscalPrinters::PrintRecSubtotalAdjustment(int32_t AdjustmentType, std::u16string_view Description,
                                                    int64_t Amount) {
    if (auto refusal = enterSale("PrintRecSubtotalAdjustment", {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    if (auto refusal = refused(saleRule().adjustment("PrintRecSubtotalAdjustment", AdjustmentType, Amount)))
        return *refusal;
    return finish(adapter->setAdjustmentOnNextSubtotal(static_cast<uint32_t>(AdjustmentType), Amount));
}

int32_t CFiscalPrinters::PrintRecTotal(int64_t Total, int64_t Payment, std::u16string_view Description) {
    const std::string call = opos::call_key("PrintRecTotal", Total, Payment, Description);
    if (auto refusal = enterSale("PrintRecTotal", {FPTR_PS_FISCAL_RECEIPT, FPTR_PS_FISCAL_RECEIPT_TOTAL}, call))
        return *refusal;
    if (auto refusal = refusePendingAdjustment("PrintRecTotal")) return *refusal;
    if (auto refusal = refused(saleRule().amount(opos::AmountKind::Payment, "PrintRecTotal: the payment", Payment)))
        return *refusal;
    const int32_t r = book(opos::Effect::Payment, call, "PrintRecTotal", [&] {
        int64_t amountDue = 0;
        const int32_t paid = adapter->total(u"", Description, Payment, amountDue);
        if (paid != 0) return paid;
        PrinterState = amountDue > 0 ? FPTR_PS_FISCAL_RECEIPT_TOTAL : FPTR_PS_FISCAL_RECEIPT_ENDING;
        lost_.paid_leaving(amountDue);
        return paid;
    });
    if (r != 0) return setResult(OPOS_E_EXTENDED, 0, r);
    return setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::PrintRecMessage(std::u16string_view Message) {
    if (auto refusal = enterSale("PrintRecMessage",
                                 {FPTR_PS_FISCAL_RECEIPT, FPTR_PS_FISCAL_RECEIPT_TOTAL, FPTR_PS_FISCAL_RECEIPT_ENDING}))
        return *refusal;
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
    if (auto refusal = enterSale("PrintRecCash", {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    if (FiscalReceiptType != FPTR_RT_CASH_IN && FiscalReceiptType != FPTR_RT_CASH_OUT) return wrongState();
    if (auto refusal = refusePendingAdjustment("PrintRecCash")) return *refusal;
    const bool cashIn = FiscalReceiptType == FPTR_RT_CASH_IN;
    const opos::AmountKind kind = cashIn ? opos::AmountKind::CashIn : opos::AmountKind::CashOut;
    if (auto refusal = refused(saleRule().amount(kind, "PrintRecCash: the amount", Amount))) return *refusal;
    const int32_t r = adapter->cashInOut(cashIn ? Amount : -Amount);
    if (r == 0) PrinterState = FPTR_PS_MONITOR;
    return finish(r);
}

int32_t CFiscalPrinters::PrintRecTaxID(std::u16string_view TaxID) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT_ENDING})) return *refused;
    return finish(adapter->printClientInfo(TaxID));
}

int32_t CFiscalPrinters::PrintRecVoid(std::u16string_view Description) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT}, "PrintRecVoid")) return *refused;
    return finish(book(opos::Effect::CancelFiscal, "PrintRecVoid", "PrintRecVoid", [&] {
        const int32_t r = adapter->cancelFiscalReceipt();
        if (r == 0) PrinterState = FPTR_PS_MONITOR;
        return r;
    }));
}

int32_t CFiscalPrinters::EndFiscalReceipt(bool PrintHeader) {
    if (auto refused = enter({FPTR_PS_FISCAL_RECEIPT_ENDING}, "EndFiscalReceipt")) return *refused;
    return finish(book(opos::Effect::CloseFiscal, "EndFiscalReceipt", "EndFiscalReceipt", [&] {
        const int32_t r = adapter->closeFiscalReceipt();
        if (r == 0) PrinterState = FPTR_PS_MONITOR;
        return r;
    }));
}

}  // namespace korvel::marlune
