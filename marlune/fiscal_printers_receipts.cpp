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

// Carries a receipt from begin to end while PrinterState tracks where it stands: from monitor to a
// fiscal or non-fiscal receipt, and back once it is closed or cancelled. Openings, closings and
// cancellations run inside book() with an Effect and a call key, so that a lost answer can be
// settled; plain text lines go to the adapter directly. Sales, adjustments and payments pass
// through Sale. Two flags stay apart: receiptBegun says that the application began a receipt,
// receiptOpened that the printer has opened one.
constexpr size_t kRecMessageUnits = 1000;  // terminator included

}  // namespace

// Answers 0 or the adapter's result, which the callers turn into OPOS_E_EXTENDED. The key must be
// built like the one BeginFiscalReceipt gives to enter, or a repeated call could not be matched
// with the lost one; it includes the invoice flag, so a plain receipt and an invoice count as
// different calls.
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

void CFiscalPrinters::logReason(const std::string& reason) { log_line(deviceNameText() + ": " + reason); }

// An empty optional means go on; a value is the result already set, which the caller returns as it
// is. The receipt opened here is a plain one, because an invoice is opened in BeginFiscalReceipt.
std::optional<int32_t> CFiscalPrinters::openReceiptIfNeeded() {
    if (receiptOpened) return std::nullopt;
    if (const int32_t r = openReceipt(false)) return setResult(OPOS_E_EXTENDED, 0, r);
    return std::nullopt;
}

// Links the shared sale steps to this object. A Sale is made for one call; the temporary in
// Sale(*this)->item(...) lives until the full expression ends, so the step finishes before it
// goes.
class CFiscalPrinters::Sale final : public opos::ServiceSaleSteps<CFiscalPrinters> {
public:
    explicit Sale(CFiscalPrinters& so) : ServiceSaleSteps(so) {}

private:
    // Built on each request, so it uses the current AmountDecimalPlaces. It dereferences model_,
    // so the device must have been opened first.
    opos::SaleRule sale_rule() const override { return opos::SaleRule(*so_.model_, so_.AmountDecimalPlaces); }
    opos::PrinterAdapter& adapter() override { return *so_.adapter; }
    void cash_receipt_ended() override { so_.followCounted(opos::Effect::CashIn); }
};

