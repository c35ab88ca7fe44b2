// The fiscal and non-fiscal receipts, cash in and out, and the duplicate.
#include <cstdint>
#include <optional>

#include "kestova/kenya_driver.h"
#include "kestova/printer_text.h"
#include "kestova/uErrLog.h"
#include "kestova/uKestova.h"
#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

using namespace opos::result_codes;
using namespace opos::property_indexes;

constexpr size_t kStoredMessageUnits = 1000;

}  // namespace

int32_t TKENOmbrelSO::RefuseWith(const std::string& reason) {
    WriteLogLineEx(LogFolder, "TKENOmbrelSO: " + reason);
    strErrorString = rtl::utf8_to_utf16(reason);
    return Refuse(OPOS_E_ILLEGAL);
}

opos::SaleRule TKENOmbrelSO::DeviceSaleRule() const { return opos::SaleRule(kenya_model(), lAmountDecimalPlaces); }

std::optional<int32_t> TKENOmbrelSO::Refused(const opos::Refusal& refusal) {
    if (!refusal) return std::nullopt;
    return RefuseWith(*refusal);
}

std::optional<int32_t> TKENOmbrelSO::EnterSale(std::string_view method, std::initializer_list<int32_t> printerStates,
                                               const std::string& call) {
    if (auto refusal = Enter(printerStates, call)) return refusal;
    return Refused(opos::SaleRule::foreign_receipt(method, lPrinterState, receiptBegun));
}

std::optional<int32_t> TKENOmbrelSO::RefusePendingAdjustment(std::string_view method) {
    if (!FP->saleAdjustmentPending()) return std::nullopt;
    return RefuseWith(std::string(method) +
                      ": an item adjustment is waiting for the next item sold and would be lost; "
                      "sell that item first or void the receipt");
}

int32_t TKENOmbrelSO::OpenFiscalReceipt(bool invoice) {
    const int32_t result = Book(opos::Effect::OpenFiscal, opos::call_key("BeginFiscalReceipt", invoice),
                                "BeginFiscalReceipt",
                                [&] { return FP->openFiscalReceipt(lOperatorNumber, strOpPwd, lOpPlace, invoice); });
    if (result != 0) return SetResultCodes(OPOS_E_EXTENDED, result, 0);
    if (capable(PIDXFptr_CapAdditionalHeader) && !strAdditionalHeader.empty())
        if (const int32_t header = FP->printFiscalText(strAdditionalHeader); header != 0)
            return SetResultCodes(OPOS_E_EXTENDED, header, 0);
    headerPrinted = true;
    return OPOS_SUCCESS;
}

std::optional<int32_t> TKENOmbrelSO::OpenReceiptIfNeeded() {
    if (headerPrinted) return std::nullopt;
    if (const int32_t result = OpenFiscalReceipt(false); result != OPOS_SUCCESS) return result;
    return std::nullopt;
}

int32_t TKENOmbrelSO::BeginFiscalReceipt(bool PrintHeader) {
    if (auto refusal = Enter({}, opos::call_key("BeginFiscalReceipt", lFiscalReceiptType == FPTR_RT_SIMPLE_INVOICE)))
        return *refusal;
    if (lFiscalReceiptStation == FPTR_RS_SLIP && !capable(PIDXFptr_CapSlpPresent)) return Refuse(OPOS_E_ILLEGAL);
    if (lFiscalReceiptStation != FPTR_RS_RECEIPT) return Refuse(OPOS_E_ILLEGAL);
    if (lPrinterState != FPTR_PS_MONITOR) {
        const std::string reason = opos::SaleRule::cannot_begin(lPrinterState, receiptBegun);
        WriteLogLineEx(LogFolder, "TKENOmbrelSO: " + reason);
        strErrorString = rtl::utf8_to_utf16(reason);
        return Refuse(OPOS_E_EXTENDED, OPOS_EFPTR_WRONG_STATE);
    }
    switch (lFiscalReceiptType) {
    case FPTR_RT_CASH_IN:
    case FPTR_RT_CASH_OUT:
        break;
    case FPTR_RT_SALES:
        if (!PrintHeader) {
            headerPrinted = false;
            break;
        }
        if (const int32_t result = OpenFiscalReceipt(false); result != OPOS_SUCCESS) return result;
        break;
    case FPTR_RT_SIMPLE_INVOICE:
        if (!PrintHeader) break;
        if (const int32_t result = OpenFiscalReceipt(true); result != OPOS_SUCCESS) return result;
        break;
    default:
        return Refuse(OPOS_E_ILLEGAL);
    }
    if (!bDayOpened && WriteDayOpened(1)) bDayOpened = true;
    lPrinterState = FPTR_PS_FISCAL_RECEIPT;
    receiptBegun = true;
    return SetResultCodes(OPOS_SUCCESS, 0, 0);
}

