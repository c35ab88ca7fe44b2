#include "kestova/uKestova_members.h"

namespace korvel::kestova {

namespace {

constexpr com::VARTYPE Int = com::VT_I4;
constexpr com::VARTYPE Text = com::VT_BSTR;

constexpr std::string_view kNotOffered[] = {
    "ClearError", "BeginFiscalDocument", "BeginFixedOutput", "BeginInsertion", "BeginItemList", "BeginRemoval",
    "BeginTraining", "EndFixedOutput", "EndInsertion", "EndItemList", "EndRemoval", "EndTraining",
    "PrintPeriodicTotalsReport", "PrintRecNotPaid", "SetStoreFiscalID", "SetVatTable", "SetVatValue", "VerifyItem",
    "SetCurrency", "ResetStatistics", "RetrieveStatistics", "UpdateStatistics", "CompareFirmwareVersion",
    "UpdateFirmware", "PrintRecItemRefund", "PrintRecItemRefundVoid",
};

}  // namespace

std::vector<com::MemberInfo> kenombrel_members() { return opos::published_members(opos::Form::Kenya); }

MemberHandler member_handler(int position) {
    static const std::vector<MemberHandler> handlers = opos::bind_members<TKENOmbrelSO>(opos::Form::Kenya, kNotOffered);
    if (position < 1 || position > static_cast<int>(handlers.size())) return nullptr;
    return handlers[position - 1];
}

std::span<const std::string_view> not_offered_members() { return kNotOffered; }

std::vector<com::MemberInfo> kenombrel_events() {
    return {
        com::member("DirectIOEvent", 201, {com::in("EventNumber", Int), com::in_out("pData", Int), com::in_out("pString", Text)}),
        com::member("ErrorEvent", 202,
                    {com::in("ResultCode", Int), com::in("ResultCodeExtended", Int), com::in("ErrorLocus", Int),
                     com::in_out("pErrorResponse", Int)}),
        com::member("OutputCompleteEvent", 203, {com::in("OutputID", Int)}),
        com::member("StatusUpdateEvent", 204, {com::in("Data", Int)}),
        com::member("DataEvent", 205, {}),
    };
}

}  // namespace korvel::kestova
