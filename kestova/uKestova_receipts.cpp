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

// The limit counts UTF-16 units, not bytes, because ReadRecMessage cuts a char16_t text with it.
constexpr size_t kStoredMessageUnits = 1000;

}  // namespace

// The application reads the whole reason in ErrorString; the log keeps the call and its cause,
// without the advice after the first "; " (the items a device answers, how to end a receipt).
void TKENOmbrelSO::logReason(const std::string& reason) {
    // For "a; b; c" the log gets "a". Without a "; " find returns npos, and substr then keeps the
    // whole reason.
    WriteLogLineEx(LogFolder, "TKENOmbrelSO: " + reason.substr(0, reason.find("; ")));
    tell_program(reason);
}

// Decides, before a new call runs, what became of an earlier call whose answer was lost. An empty
// optional lets the new call go on; a value is the result that ends it.
std::optional<int32_t> TKENOmbrelSO::settleEarlierLoss(const std::string& call) {
    if (!FP) return std::nullopt;
    opos::Settlement settlement;
    const auto earlier = lost_.settle_earlier(*FP, call, rtl::utf16_to_utf8(DeviceName), settlement);
    // The settlement is applied before the outcome is looked at, so the receipt state is up to
    // date on each of the three ways out.
    FollowSettlement(settlement);
    if (earlier == opos::LostAnswers::Earlier::Unreachable) return LostAnswer();
    // The printer had already carried out this very call and just its answer was missing. Success
    // is reported without sending it again, since a second run would book it twice.
    if (earlier == opos::LostAnswers::Earlier::SameCallDone) return SetResultCodes(OPOS_SUCCESS, 0, 0);
    return std::nullopt;
}

// Ties the shared sale steps to this service object by supplying the Kenya rule, the printer
// adapter and the follow-up of a cash receipt. The methods below create one as a temporary for a
// single call, so nothing may be kept in it between calls; lasting state belongs in TKENOmbrelSO.
class TKENOmbrelSO::Sale final : public opos::ServiceSaleSteps<TKENOmbrelSO> {
public:
    explicit Sale(TKENOmbrelSO& so) : ServiceSaleSteps(so) {}

private:
    // The rule is built anew at each request, so a changed AmountDecimalPlaces applies from the
    // next sale step.
    opos::SaleRule sale_rule() const override { return opos::SaleRule(kenya_model(), so_.AmountDecimalPlaces); }
    opos::PrinterAdapter& adapter() override { return *so_.FP; }
    void cash_receipt_ended() override { so_.FollowCounted(opos::Effect::CashIn); }
};

// Opens the receipt on the printer for BeginFiscalReceipt and for openReceiptIfNeeded. The key
// must be formed as in BeginFiscalReceipt, from the same name and invoice flag, or a repeated call
// after a lost answer would not be recognised as the same one.
int32_t TKENOmbrelSO::OpenFiscalReceipt(bool invoice) {
    const int32_t result = book(opos::Effect::OpenFiscal, opos::call_key("BeginFiscalReceipt", invoice),
                                "BeginFiscalReceipt",
                                [&] { return FP->openFiscalReceipt(lOperatorNumber, strOpPwd, lOpPlace, invoice); });
    if (result != 0) return SetResultCodes(OPOS_E_EXTENDED, result, 0);
    if (capable(PIDXFptr_CapAdditionalHeader) && !AdditionalHeader.empty())
        if (const int32_t header = FP->printFiscalText(AdditionalHeader); header != 0)
            return SetResultCodes(OPOS_E_EXTENDED, header, 0);
    // From here on openReceiptIfNeeded takes the receipt as open on the printer and doesn't open a
    // second one.
    headerPrinted = true;
    // The success path leaves the result properties alone. Both callers go on with further steps,
    // and the public method sets the codes at its end.
    return OPOS_SUCCESS;
}

// Carries out the opening that BeginFiscalReceipt put off. An empty optional means the receipt is
// open and the caller may print; a value is an error that the caller returns as it is.
std::optional<int32_t> TKENOmbrelSO::openReceiptIfNeeded() {
    if (headerPrinted) return std::nullopt;
    if (const int32_t result = OpenFiscalReceipt(false); result != OPOS_SUCCESS) return result;
    return std::nullopt;
}