int32_t TKENOmbrelSO::EndFiscalReceipt(bool) {
    if (auto refusal = Enter({FPTR_PS_FISCAL_RECEIPT_ENDING}, "EndFiscalReceipt")) return *refusal;
    const int32_t result = Book(opos::Effect::CloseFiscal, "EndFiscalReceipt", "EndFiscalReceipt",
                                [&] { return FP->closeFiscalReceipt(); });
    if (result != 0) return Finish(result);
    lPrinterState = FPTR_PS_MONITOR;
    headerPrinted = false;
    return Finish(0);
}

int32_t TKENOmbrelSO::PrintRecItem(const std::u16string& Description, int64_t Price, int32_t Quantity,
                                   int32_t VatInfo, int64_t UnitPrice, const std::u16string& UnitName) {
    const std::string call = opos::call_key("PrintRecItem", Description, Price, Quantity, VatInfo, UnitPrice, UnitName);
    if (auto refusal = EnterSale("PrintRecItem", {FPTR_PS_FISCAL_RECEIPT}, call)) return *refusal;
    opos::SaleLine line;
    if (auto refusal = Refused(DeviceSaleRule().item("PrintRecItem", Price, Quantity, UnitPrice, line)))
        return *refusal;
    if (auto refusal = OpenReceiptIfNeeded()) return *refusal;
    if (VatInfo < 1 || VatInfo > 6) return Refuse(OPOS_E_EXTENDED, OPOS_EFPTR_BAD_VAT);
    return Finish(Book(opos::Effect::Sale, call, "PrintRecItem",
                       [&] { return FP->sell(Description, VatInfo, line.unit_price, line.quantity, UnitName); }));
}

int32_t TKENOmbrelSO::PrintRecItemVoid(const std::u16string& Description, int64_t Price, int32_t Quantity,
                                       int32_t VatInfo, int64_t UnitPrice, const std::u16string& UnitName) {
    const std::string call =
        opos::call_key("PrintRecItemVoid", Description, Price, Quantity, VatInfo, UnitPrice, UnitName);
    if (auto refusal = EnterSale("PrintRecItemVoid", {FPTR_PS_FISCAL_RECEIPT}, call)) return *refusal;
    opos::SaleLine line;
    if (auto refusal = Refused(DeviceSaleRule().item("PrintRecItemVoid", Price, Quantity, UnitPrice, line)))
        return *refusal;
    return Finish(Book(opos::Effect::Sale, call, "PrintRecItemVoid",
                       [&] { return FP->sell(Description, VatInfo, -line.unit_price, line.quantity, UnitName); }));
}