int32_t CFiscalPrinters::BeginFiscalReceipt(bool PrintHeader) {
    if (auto refused = enter({}, opos::call_key("BeginFiscalReceipt", FiscalReceiptType == FPTR_RT_SIMPLE_INVOICE)))
        return *refused;
    if (capable(PIDXFptr_CapFiscalReceiptStation)) {
        if (FiscalReceiptStation != FPTR_RS_RECEIPT) return illegal();
        if (PrinterState != FPTR_PS_MONITOR) {
            keepReason(opos::SaleRule::cannot_begin(PrinterState, receiptBegun));
            return wrongState();
        }
        int32_t opening = 0;
        // The value of opening stays 0 where nothing is opened yet. A sale with PrintHeader false
        // leaves receiptOpened false, and a following PrintRecMessage then opens the receipt
        // through openReceiptIfNeeded. Cash in and cash out open no fiscal receipt here.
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
        // Leaving here keeps DayOpened, receiptBegun and PrinterState as they were, so the
        // application can begin again from the monitor state.
        if (opening != 0) return setResult(OPOS_E_EXTENDED, 0, opening);
    }
    // A receipt begun while the day is closed opens it. From then on SetDate, SetHeaderLine,
    // SetTrailerLine and SetPOSID refuse until the day is closed again.
    if (!DayOpened) {
        DayOpened = true;
        writeDayOpened(1);
    }
    PrinterState = FPTR_PS_FISCAL_RECEIPT;
    receiptBegun = true;
    return setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::BeginNonFiscal() {
    if (auto refused = enterFor("BeginNonFiscal", {FPTR_PS_MONITOR}, "BeginNonFiscal")) return *refused;
    if (!capable(PIDXFptr_CapNonFiscalMode)) return illegal();
    // PrinterState moves inside the booked step and only on success, so a refused opening leaves
    // it in monitor; after a lost answer the settlement is given the same field through
    // receiptFields().
    return finish(book(opos::Effect::OpenNonFiscal, "BeginNonFiscal", "BeginNonFiscal", [&] {
        const int32_t r = adapter->openNonFiscalReceipt();
        if (r == 0) PrinterState = FPTR_PS_NONFISCAL;
        return r;
    }));
}

int32_t CFiscalPrinters::PrintNormal(int32_t Station, std::u16string_view Data) {
    // No call key is given: a text line books nothing that would have to be settled.
    if (auto refused = enterFor("PrintNormal", {FPTR_PS_NONFISCAL})) return *refused;
    if (Station != FPTR_S_RECEIPT) return illegal();
    return finish(adapter->printNonFiscalText(Data));
}

int32_t CFiscalPrinters::EndNonFiscal() {
    if (auto refused = enterFor("EndNonFiscal", {FPTR_PS_NONFISCAL}, "EndNonFiscal")) return *refused;
    return finish(book(opos::Effect::CloseNonFiscal, "EndNonFiscal", "EndNonFiscal", [&] {
        const int32_t r = adapter->closeNonFiscalReceipt();
        if (r == 0) PrinterState = FPTR_PS_MONITOR;
        return r;
    }));
}

int32_t CFiscalPrinters::PrintRecItem(std::u16string_view Description, int64_t Price, int32_t Quantity,
                                      int32_t VatInfo, int64_t UnitPrice, std::u16string_view UnitName) {
    return Sale(*this)->item({Description, Price, Quantity, VatInfo, UnitPrice, UnitName});
}

int32_t CFiscalPrinters::PrintRecItemVoid(std::u16string_view Description, int64_t Price, int32_t Quantity,
                                          int32_t VatInfo, int64_t UnitPrice, std::u16string_view UnitName) {
    return Sale(*this)->item_void({Description, Price, Quantity, VatInfo, UnitPrice, UnitName});
}

int32_t CFiscalPrinters::PrintRecItemAdjustment(int32_t AdjustmentType, std::u16string_view Description,
                                                int64_t Amount, int32_t) {
    return Sale(*this)->item_adjustment({AdjustmentType, Description, Amount});
}

int32_t CFiscalPrinters::PrintRecItemAdjustmentVoid(int32_t AdjustmentType, std::u16string_view Description,
                                                    int64_t Amount, int32_t) {
    return Sale(*this)->item_adjustment_void({AdjustmentType, Description, Amount});
}

int32_t CFiscalPrinters::PrintRecVoidItem(std::u16string_view Description, int64_t Amount, int32_t Quantity,
                                          int32_t AdjustmentType, int64_t Adjustment, int32_t VatInfo) {
    return Sale(*this)->void_item({Description, Amount, Quantity, AdjustmentType, Adjustment, VatInfo});
}

int32_t CFiscalPrinters::PrintRecRefund(std::u16string_view Description, int64_t Amount, int32_t VatInfo) {
    return Sale(*this)->refund(Description, Amount, VatInfo);
}

int32_t CFiscalPrinters::PrintRecSubtotal(int64_t Amount) {
    // Amount only tells one call from another here; it is not sent to the printer.
    const std::string call = opos::call_key("PrintRecSubtotal", Amount);
    if (auto refused = enterFor("PrintRecSubtotal", {FPTR_PS_FISCAL_RECEIPT}, call)) return *refused;
    // A held subtotal adjustment is booked here: settled with the printer when its answer is lost.
    if (!adapter->subtotalAdjustmentPending()) return finish(adapter->subtotal());
    return finish(book(opos::Effect::Adjustment, call, "PrintRecSubtotal", [&] { return adapter->subtotal(); }));
}

int32_t CFiscalPrinters::PrintRecSubtotalAdjustment(int32_t AdjustmentType, std::u16string_view Description,
                                                    int64_t Amount) {
    return Sale(*this)->subtotal_adjustment({AdjustmentType, Description, Amount});
}

int32_t CFiscalPrinters::PrintRecTotal(int64_t Total, int64_t Payment, std::u16string_view Description) {
    return Sale(*this)->total(Total, Payment, Description);
}

int32_t CFiscalPrinters::PrintRecMessage(std::u16string_view Message) {
    if (auto refusal = Sale(*this)->enter(
            "PrintRecMessage", {FPTR_PS_FISCAL_RECEIPT, FPTR_PS_FISCAL_RECEIPT_TOTAL, FPTR_PS_FISCAL_RECEIPT_ENDING}))
        return *refusal;
    if (auto refusal = openReceiptIfNeeded()) return *refusal;
    // A negative MessageLength counts as 0: cast directly, -1 would become the largest size_t and
    // let every message pass. With a limit of 40, a message of 41 units is refused. The limit
    // covers Message alone, not the text put in front of it below.
    if (Message.size() > static_cast<size_t>(std::max(MessageLength, 0)))
        return setResult(OPOS_E_EXTENDED, OPOS_EFPTR_BAD_ITEM_DESCRIPTION, 0);
    std::u16string line;
    readRecMessage(line, kRecMessageUnits);  // without a text the message prints alone
    line += Message;
    return finish(adapter->printFiscalText(line));
}

int32_t CFiscalPrinters::PrintRecCash(int64_t Amount) { return Sale(*this)->cash(Amount); }

int32_t CFiscalPrinters::PrintRecTaxID(std::u16string_view TaxID) {
    if (auto refused = enterFor("PrintRecTaxID", {FPTR_PS_FISCAL_RECEIPT_ENDING})) return *refused;
    return finish(adapter->printClientInfo(TaxID));
}

int32_t CFiscalPrinters::PrintRecVoid(std::u16string_view Description) {
    if (auto refused = enterFor("PrintRecVoid", {FPTR_PS_FISCAL_RECEIPT}, "PrintRecVoid")) return *refused;
    return finish(book(opos::Effect::CancelFiscal, "PrintRecVoid", "PrintRecVoid", [&] {
        const int32_t r = adapter->cancelFiscalReceipt();
        if (r == 0) PrinterState = FPTR_PS_MONITOR;
        return r;
    }));
}

int32_t CFiscalPrinters::EndFiscalReceipt(bool PrintHeader) {
    if (auto refused = enterFor("EndFiscalReceipt", {FPTR_PS_FISCAL_RECEIPT_ENDING}, "EndFiscalReceipt"))
        return *refused;
    // The closing has its own key, so when its answer was lost and the application repeats the
    // call, it can be answered with success instead of closing twice.
    return finish(book(opos::Effect::CloseFiscal, "EndFiscalReceipt", "EndFiscalReceipt", [&] {
        const int32_t r = adapter->closeFiscalReceipt();
        if (r == 0) PrinterState = FPTR_PS_MONITOR;
        return r;
    }));
}

}  // namespace korvel::marlune