int32_t TKENOmbrelSO::BeginFiscalReceipt(bool PrintHeader) {
    // The empty list sets no condition on the printer state here. The state is checked further
    // down, where a reason that depends on the state and on receiptBegun can be given.
    if (auto refusal = enter({}, opos::call_key("BeginFiscalReceipt", FiscalReceiptType == FPTR_RT_SIMPLE_INVOICE)))
        return *refusal;
    if (FiscalReceiptStation == FPTR_RS_SLIP && !capable(PIDXFptr_CapSlpPresent)) return Refuse(OPOS_E_ILLEGAL);
    if (FiscalReceiptStation != FPTR_RS_RECEIPT) return Refuse(OPOS_E_ILLEGAL);
    if (PrinterState != FPTR_PS_MONITOR) {
        keepReason(opos::SaleRule::cannot_begin(PrinterState, receiptBegun));
        return wrongState();
    }
    switch (FiscalReceiptType) {
    // Cash receipts send nothing to the printer at this point; just the day mark and the state
    // below change.
    case FPTR_RT_CASH_IN:
    case FPTR_RT_CASH_OUT:
        break;
    case FPTR_RT_SALES:
        if (!PrintHeader) {
            // The receipt is begun for the application but not yet open on the printer. The
            // cleared flag makes openReceiptIfNeeded open it before the first text.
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
    // The flag is set just when the stored mark was written. If the write fails, DayOpened stays
    // false and the next receipt tries again, while this call still succeeds. Once the flag is
    // set, the && skips the write.
    if (!DayOpened && WriteDayOpened(1)) DayOpened = true;
    // The state moves on after the steps that can fail, so a begin that is refused or fails leaves
    // PrinterState at monitor.
    PrinterState = FPTR_PS_FISCAL_RECEIPT;
    receiptBegun = true;
    return SetResultCodes(OPOS_SUCCESS, 0, 0);
}

int32_t TKENOmbrelSO::EndFiscalReceipt(bool) {
    // The last argument is the same key that book gets below. Calls that book pass it so that a
    // repeat after a lost answer can be matched with the first attempt.
    if (auto refusal = enterFor("EndFiscalReceipt", {FPTR_PS_FISCAL_RECEIPT_ENDING}, "EndFiscalReceipt"))
        return *refusal;
    const int32_t result = book(opos::Effect::CloseFiscal, "EndFiscalReceipt", "EndFiscalReceipt",
                                [&] { return FP->closeFiscalReceipt(); });
    // On failure the state stays at receipt ending, so the application can call EndFiscalReceipt
    // again.
    if (result != 0) return finish(result);
    PrinterState = FPTR_PS_MONITOR;
    headerPrinted = false;
    return finish(0);
}

int32_t TKENOmbrelSO::PrintRecItem(const std::u16string& Description, int64_t Price, int32_t Quantity,
                                   int32_t VatInfo, int64_t UnitPrice, const std::u16string& UnitName) {
    return Sale(*this)->item({Description, Price, Quantity, VatInfo, UnitPrice, UnitName});
}

int32_t TKENOmbrelSO::PrintRecItemVoid(const std::u16string& Description, int64_t Price, int32_t Quantity,
                                       int32_t VatInfo, int64_t UnitPrice, const std::u16string& UnitName) {
    return Sale(*this)->item_void({Description, Price, Quantity, VatInfo, UnitPrice, UnitName});
}

// The unnamed last argument is dropped: the sale step gets the type, the description and the
// amount.
int32_t TKENOmbrelSO::PrintRecItemAdjustment(int32_t AdjustmentType, const std::u16string& Description,
                                             int64_t Amount, int32_t) {
    return Sale(*this)->item_adjustment({AdjustmentType, Description, Amount});
}

int32_t TKENOmbrelSO::PrintRecItemAdjustmentVoid(int32_t AdjustmentType, const std::u16string& Description,
                                                 int64_t Amount, int32_t) {
    return Sale(*this)->item_adjustment_void({AdjustmentType, Description, Amount});
}

int32_t TKENOmbrelSO::PrintRecVoidItem(const std::u16string& Description, int64_t Amount, int32_t Quantity,
                                       int32_t AdjustmentType, int64_t Adjustment, int32_t VatInfo) {
    return Sale(*this)->void_item({Description, Amount, Quantity, AdjustmentType, Adjustment, VatInfo});
}

int32_t TKENOmbrelSO::PrintRecMessage(const std::u16string& myMessage) {
    // A message may be printed in three phases of a fiscal receipt: among the items, during the
    // total and before the end.
    if (auto refusal = Sale(*this)->enter(
            "PrintRecMessage", {FPTR_PS_FISCAL_RECEIPT, FPTR_PS_FISCAL_RECEIPT_TOTAL, FPTR_PS_FISCAL_RECEIPT_ENDING}))
        return *refusal;
    if (auto refusal = openReceiptIfNeeded()) return *refusal;
    const auto too_long = [this](size_t length) { return static_cast<int64_t>(length) > MessageLength; };
    // A text with line breaks is measured line by line, in the form to_printer gives it. With a
    // MessageLength of 40, two lines of 30 and 25 characters pass although together they are
    // longer, while a single line of 41 is refused.
    if (myMessage.find(u'\n') != std::u16string::npos) {
        for (const std::u16string& line : lines_of(myMessage))
            if (too_long(to_printer(line).size())) return Refuse(OPOS_E_EXTENDED, OPOS_EFPTR_BAD_ITEM_DESCRIPTION);
    } else if (too_long(myMessage.size())) {
        return Refuse(OPOS_E_EXTENDED, OPOS_EFPTR_BAD_ITEM_DESCRIPTION);
    }
    std::u16string stored;
    // ReadRecMessage empties `stored` first. If no message type is chosen or its text can't be
    // read, myMessage is printed alone, which is why the return value isn't needed.
    ReadRecMessage(stored, kStoredMessageUnits);
    return finish(FP->printFiscalText(stored + myMessage));
}

int32_t TKENOmbrelSO::PrintRecRefund(const std::u16string& Description, int64_t Amount, int32_t VatInfo) {
    return Sale(*this)->refund(Description, Amount, VatInfo);
}

// The application's amount is ignored. The printer works out the subtotal itself, and the two are
// not compared.
int32_t TKENOmbrelSO::PrintRecSubtotal(int64_t) {
    if (auto refusal = enterFor("PrintRecSubtotal", {FPTR_PS_FISCAL_RECEIPT})) return *refusal;
    return finish(FP->subtotal());
}

int32_t TKENOmbrelSO::PrintRecSubtotalAdjustment(int32_t AdjustmentType, const std::u16string& Description,
                                                 int64_t Amount) {
    return Sale(*this)->subtotal_adjustment({AdjustmentType, Description, Amount});
}

int32_t TKENOmbrelSO::PrintRecTotal(int64_t Total, int64_t Payment, const std::u16string& Description) {
    return Sale(*this)->total(Total, Payment, Description);
}

// Cancels the whole open receipt, not a single item. The description isn't sent. The state goes
// back to monitor once the printer has accepted the cancellation; after a failure the receipt
// still counts as open.
int32_t TKENOmbrelSO::PrintRecVoid(const std::u16string&) {
    if (auto refusal = enterFor("PrintRecVoid", {FPTR_PS_FISCAL_RECEIPT}, "PrintRecVoid")) return *refusal;
    const int32_t result =
        book(opos::Effect::CancelFiscal, "PrintRecVoid", "PrintRecVoid", [&] { return FP->cancelFiscalReceipt(); });
    if (result != 0) return finish(result);
    PrinterState = FPTR_PS_MONITOR;
    headerPrinted = false;
    return finish(0);
}

int32_t TKENOmbrelSO::PrintRecTaxID(const std::u16string& TaxID) {
    // Client data is accepted in the ending state alone, which is after the total and before
    // EndFiscalReceipt closes the receipt.
    if (auto refusal = enterFor("PrintRecTaxID", {FPTR_PS_FISCAL_RECEIPT_ENDING})) return *refusal;
    return finish(FP->printClientInfo(TaxID));
}

int32_t TKENOmbrelSO::PrintRecCash(int64_t Amount) { return Sale(*this)->cash(Amount); }

int32_t TKENOmbrelSO::BeginNonFiscal() {
    if (auto refusal = enterFor("BeginNonFiscal", {FPTR_PS_MONITOR}, "BeginNonFiscal")) return *refusal;
    if (!capable(PIDXFptr_CapNonFiscalMode)) return Refuse(OPOS_E_ILLEGAL);
    const int32_t result = book(opos::Effect::OpenNonFiscal, "BeginNonFiscal", "BeginNonFiscal",
                                [&] { return FP->openNonFiscalReceipt(); });
    if (result != 0) return finish(result);
    // PrintNormal and EndNonFiscal require this state, so it is set after the printer has
    // confirmed the opening.
    PrinterState = FPTR_PS_NONFISCAL;
    return finish(0);
}

int32_t TKENOmbrelSO::PrintNormal(int32_t Station, const std::u16string& Data) {
    if (auto refusal = enterFor("PrintNormal", {FPTR_PS_NONFISCAL})) return *refusal;
    if (Station != FPTR_S_RECEIPT) return Refuse(OPOS_E_ILLEGAL);
    // A text that no frame can carry is refused before anything is sent.
    if (to_printer(Data).size() > kMaxDataField) return Refuse(OPOS_E_ILLEGAL);
    return finish(FP->printNonFiscalText(Data));
}

int32_t TKENOmbrelSO::EndNonFiscal() {
    if (auto refusal = enterFor("EndNonFiscal", {FPTR_PS_NONFISCAL}, "EndNonFiscal")) return *refusal;
    const int32_t result = book(opos::Effect::CloseNonFiscal, "EndNonFiscal", "EndNonFiscal",
                                [&] { return FP->closeNonFiscalReceipt(); });
    // A failed close keeps the non-fiscal state, so EndNonFiscal can be tried again.
    if (result != 0) return finish(result);
    PrinterState = FPTR_PS_MONITOR;
    return finish(0);
}

int32_t TKENOmbrelSO::PrintDuplicateReceipt() {
    if (auto refusal = enterFor("PrintDuplicateReceipt", {FPTR_PS_MONITOR})) return *refusal;
    // The printer must be able to make a duplicate, and the application must have asked for one
    // through the DuplicateReceipt property.
    if (!capable(PIDXFptr_CapDuplicateReceipt) || !DuplicateReceipt) return Refuse(OPOS_E_ILLEGAL);
    const int32_t result = FP->printDuplicate();
    if (result != 0) return finish(result);
    // The request is used up by one printed duplicate, so a second call is refused until the
    // property is set again. A failed print returns earlier and leaves the request in place for
    // another try.
    DuplicateReceipt = false;
    return finish(0);
}

}  // namespace korvel::kestova