int32_t TKENOmbrelSO::PrintRecItemAdjustment(int32_t AdjustmentType, const std::u16string& Description,
                                             int64_t Amount, int32_t) {
    if (auto refusal = EnterSale("PrintRecItemAdjustment", {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    if (AdjustmentType == FPTR_AT_COUPON_AMOUNT_DISCOUNT || AdjustmentType == FPTR_AT_COUPON_PERCENTAGE_DISCOUNT)
        return Refuse(OPOS_E_ILLEGAL);
    if (auto refusal = Refused(DeviceSaleRule().adjustment("PrintRecItemAdjustment", AdjustmentType, Amount)))
        return *refusal;
    return Finish(FP->setAdjustmentOnNextSale(AdjustmentType, Amount, Description));
}

// A void takes back the adjustment still waiting for the next item; it never gives one.
int32_t TKENOmbrelSO::PrintRecItemAdjustmentVoid(int32_t AdjustmentType, const std::u16string&, int64_t Amount,
                                                 int32_t) {
    constexpr std::string_view kMethod = "PrintRecItemAdjustmentVoid";
    if (auto refusal = EnterSale(kMethod, {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    if (AdjustmentType == FPTR_AT_COUPON_AMOUNT_DISCOUNT || AdjustmentType == FPTR_AT_COUPON_PERCENTAGE_DISCOUNT)
        return Refuse(OPOS_E_ILLEGAL);
    if (auto refusal = Refused(DeviceSaleRule().adjustment(kMethod, AdjustmentType, Amount))) return *refusal;
    if (!FP->cancelAdjustmentOnNextSale(AdjustmentType, Amount))
        return RefuseWith(opos::SaleRule::nothing_to_void(kMethod, AdjustmentType, Amount));
    return Finish(0);
}

int32_t TKENOmbrelSO::PrintRecVoidItem(const std::u16string&, int64_t Amount, int32_t Quantity,
                                       int32_t AdjustmentType, int64_t Adjustment, int32_t VatInfo) {
    if (auto refusal = EnterSale("PrintRecVoidItem", {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    if (AdjustmentType == FPTR_AT_COUPON_AMOUNT_DISCOUNT || AdjustmentType == FPTR_AT_COUPON_PERCENTAGE_DISCOUNT)
        return Refuse(OPOS_E_ILLEGAL);
    const opos::SaleRule rule = DeviceSaleRule();
    opos::SaleLine line;
    if (auto refusal = Refused(rule.voided_item("PrintRecVoidItem", Amount, Quantity, line))) return *refusal;
    if (AdjustmentType != 0) {
        if (auto refusal = Refused(rule.adjustment("PrintRecVoidItem", AdjustmentType, Adjustment))) return *refusal;
        if (const int32_t result = FP->setAdjustmentOnNextSale(AdjustmentType, Adjustment, u""); result != 0)
            return Finish(result);
    }
    return Finish(FP->sell(u"", VatInfo, -line.unit_price, line.quantity, u""));
}

int32_t TKENOmbrelSO::PrintRecMessage(const std::u16string& myMessage) {
    if (auto refusal = EnterSale("PrintRecMessage",
                                 {FPTR_PS_FISCAL_RECEIPT, FPTR_PS_FISCAL_RECEIPT_TOTAL, FPTR_PS_FISCAL_RECEIPT_ENDING}))
        return *refusal;
    if (auto refusal = OpenReceiptIfNeeded()) return *refusal;
    const auto too_long = [this](size_t length) { return static_cast<int64_t>(length) > lMessageLength; };
    if (myMessage.find(u'\n') != std::u16string::npos) {
        for (const std::u16string& line : lines_of(myMessage))
            if (too_long(to_printer(line).size())) return Refuse(OPOS_E_EXTENDED, OPOS_EFPTR_BAD_ITEM_DESCRIPTION);
    } else if (too_long(myMessage.size())) {
        return Refuse(OPOS_E_EXTENDED, OPOS_EFPTR_BAD_ITEM_DESCRIPTION);
    }
    std::u16string stored;
    ReadRecMessage(stored, kStoredMessageUnits);
    return Finish(FP->printFiscalText(stored + myMessage));
}

int32_t TKENOmbrelSO::PrintRecRefund(const std::u16string& Description, int64_t Amount, int32_t VatInfo) {
    const std::string call = opos::call_key("PrintRecRefund", Description, Amount, VatInfo);
    if (auto refusal = EnterSale("PrintRecRefund", {FPTR_PS_FISCAL_RECEIPT}, call)) return *refusal;
    if (auto refusal = Refused(DeviceSaleRule().amount(opos::AmountKind::Refund, "PrintRecRefund: the amount", Amount)))
        return *refusal;
    return Finish(Book(opos::Effect::Sale, call, "PrintRecRefund",
                       [&] { return FP->subtotalWithCorrectionInVatGroup(Description, Amount, VatInfo); }));
}

int32_t TKENOmbrelSO::PrintRecSubtotal(int64_t) {
    if (auto refusal = Enter({FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    return Finish(FP->subtotal());
}

int32_t TKENOmbrelSO::PrintRecSubtotalAdjustment(int32_t AdjustmentType, const std::u16string& Description,
                                                 int64_t Amount) {
    if (auto refusal = EnterSale("PrintRecSubtotalAdjustment", {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    if (AdjustmentType == FPTR_AT_COUPON_AMOUNT_DISCOUNT || AdjustmentType == FPTR_AT_COUPON_PERCENTAGE_DISCOUNT)
        return Refuse(OPOS_E_ILLEGAL);
    if (auto refusal = Refused(DeviceSaleRule().adjustment("PrintRecSubtotalAdjustment", AdjustmentType, Amount)))
        return *refusal;
    if (const int32_t result = FP->setAdjustmentOnNextSubtotal(AdjustmentType, Amount, Description); result != 0)
        return Finish(result);
    return Finish(FP->subtotal());
}

int32_t TKENOmbrelSO::PrintRecTotal(int64_t Total, int64_t Payment, const std::u16string& Description) {
    const std::string call = opos::call_key("PrintRecTotal", Total, Payment, Description);
    if (auto refusal = EnterSale("PrintRecTotal", {FPTR_PS_FISCAL_RECEIPT, FPTR_PS_FISCAL_RECEIPT_TOTAL}, call))
        return *refusal;
    if (auto refusal = RefusePendingAdjustment("PrintRecTotal")) return *refusal;
    const opos::AmountKind payment = opos::AmountKind::Payment;
    if (auto refusal = Refused(DeviceSaleRule().amount(payment, "PrintRecTotal: the payment", Payment)))
        return *refusal;
    return Finish(Book(opos::Effect::Payment, call, "PrintRecTotal", [&] {
        int64_t due = 0;
        const int32_t result = FP->total(u"", Description, Payment, due);
        if (result != 0) return result;
        lPrinterState = due > 0 ? FPTR_PS_FISCAL_RECEIPT_TOTAL : FPTR_PS_FISCAL_RECEIPT_ENDING;
        lost_.paid_leaving(due);
        return result;
    }));
}

int32_t TKENOmbrelSO::PrintRecVoid(const std::u16string&) {
    if (auto refusal = Enter({FPTR_PS_FISCAL_RECEIPT}, "PrintRecVoid")) return *refusal;
    const int32_t result =
        Book(opos::Effect::CancelFiscal, "PrintRecVoid", "PrintRecVoid", [&] { return FP->cancelFiscalReceipt(); });
    if (result != 0) return Finish(result);
    lPrinterState = FPTR_PS_MONITOR;
    headerPrinted = false;
    return Finish(0);
}

int32_t TKENOmbrelSO::PrintRecTaxID(const std::u16string& TaxID) {
    if (auto refusal = Enter({FPTR_PS_FISCAL_RECEIPT_ENDING})) return *refusal;
    return Finish(FP->printClientInfo(TaxID));
}

int32_t TKENOmbrelSO::PrintRecCash(int64_t Amount) {
    if (auto refusal = EnterSale("PrintRecCash", {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    if (lFiscalReceiptType != FPTR_RT_CASH_IN && lFiscalReceiptType != FPTR_RT_CASH_OUT)
        return Refuse(OPOS_E_EXTENDED, OPOS_EFPTR_WRONG_STATE);
    if (auto refusal = RefusePendingAdjustment("PrintRecCash")) return *refusal;
    const bool cashOut = lFiscalReceiptType == FPTR_RT_CASH_OUT;
    const opos::AmountKind kind = cashOut ? opos::AmountKind::CashOut : opos::AmountKind::CashIn;
    if (auto refusal = Refused(DeviceSaleRule().amount(kind, "PrintRecCash: the amount", Amount))) return *refusal;
    const int32_t result = FP->cashInOut(cashOut ? -Amount : Amount);
    if (result != 0) return Finish(result);
    lPrinterState = FPTR_PS_MONITOR;
    headerPrinted = false;
    return Finish(0);
}

int32_t TKENOmbrelSO::BeginNonFiscal() {
    if (auto refusal = Enter({FPTR_PS_MONITOR})) return *refusal;
    if (!capable(PIDXFptr_CapNonFiscalMode)) return Refuse(OPOS_E_ILLEGAL);
    const int32_t result = FP->openNonFiscalReceipt();
    if (result != 0) return Finish(result);
    lPrinterState = FPTR_PS_NONFISCAL;
    return Finish(0);
}

int32_t TKENOmbrelSO::PrintNormal(int32_t Station, const std::u16string& Data) {
    if (auto refusal = Enter({FPTR_PS_NONFISCAL})) return *refusal;
    if (Station != FPTR_S_RECEIPT) return Refuse(OPOS_E_ILLEGAL);
    // A text that no frame can carry is refused before anything is sent.
    if (to_printer(Data).size() > kMaxDataField) return Refuse(OPOS_E_ILLEGAL);
    return Finish(FP->printNonFiscalText(Data));
}

int32_t TKENOmbrelSO::EndNonFiscal() {
    if (auto refusal = Enter({FPTR_PS_NONFISCAL})) return *refusal;
    const int32_t result = FP->closeNonFiscalReceipt();
    if (result != 0) return Finish(result);
    lPrinterState = FPTR_PS_MONITOR;
    return Finish(0);
}

int32_t TKENOmbrelSO::PrintDuplicateReceipt() {
    if (auto refusal = Enter({FPTR_PS_MONITOR})) return *refusal;
    if (!capable(PIDXFptr_CapDuplicateReceipt) || !bDuplicateReceipt) return Refuse(OPOS_E_ILLEGAL);
    const int32_t result = FP->printDuplicate();
    if (result != 0) return Finish(result);
    bDuplicateReceipt = false;
    return Finish(0);
}

}  // namespace korvel::kestova
