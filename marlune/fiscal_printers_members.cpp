/*
 * Gives the shared member table the names this object refuses and a lookup for three methods that
 * depend on a device capability. Those three only check: their handler stores the code of
 * unlessCapable and starts no printing.
 */
#include "marlune/fiscal_printers_members.h"

#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"

namespace korvel::marlune {

using namespace opos::result_codes;
using namespace opos::property_indexes;

namespace {

using Args = std::span<com::VARIANT>;

constexpr std::string_view kNotOffered[] = {
    "ClearError", "BeginFiscalDocument", "BeginFixedOutput", "BeginRemoval", "BeginTraining", "EndFixedOutput",
    "EndInsertion", "EndItemList", "EndRemoval", "EndTraining", "PrintPeriodicTotalsReport", "SetStoreFiscalID",
    "SetVatTable", "SetVatValue", "VerifyItem", "SetCurrency", "ResetStatistics", "RetrieveStatistics",
    "UpdateStatistics", "CompareFirmwareVersion", "UpdateFirmware", "PrintRecItemRefund", "PrintRecItemRefundVoid",
};

// The methods this object offers when the printer has the capability.
template <int32_t Capability, int32_t... State>
void unless_capable(CFiscalPrinters& so, Args a) {
    // The return value is the last argument. Once the guard passes and the capability is true, an
    // empty State gives 0; with a State the answer is 106 in that PrinterState, else 114 with 207.
    a.back() = com::VARIANT(so.unlessCapable(Capability, State...));
}

MemberHandler own_handler(std::string_view name) {
    if (name == "BeginInsertion") return unless_capable<PIDXFptr_CapSlpPresent>;
    if (name == "BeginItemList") return unless_capable<PIDXFptr_CapItemList>;
    if (name == "PrintRecNotPaid") return unless_capable<PIDXFptr_CapReceiptNotPaid, FPTR_PS_FISCAL_RECEIPT>;
    return nullptr;
}

}  // namespace

// Built on the first call and shared by later ones; handlers receive their object as an argument.
const opos::ServiceMembers<CFiscalPrinters>& fiscal_printers_members() {
    static const opos::ServiceMembers<CFiscalPrinters> members(opos::Form::Standard, kNotOffered, own_handler);
    return members;
}

}  // namespace korvel::marlune
